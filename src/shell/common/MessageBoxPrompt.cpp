#include "shell/common/MessageBoxPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "model/common/Cp1250.h"
#include "model/common/PromptStandIn.h"
#include "shell/common/HelpViewer.h"

namespace zentaro {

namespace {

QMessageBox::Icon BoxIcon(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::Warning:
            return QMessageBox::Warning;
        case PromptIcon::Error:
            return QMessageBox::Critical;
        case PromptIcon::Question:
            return QMessageBox::Question;
        case PromptIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::Ok:
            return QMessageBox::Ok;
        case PromptButtons::Cancel:
            return QMessageBox::Cancel;
        case PromptButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case PromptButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case PromptButtons::YesNoCancelAll:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::YesToAll;
        case PromptButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

PromptAnswer Answer(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        case QMessageBox::YesToAll:
            return PromptAnswer::All;
        case QMessageBox::Ok:
            return PromptAnswer::Ok;
        default:
            return PromptAnswer::Cancel;
    }
}

}  // namespace

PromptAnswer MessageBoxPrompt::Ask(const std::string& text, PromptIcon icon, PromptButtons buttons) {
    return AskWithHelp(text, icon, buttons, 0);
}

PromptAnswer MessageBoxPrompt::AskWithHelp(const std::string& text, PromptIcon icon, PromptButtons buttons,
                                           int32_t helpContext) {
    // A modal box during an automation client's call would wait for nobody.
    if (UiPrompt* standIn = PromptStandIn::Current()) {
        return standIn->AskWithHelp(text, icon, buttons, helpContext);
    }
    // The plain libraries' texts are Windows-1250, like every model text; a lone CR breaks a line too.
    const QString message =
        QString::fromStdString(cp1250::ToUtf8(text)).replace("\r\n", "\n").replace(QChar('\r'), QChar('\n'));
    QMessageBox box(BoxIcon(icon), QApplication::applicationDisplayName(), message, BoxButtons(buttons),
                    QApplication::activeWindow());
    if (buttons == PromptButtons::YesNoCancelAll) {
        box.button(QMessageBox::YesToAll)->setText("All");
    }
    QAbstractButton* help = helpContext != 0 ? box.addButton(QMessageBox::Help) : nullptr;
    while (true) {
        const int button = box.exec();
        if (help == nullptr || box.clickedButton() != help) {
            return Answer(button);
        }
        ShowHelpContext(helpContext);  // the box stays for the answer
    }
}

bool MessageBoxPrompt::CanAnswer() const {
    const UiPrompt* standIn = PromptStandIn::Current();
    return standIn == nullptr || standIn->CanAnswer();
}

}  // namespace zentaro
