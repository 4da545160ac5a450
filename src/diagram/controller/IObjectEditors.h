#pragma once

namespace zentaro {

class TDataFlow;
class TDataStore;
class TEntita;
class TFreetext;
class TProces;
class TTerminator;
class TProjekt;
class TRelace;

// The modal editors the diagram opens on a double click. Each edits its object in place and
// answers whether it changed the model (OK with nothing changed did not); the base opens nothing.
class IObjectEditors {
public:
    virtual ~IObjectEditors() = default;

    virtual bool EditEntity(TProjekt& project, TEntita& entity) { return false; }
    virtual bool EditRelationship(TProjekt& project, TRelace& relation) { return false; }
    virtual bool EditRelationshipKeys(TProjekt& project, TRelace& relation) { return false; }
    virtual bool EditNote(TProjekt& project, TFreetext& note) { return false; }
    // The model's title block (its properties).
    virtual bool EditStamp(TProjekt& project) { return false; }
    // The data-flow objects' originals.
    virtual bool EditProcess(TProjekt& project, TProces& process) { return false; }
    virtual bool EditDataStore(TProjekt& project, TDataStore& store) { return false; }
    virtual bool EditTerminator(TProjekt& project, TTerminator& terminator) { return false; }
    virtual bool EditDataFlow(TProjekt& project, TDataFlow& flow) { return false; }
};

}  // namespace zentaro
