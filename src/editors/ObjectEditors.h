#pragma once

#include "diagram/controller/IObjectEditors.h"

class QWidget;

namespace zentaro {

class TGlobal;

// The editors a diagram window's controller opens on a double click, modal over the window. An
// object kind whose editor is not built yet keeps the base's answer (nothing opened).
class ObjectEditors : public IObjectEditors {
public:
    ObjectEditors(TGlobal& program, QWidget* owner) : program_(program), owner_(owner) {}

    bool EditEntity(TProjekt& project, TEntita& entity) override;
    bool EditRelationship(TProjekt& project, TRelace& relation) override;
    bool EditRelationshipKeys(TProjekt& project, TRelace& relation) override;
    bool EditNote(TProjekt& project, TFreetext& note) override;
    bool EditStamp(TProjekt& project) override;
    bool EditProcess(TProjekt& project, TProces& process) override;
    bool EditDataStore(TProjekt& project, TDataStore& store) override;
    bool EditTerminator(TProjekt& project, TTerminator& terminator) override;
    bool EditDataFlow(TProjekt& project, TDataFlow& flow) override;

protected:
    TGlobal& Program() const { return program_; }
    QWidget* Owner() const { return owner_; }

private:
    TGlobal& program_;
    QWidget* owner_;
};

}  // namespace zentaro
