#pragma once

#include <cstdint>
#include <unordered_map>

#include "model/automation/DispatchHandle.h"
#include "model/automation/TZNAO.h"
#include "model/common/Services.h"
#include "versions/compare/KeptLinks.h"
#include "versions/compare/PairStore.h"
#include "versions/compare/StoredNames.h"
#include "versions/compare/TProjZmenaPredek.h"

namespace zentaro {

class TDict_item;
class TProjekt;
class TTyp;

enum class ModelSide : uint8_t { New, Old };

// The comparison of two models of one target database: six lists of compared pairs (dictionary
// types, entity triggers, text objects, procedures, views, entities; each entity pair holds its
// attributes, indexes and alternate keys). Every list holds first one pair per object of the new
// model, in its order (with its counterpart, or alone when it was added), then the objects of the
// old model that found no counterpart, in their order. Objects pair by GUID, name or physical
// name; an old object pairs with one new object at most.
//
// Scripts see it as "Changes" (alter scripts, difference reports); pairs reach them as weak
// handles, so a script that keeps one after Clear gets "Object no longer exists".
class TProjZmeny : public TZNAO2 {
public:
    enum Mode : uint8_t { kByGuid = 0, kByName = 1, kByPhysicalName = 2 };

    // Warnings go through the prompt.
    explicit TProjZmeny(UiPrompt& prompt);
    ~TProjZmeny() override;

    const char* ClassName() const override { return "TProjZmeny"; }
    // The counts and items of the six lists; no InterfaceName or Members.
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    // Frees every pair.
    void Clear();
    // Pairs NewModel with OldModel into the lists (emptied first). Models of different target
    // databases give the warning "Each project is in different database." and empty lists.
    // Models of different projects are paired by physical name when GUIDs were asked for, and
    // CompareMode stays so. Refreshes both models' links first, unless a model is unchanged since this
    // object last did (KeptLinks); reads them otherwise.
    void CompareProjects();
    // The pairing test of the current mode; false when either is missing. Physical names pair as the
    // database stores them (StoredNames).
    bool SameObject(const TBase* a, const TBase* b) const;
    // The new model's database's names, as the last comparison took them.
    const StoredNames& Stored() const { return stored_; }

    // What the pairs look up while telling whether they differ: a model's dictionary type by ID
    // and the new model's data type as TProjekt::GetDataType finds it (nullptr, never a message,
    // for an attribute without either type). nullptr for an ID that names nothing.
    const TDict_item* DictType(ModelSide side, int32_t id) const;
    const TTyp* NewDataType(int32_t dataTypeId, int32_t dictTypeId) const;

    TProjekt* NewModel = nullptr;  // not owned
    TProjekt* OldModel = nullptr;
    TCompareList DictTypes;
    TCompareList Triggers;
    TCompareList TextObjects;
    TCompareList Procedures;
    TCompareList Views;
    TCompareList Entities;
    uint8_t CompareMode = kByGuid;
    bool SameProject = true;
    // Whether the models' database holds dictionary types as domains (the model's lDomainSupp; held
    // where the model does not say). Where it does not, a script writes a column of one as the
    // type's data type, default and check, and the type itself is nothing of the database.
    bool DomainsHeld = true;

private:
    using HandleMap = std::unordered_map<int32_t, DispatchHandle>;

    UiPrompt& prompt_;
    PairStore pairs_;  // of every list
    StoredNames stored_;
    HandleMap newDictTypes_;
    HandleMap oldDictTypes_;
    HandleMap newDataTypes_;
    KeptLinks newLinks_;
    KeptLinks oldLinks_;
};

}  // namespace zentaro
