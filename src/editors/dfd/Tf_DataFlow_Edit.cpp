/*
 * Edits a data flow's name, type and texts and shows the labels of its two ends. The constructor
 * adds the type buttons and end labels to the common dialog and hands the flow to CreateEdit.
 * ShowObject fills the controls from the working copy and StoreObject writes them back to it; the
 * end labels are display only.
 */
#include "editors/dfd/Tf_DataFlow_Edit.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "diagram/qt/QtConversions.h"
#include "editors/logic/dfd/DfdEditors.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

Tf_DataFlow_Edit::Tf_DataFlow_Edit(TGlobal& program, TProjekt& project, TDataFlow& flow, QWidget* owner)
    : DfdObjectDialog(program, "Data Flow", "f_DataFlow_Edit", owner) {
    auto* box = new QGroupBox("Flow Type", this);
    box->setObjectName("r_TypDataFlow");
    auto* row = new QHBoxLayout(box);
    type_ = new QButtonGroup(box);
    // The button ids are the dialog's own: 0 for a data flow, 1 for a control flow. ShowObject and
    // StoreObject translate them to and from TYPE and must agree with this list.
    for (const auto& [id, caption] : {std::pair{0, "Data Flow"}, std::pair{1, "Control Flow"}}) {
        auto* button = new QRadioButton(caption, box);
        button->setObjectName(QString("r_TypDataFlow_%1").arg(id));
        type_->addButton(button, id);
        row->addWidget(button);
    }
    from_ = new QLabel(this);
    from_->setObjectName("l_from");
    to_ = new QLabel(this);
    to_->setObjectName("l_to");
    Fields().addRow(box);
    Fields().addRow(from_);
    Fields().addRow(to_);
    // Comes last, when the controls that ShowObject fills exist.
    CreateEdit(&flow, &project.DataFlows, &project.DataFlows, &project);
}

void Tf_DataFlow_Edit::ShowObject() {
    const auto& working = static_cast<const TDataFlow&>(*WorkingCopy());
    Name().setText(ToQString(working.NAME));
    // A TYPE other than kControlFlow shows as "Data Flow", and StoreObject then writes it as
    // kDataFlow.
    type_->button(working.TYPE == TDataFlow::kControlFlow ? 1 : 0)->setChecked(true);
    from_->setText(ToQString(FlowEndLabel(*Project(), working, true)));
    to_->setText(ToQString(FlowEndLabel(*Project(), working, false)));
    ShowTexts(working.DESCRIPTION, working.NOTES);
}

void Tf_DataFlow_Edit::StoreObject() {
    auto& working = static_cast<TDataFlow&>(*WorkingCopy());
    // Starts with a fresh converter, so the warning at the end concerns this storing alone and not
    // an earlier one.
    Typed() = TypedText();
    working.NAME = Typed()(Name().text());
    working.TYPE = type_->checkedId() == 1 ? TDataFlow::kControlFlow : TDataFlow::kDataFlow;
    StoreTexts(working.DESCRIPTION, working.NOTES);
    Typed().WarnIfLost(Project()->GetPrompt());
}

}  // namespace zentaro
