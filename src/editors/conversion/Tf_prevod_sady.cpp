/*
 * Shows the conversion dialog and opens its result. Convert copies the ticks into the logic's
 * settings, asks the logic for a converted model and moves that model into the open_ callback.
 * ShowDatabaseConversion supplies the callback, which puts the model into a new design window, and
 * afterwards gives that window's surface the focus.
 */
#include "editors/conversion/Tf_prevod_sady.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "diagram/qt/window/tf_design.h"
#include "editors/common/NamedControls.h"
#include "editors/conversion/Tf_prevod_sady_map.h"
#include "editors/logic/conversion/DatabaseConversion.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "shell/texteditor/TextEditorEntry.h"

namespace zentaro {

Tf_prevod_sady::Tf_prevod_sady(TGlobal& program, TProjekt& project, OpenModel open, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      project_(project),
      open_(std::move(open)),
      logic_(std::make_unique<DatabaseConversion>(project, program.Definitions(), program.GetPrompt())),
      target_(new QComboBox(this)),
      report_(new QCheckBox("Display &Report", this)) {
    setWindowTitle("Conversion To Another Database");
    setObjectName("f_prevod_sady");
    target_->setObjectName("cb_sady");
    target_->setMaxVisibleItems(15);
    for (const DefinitionChoice& choice : logic_->Targets()) {
        // The id travels as the item's data, which ChosenTarget reads back; the position in the
        // list has no meaning.
        target_->addItem(ToQString(choice.name), choice.id);
    }
    report_->setObjectName("cb_report");
    report_->setChecked(logic_->displayReport);

    auto* group = new QGroupBox("Convert :", this);
    auto* grid = new QGridLayout(group);
    ConversionParts& keep = logic_->keep;
    // Each text is paired with the address of its flag inside logic_->keep. The dialog owns logic_
    // for its whole life, so the addresses stored in parts_ stay valid until Convert writes
    // through them.
    const std::pair<const char*, bool*> parts[] = {
        {"Referential Integrity", &keep.ReferentialIntegrity},
        {"Triggers", &keep.Triggers},
        {"Indexes", &keep.Indexes},
        {"Entities Storage", &keep.EntitiesStorage},
        {"User-Defined Triggers", &keep.UserDefinedTriggers},
        {"Stored Procedures", &keep.StoredProcedures},
        {"Views", &keep.Views},
        {"Indexes Storage", &keep.IndexesStorage},
    };
    int row = 0;
    for (const auto& [text, flag] : parts) {
        auto* box = new QCheckBox(text, group);
        box->setChecked(*flag);
        // Fills two columns of four from the top down: index 3 goes to row 3, column 0, and index
        // 4 to row 0, column 1.
        grid->addWidget(box, row % 4, row / 4);
        parts_.emplace_back(box, flag);
        ++row;
    }

    auto* buttons = new QDialogButtonBox(this);
    connect(NamedButton(*buttons, "&Setup", "b_setup"), &QPushButton::clicked, this, &Tf_prevod_sady::Setup);
    QPushButton* convert = NamedButton(*buttons, "Con&vert", "b_convert");
    convert->setDefault(true);
    convert->setEnabled(logic_->CanConvert());
    connect(convert, &QPushButton::clicked, this, &Tf_prevod_sady::Convert);
    connect(NamedButton(*buttons, "Cancel", "b_cancel"), &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow("Convert to", target_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(group);
    layout->addWidget(report_);
    layout->addWidget(buttons);
}

Tf_prevod_sady::~Tf_prevod_sady() = default;

// Answers 0 when the list has no current entry.
int32_t Tf_prevod_sady::ChosenTarget() const {
    return target_->currentIndex() >= 0 ? target_->currentData().toInt() : 0;
}

void Tf_prevod_sady::Setup() {
    Tf_prevod_sady_map setup(program_, ChosenTarget(), project_.DATABASEID, this);
    setup.exec();
}

void Tf_prevod_sady::Convert() {
    // The ticks reach the logic only here, so Cancel leaves its settings as they were.
    for (const auto& [box, flag] : parts_) {
        *flag = box->isChecked();
    }
    logic_->displayReport = report_->isChecked();
    std::unique_ptr<TProjekt> converted = logic_->Convert(ChosenTarget());
    // Without a converted model the dialog stays open, and the user can change the choices or
    // cancel.
    if (converted == nullptr) {
        return;
    }
    // The log, the report decision and the caption are all taken before the model is moved into
    // open_, after which converted is null.
    const StringList log = converted->MessageLines;
    const bool report = logic_->ShowsReport(*converted);
    const QString caption = ToQString(logic_->ReportCaption(ChosenTarget()));
    // The new window is opened before the report, so the report is shown while the model is
    // already there.
    open_(std::move(converted));
    if (report) {
        ShowTextModal(program_, this, log, caption, true);
    }
    SetChanged(true);
    accept();
}

// Does nothing unless the owner sits in the main window, because the converted model needs a place
// to open.
void ShowDatabaseConversion(TGlobal& program, QWidget* owner, TProjekt& project) {
    auto* main = qobject_cast<Tf_mdimain*>(owner->window());
    if (main == nullptr) {
        return;
    }
    // The callback fills this by reference during exec. As a QPointer it turns null if the surface
    // is destroyed before the dialog returns, and the check below then skips the focus.
    QPointer<QWidget> surface;
    Tf_prevod_sady dialog(
        program, project,
        [main, &surface, &project](std::unique_ptr<TProjekt> model) {
            IDesignWindow* window =
                main->AddDesignWindow(CreateDesignWindow(main, main->Environment(), std::move(model)));
            // Setting the window up from its model clears the flag; the converted model is unsaved.
            if (auto* design = dynamic_cast<tf_design*>(window != nullptr ? window->Widget() : nullptr)) {
                design->Controller().SetModified(true);
                design->Document().RefreshCaption();
                // Saving starts in the source model's folder.
                design->Document().SetSaveFolder(project.FileName.parent_path());
            }
            // Stays null when no window could be added, so the focus is left alone.
            surface = window != nullptr ? window->DiagramSurface() : nullptr;
        },
        owner);
    dialog.exec();
    // The dialogs gave the focus back to no window: the new model's keys work at once.
    if (surface != nullptr) {
        main->activateWindow();
        surface->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace zentaro
