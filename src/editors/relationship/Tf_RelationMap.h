#pragma once

#include "editors/logic/relationship/RelationKeyMap.h"
#include "shell/forms/TForm_predek.h"

class QTreeWidget;

namespace zentaro {

class TGlobal;
class TProjekt;
class TRelace;

// "Relationship %s": which child attribute receives each parent key attribute of the
// relationship (RelationKeyMap decides). A single click on a row's "New FK" cell opens the
// choice of the child's attributes.
class Tf_RelationMap : public TForm_predek {
    Q_OBJECT

public:
    Tf_RelationMap(TGlobal& program, TProjekt& project, TRelace& relation, QWidget* owner = nullptr);

    QTreeWidget* Tree() const { return tree_; }
    RelationKeyMap& Map() { return map_; }

    void Ok();

private:
    void FillTree();

    RelationKeyMap map_;
    QTreeWidget* tree_ = nullptr;
};

}  // namespace zentaro
