#include "versions/ui/Tf_VerConfirm.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"

namespace zentaro {

namespace {
constexpr int32_t kCheckInHelp = 625;
}

Tf_VerConfirm::Tf_VerConfirm(const GlobalSettings& settings, const CheckInQuestion& question, QWidget* owner)
    : TForm_predek(settings, owner), cancelEnabled_(question.cancelEnabled) {
    setWindowTitle(ToQString(question.caption));
    SetHelpContext(kCheckInHelp);
    auto* layout = new QVBoxLayout(this);
    // In the order of the dialog: new revision, current revision, don't save, new version.
    const std::pair<CheckInChoice, const std::string*> rows[] = {
        {CheckInChoice::NewRevision, &question.newRevision},
        {CheckInChoice::CurrentRevision, &question.currentRevision},
        {CheckInChoice::DontSave, &question.dontSave},
        {CheckInChoice::NewVersion, &question.newVersion},
    };
    for (const auto& [choice, text] : rows) {
        auto* button = new QRadioButton(ToQString(*text), this);
        buttons_[static_cast<size_t>(choice)] = button;
        layout->addWidget(button);
    }
    Button(CheckInChoice::CurrentRevision)->setEnabled(question.currentRevisionEnabled);
    Button(question.preselected)->setChecked(true);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    ok_ = box->button(QDialogButtonBox::Ok);
    cancel_ = box->button(QDialogButtonBox::Cancel);
    cancel_->setEnabled(cancelEnabled_);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, [this] {
        for (size_t i = 0; i < buttons_.size(); ++i) {
            if (buttons_[i]->isChecked()) {
                choice_ = static_cast<CheckInChoice>(i);
            }
        }
        accept();
    });
    connect(box, &QDialogButtonBox::rejected, this, &Tf_VerConfirm::reject);
    // The caption names the project file: wide enough that the title bar shows it whole, up to
    // two thirds of the screen. The window manager writes it in its own font, commonly the
    // desktop's in bold, not in the dialog's (which may be smaller); its icon and buttons take
    // about 160 pixels.
    QFont titleFont = QGuiApplication::font();
    titleFont.setBold(true);
    const int title = std::max(QFontMetrics(titleFont).horizontalAdvance(windowTitle()),
                               QFontMetrics(font()).horizontalAdvance(windowTitle()));
    int wanted = title + 160;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        wanted = std::min(wanted, screen->availableGeometry().width() * 2 / 3);
    }
    setMinimumWidth(std::max(minimumSizeHint().width(), wanted));
    connect(box, &QDialogButtonBox::helpRequested, this, &Tf_VerConfirm::ShowHelp);
}

void Tf_VerConfirm::reject() {
    // Without Cancel the question must be answered (Escape and the close button do nothing).
    if (cancelEnabled_) {
        TForm_predek::reject();
    }
}

}  // namespace zentaro
