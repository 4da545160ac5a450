#pragma once

#include <QPointer>
#include <QScrollArea>
#include <memory>
#include <vector>

#include "scripting/objects/VariableEditorLayout.h"
#include "scripting/ui/IVariableEditor.h"

namespace zentaro {

// The script variables' input rows: a label and an edit, spin box, date edit or list per variable
// (a check box for a Boolean), placed where LayOutVariables says, inside the scroll area's widget;
// placed again when the scroll area changes its width.
class TTemplateVariableEditor : public IVariableEditor {
public:
    TTemplateVariableEditor(QScrollArea& scrollArea, TTemplateVariableList& variables, const DateFormatter& dates);

    void BuildControls() override;
    void ReadValues() override;
    void Clear() override;

private:
    struct Row {
        int variable;
        VariableControl control;
        QPointer<QWidget> widget;
    };

    QWidget* Content();
    QWidget* MakeControl(const VariableControlPlace& place, const TTemplateVariable& variable, QWidget* parent);
    static void Place(QWidget& widget, const VariableControlPlace& place);
    // The rows placed again for the room there is now.
    void LayOut();
    VariableControlState StateOf(const Row& row) const;
    VariableEditorMetrics Measure() const;

    // The context of the controls' connections: they end with the editor.
    std::unique_ptr<QObject> guard_ = std::make_unique<QObject>();
    QPointer<QScrollArea> scrollArea_;
    TTemplateVariableList& variables_;
    const DateFormatter& dates_;
    std::vector<Row> rows_;
};

}  // namespace zentaro
