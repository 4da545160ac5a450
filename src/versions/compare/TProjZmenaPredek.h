#pragma once

#include <string>

#include "model/automation/DispatchHandle.h"
#include "model/automation/TZNAO.h"
#include "model/base/TBase.h"
#include "model/common/TNewList.h"

namespace zentaro {

class TProjZmeny;

// One compared pair: an object of the new model and its counterpart in the old one, either of
// which may be missing. Whether the pair differs is worked out on every call from the two
// objects, so it follows what the models say now. The objects are held weakly: one freed after
// the comparison counts as missing.
class TProjZmenaPredek : public TZNAO2 {
public:
    TProjZmenaPredek(TProjZmeny& owner, TBase* newObject, TBase* oldObject);

    const char* ClassName() const override { return "TProjZmenaPredek"; }
    // Name, Changed, ChangeType, NewObject, OldObject, Selected; no InterfaceName or Members.
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    TBase* NewObject() const { return static_cast<TBase*>(newObject_.Get()); }
    TBase* OldObject() const { return static_cast<TBase*>(oldObject_.Get()); }
    template <class T>
    const T* New() const {
        return static_cast<const T*>(NewObject());
    }
    template <class T>
    const T* Old() const {
        return static_cast<const T*>(OldObject());
    }
    TProjZmeny& Owner() const { return owner_; }

    // A missing object makes the pair changed; otherwise the names by the comparison's mode.
    // The kinds add their own fields.
    virtual bool IsChanged() const;
    // 0 unchanged, 1 added (no old object), 2 removed (no new object), 3 changed.
    int32_t GetChangeType() const;
    // NAME of the new object, else of the old one, else "Error".
    virtual std::string GetName() const;
    virtual bool NamesDiffer() const;
    virtual bool PhysicalNamesDiffer() const;

    bool Selected = false;  // ticked in the alter-script dialog's tree

    // Hints for a walk over many pairs (AnyChanged): ask the memory for the objects' anchors some
    // pairs ahead, and for the objects themselves once their anchors have come.
    void PrefetchAnchors() const;
    void PrefetchObjects() const;

protected:
    bool BothPresent() const { return NewObject() != nullptr && OldObject() != nullptr; }
    // The test of the base class: a missing object, or names by the mode.
    bool NameTestDiffers() const;

private:
    TProjZmeny& owner_;
    DispatchHandle newObject_;
    DispatchHandle oldObject_;
};

// A list of compared pairs; the comparison that made them owns them.
class TCompareList : public TNewList<TProjZmenaPredek> {};

// Some pair of the list is changed; the pairs are asked in list order.
bool AnyChanged(const TCompareList& list);

// The item at a script's index; ZNAO_Exception by the pattern ("Index %d ... %d..%d") outside it.
TProjZmenaPredek& ScriptItemAt(const TCompareList& list, int32_t index, const char* pattern);

inline constexpr const char* kIndexOutOfRange = "Index %d out of range %d..%d";
// The text of the older members, which scripts may test for.
inline constexpr const char* kIndexOutOfRangeOld = "Index %d mimo rozsah %d..%d";

}  // namespace zentaro
