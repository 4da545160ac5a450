/*
 * Builds the "About" window from top to bottom: picture, version lines, two links and an OK
 * button. Everything happens in the constructor, and the window keeps no state of its own. Link
 * makes both links, which differ only in their target.
 */
#include "shell/dialogs/Tf_about.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "Version.h"
#include "model/common/Cp1250.h"
#include "project/definitions/DefinitionStore.h"
#include "project/settings/TGlobal.h"
#include "shell/common/ShippedData.h"
#include "shell/common/SvgPicture.h"

namespace zentaro {

namespace {

QLabel* Link(const QString& text, const QString& hint, const QUrl& target, QWidget* parent) {
    // Both texts go in with one arg() call, so a "%2" within the address is not taken for a place
    // marker.
    auto* label =
        new QLabel(QString("<a href=\"%1\" style=\"color: blue;\">%2</a>").arg(target.toString(), text), parent);
    label->setToolTip(hint);
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The label does not open the link itself, it only emits linkActivated. The handler below is
    // then the one place that opens it.
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    return label;
}

}  // namespace

Tf_about::Tf_about(TGlobal& program, QWidget* owner) : TForm_predek(program.Settings, owner) {
    setWindowTitle("About");
    auto* layout = new QVBoxLayout(this);
    const QPixmap picture = RenderSvg(DataFilePath("splash1.svg"), QSize(360, 201));
    // Without a picture no label is added, so no gap is left above the version.
    if (!picture.isNull()) {
        auto* label = new QLabel(this);
        label->setPixmap(picture);
        layout->addWidget(label, 0, Qt::AlignHCenter);
    }
    const QString version = kProgramVersion;
    auto* product = new QLabel("Zentaro 2 ver. " + version, this);
    product->setObjectName("productVersion");
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    layout->addWidget(product);
    auto* fileVersion = new QLabel("Version " + version, this);
    fileVersion->setObjectName("fileVersion");
    layout->addWidget(fileVersion);
    // The version is held in code page 1250, whereas fromStdString reads UTF-8. Without the
    // conversion, letters beyond ASCII would come out wrong.
    const std::string templates = cp1250::ToUtf8(program.Definitions().TypeSets.VERSION);
    auto* templateVersion = new QLabel(QString("Template version %1").arg(QString::fromStdString(templates)), this);
    templateVersion->setObjectName("templateVersion");
    layout->addWidget(templateVersion);
    QLabel* home = Link(kHomePage, "Home page", QUrl(kHomePage), this);
    home->setObjectName("homePage");
    layout->addWidget(home);
    QLabel* mail = Link(kMailAddress, "Send e-mail", QUrl(QString("mailto:") + kMailAddress), this);
    mail->setObjectName("mail");
    layout->addWidget(mail);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // The size hint is complete only once every widget is in the layout, and centring needs the
    // final size, so these two steps come last.
    setFixedSize(sizeHint());
    CenterOnScreen();
}

}  // namespace zentaro
