/*
 * Collects a support request from a few controls and hands it to the desktop as a URL. The
 * constructor fills the lists and connects OK, Request() turns the current state of the controls
 * into codes and texts, and Address() wraps that request as a mail or web form address. Nothing is
 * cached between these steps, so the address reflects the controls at the moment it is asked for.
 * The definition store is held by reference and must outlive the dialog.
 */
#include "shell/dialogs/Tf_support.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Version.h"
#include "model/common/Cp1250.h"
#include "project/definitions/DefinitionStore.h"
#include "project/settings/TGlobal.h"
#include "shell/common/UiConversions.h"
#include "shell/dialogs/SupportUrl.h"
#include "shell/logic/dialogs/TargetDatabaseChoice.h"

namespace zentaro {

namespace {

constexpr int kSubjectLength = 120;

QLabel* Explanation(const char* text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setIndent(20);
    return label;
}

}  // namespace

Tf_support::Tf_support(TGlobal& program, int32_t currentDatabaseId, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      definitions_(program.Definitions()),
      cbDatabase(new QComboBox(this)),
      cbCategory(new QComboBox(this)),
      EdSubject(new QLineEdit(this)),
      onlineForm_(new QRadioButton("On-line Form", this)),
      email_(new QRadioButton("Email", this)) {
    setWindowTitle("Support");
    cbDatabase->setObjectName("cbDatabase");
    cbCategory->setObjectName("cbCategory");
    EdSubject->setObjectName("EdSubject");
    onlineForm_->setObjectName("onlineForm");
    email_->setObjectName("email");

    for (const DatabaseItem& item : OfferedDatabases(definitions_)) {
        // The database ID travels as the item's data, so Request() does not depend on the order of
        // the list.
        cbDatabase->addItem(ToQString(item.name), item.id);
    }
    // findData gives -1 for an ID that is not in the list, so an unknown database ends like ID 0:
    // with nothing selected.
    cbDatabase->setCurrentIndex(currentDatabaseId != 0 ? cbDatabase->findData(currentDatabaseId) : -1);
    for (const char* category : SupportRequest::kCategories) {
        cbCategory->addItem(category);
    }
    cbCategory->setCurrentIndex(0);
    EdSubject->setMaxLength(kSubjectLength);
    onlineForm_->setChecked(true);  // the two buttons share the dialog and exclude each other

    auto* intro = new QLabel(
        "Our technical support department is ready to answer your questions.\n"
        "Do not hesitate to contact us. Your questions, comments and suggestions are welcome!",
        this);
    intro->setWordWrap(true);
    auto* fields = new QFormLayout;
    fields->addRow("Database :", cbDatabase);
    fields->addRow("Category :", cbCategory);
    fields->addRow("Subject :", EdSubject);
    auto* via = new QGroupBox(" Send your message via:", this);
    auto* viaLayout = new QVBoxLayout(via);
    viaLayout->addWidget(onlineForm_);
    viaLayout->addWidget(
        Explanation("If you select this option, your web browser opens automatically. You'll be asked "
                    "to fill out one very simple form. We guarantee that your personal data will be "
                    "maintained as confidential.",
                    via));
    viaLayout->addWidget(email_);
    viaLayout->addWidget(
        Explanation("If you select this option, your favorite e-mail client opens automatically. "
                    "Please descibe your problem in detail. Thank you.",
                    via));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The address is built at the click, after the last change to the controls. The dialog is
        // accepted whatever openUrl returns.
        QDesktopServices::openUrl(Address());
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(new QLabel("Select appropriate options:", this));
    layout->addLayout(fields);
    layout->addWidget(via);
    layout->addWidget(buttons);
    // The width is fixed because the word-wrapped labels take their height from it.
    setFixedWidth(460);
    CenterOnScreen();
}

SupportRequest Tf_support::Request() const {
    SupportRequest request;
    request.version = kProgramVersion;
    request.templateVersion = cp1250::ToUtf8(definitions_.TypeSets.VERSION);
    // An index of -1 means no selection and becomes nullopt. Otherwise the item's ID is passed and
    // not its position: the third entry has index 2, but the code is made from the ID stored with
    // it.
    const int database = cbDatabase->currentIndex();
    request.database =
        SupportDatabaseCode(database >= 0 ? std::optional<int>(cbDatabase->itemData(database).toInt()) : std::nullopt);
    // Here the position itself is passed. The list was filled in the order of kCategories, so
    // reordering that array changes which index each category sends.
    request.category = SupportCategoryCode(cbCategory->currentIndex());
    request.subject = EdSubject->text().toStdString();
    request.system = SupportSystemCode();
    return request;
}

// The two buttons exclude each other, so testing one is enough; whenever Email is not checked, the
// form is used.
QUrl Tf_support::Address() const {
    return email_->isChecked() ? SupportMailUrl(Request()) : SupportFormUrl(Request());
}

}  // namespace zentaro
