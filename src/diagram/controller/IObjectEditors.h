#pragma once

namespace zentaro {

class TEntita;
class TFreetext;
class TProjekt;
class TRelace;

// The modal editors the diagram opens on a double click. Each edits its object in place and
// answers whether it was confirmed (the model changed); the base opens nothing.
class IObjectEditors {
public:
    virtual ~IObjectEditors() = default;

    virtual bool EditEntity(TProjekt& project, TEntita& entity) { return false; }
    virtual bool EditRelationship(TProjekt& project, TRelace& relation) { return false; }
    virtual bool EditRelationshipKeys(TProjekt& project, TRelace& relation) { return false; }
    virtual bool EditNote(TProjekt& project, TFreetext& note) { return false; }
    // The model's title block (its properties).
    virtual bool EditStamp(TProjekt& project) { return false; }
};

}  // namespace zentaro
