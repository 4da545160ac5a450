#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "model/automation/DispatchHandle.h"
#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Text.h"

namespace zentaro {

class TProjekt;

// One numbered state of a versioned project: its place in the version tree (the version it was
// saved from and its numbers), its notes and dates and the name of its model file beside the
// project file. While it is checked out it also knows the open model (weakly: the model belongs
// to its window) and tells the version manager through three callbacks what happens to it.
// Scripts see it as "IVMInfo" through the model's "VMInfo".
class TVerze : public TBase2 {
public:
    using Event = std::function<void(TVerze& sender)>;

    using TBase2::TBase2;
    // A version still hooked to a model takes its listeners off the model's events.
    ~TVerze() override;

    const char* ClassName() const override { return "TVerze"; }
    std::string GetInterfaceName() const override { return "IVMInfo"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // The short number: "N.0" for a version that starts a line, else "major.minor".
    std::string GetVersionText() const;
    // VERFULL, two blanks, NAME: the text of the version's tree node and window caption.
    std::string GetCaption() const;

    // The checked-out model, or nullptr when there is none or it is gone.
    TProjekt* GetModel() const;
    // Saves the checked-out model into the file; false when there is no model or the save failed
    // (the model has shown why).
    bool SaveModel(const std::filesystem::path& file) const;

    // Model := the model, whose OnModified, OnAfterSave and OnDestroy then call ModelModified,
    // ModelSaved and ModelDestroyed; the listeners of a model hooked before are taken off first.
    void Hook(TProjekt& model);
    // Takes this record's listeners off the model's events (the model keeps every other listener).
    void Unhook();
    bool Hooked() const { return hookedTo_ != nullptr; }

    // What the hooked model's events call.
    void ModelModified();   // OnModified, then IsModified
    void ModelSaved();      // OnSaved
    void ModelDestroyed();  // unhooked, IsCheckedOut off, then OnClosed

    int32_t IDPARENT = 0;  // the version this one was saved from; 0 for the first
    int32_t LEVEL = 0;     // 0 continues the parent's line, 1, 2 ... the branches from it
    int32_t VERMINOR = 0;
    int32_t VERMAJOR = 0;   // of a branch: the branch number
    std::string VERFULL;    // computed once, when the version is numbered
    int32_t NEWVERNUM = 0;  // the line number of a version that starts a new line
    StringList DESCR;
    double CREATED = 0;
    double MODIFIED = 0;
    std::string FILENAME;  // the model file's bare name, beside the project file
    bool TREENODECOLLAPSED = false;

    // While checked out; never stored.
    DispatchHandle Model;
    bool IsCheckedOut = false;
    bool IsModified = false;
    Event OnModified;
    Event OnSaved;
    Event OnClosed;

private:
    TProjekt* hookedTo_ = nullptr;  // while hooked; the model unhooks this record as it goes
    uint64_t modifiedToken_ = 0;
    uint64_t savedToken_ = 0;
    uint64_t destroyedToken_ = 0;
};

}  // namespace zentaro
