#pragma once

#include <memory>

#include "shell/forms/TForm_predek.h"
#include "shell/logic/dialogs/EnabledDatabasesLogic.h"

class QPlainTextEdit;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace zentaro {

class SettingsHive;
class TGlobal;

// "Enabled databases": every built-in definition under the root "Templates" with a check box
// (checked: offered as a target database) and a bulb (lit unless the definition is disabled
// itself); the chosen one's description beside (the first one's at the start). A check change is
// written to the user definition file at once; there is no OK or Cancel, only Close.
class Tf_sablony_enabled : public TForm_predek {
    Q_OBJECT

public:
    explicit Tf_sablony_enabled(TGlobal& program, QWidget* owner = nullptr);
    ~Tf_sablony_enabled() override;

    QTreeWidget& Tree() const { return *ElTree1; }
    QPlainTextEdit& Description() const { return *memo_; }

private:
    void FillTree();
    void ItemChanged(QTreeWidgetItem* item);

    SettingsHive& settings_;
    EnabledDatabasesLogic logic_;
    QTreeWidget* ElTree1;
    QPlainTextEdit* memo_;
    QSplitter* splitter_;
    bool filling_ = false;
};

}  // namespace zentaro
