#include "versions/compare/TProjZmenaEntita.h"

#include <algorithm>
#include <span>

#include "model/automation/CallContext.h"
#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "project/projekt/TProjekt.h"
#include "versions/compare/CommentText.h"
#include "versions/compare/TProjZmeny.h"

namespace zentaro {

namespace {

// "CountChanged<what>" and "Changed<what>" over one of the entity's lists.
void AddListMembers(MemberTableBuilder<TProjZmenaEntita>& b, const std::string& what,
                    TCompareList TProjZmenaEntita::*list, const char* pattern) {
    b.AddReadOnlyProperty("CountChanged" + what, ZNST_INT,
                          [list](TProjZmenaEntita& o, CallContext& ctx) { ctx.ReturnInt((o.*list).Count()); });
    b.AddFunction("Changed" + what, {ZNST_INT}, [list, pattern](TProjZmenaEntita& o, CallContext& ctx) {
        ctx.ReturnObject(&ScriptItemAt(o.*list, ctx.ArgAsInt(1), pattern));
    });
}

}  // namespace

const MemberTable& TProjZmenaEntita::ClassMembers() {
    static const MemberTable table = MemberTable::Build<TProjZmenaEntita>(
        &TProjZmenaPredek::ClassMembers(), [](MemberTableBuilder<TProjZmenaEntita>& b) {
            AddListMembers(b, "Attributes", &TProjZmenaEntita::Attributes, kIndexOutOfRange);
            AddListMembers(b, "Indexes", &TProjZmenaEntita::Indexes, kIndexOutOfRangeOld);
            AddListMembers(b, "AlterKeys", &TProjZmenaEntita::AlterKeys, kIndexOutOfRange);
        });
    return table;
}

bool TProjZmenaEntita::PkNamesDiffer() const {
    const TEntita& n = *New<TEntita>();
    const TEntita& o = *Old<TEntita>();
    return !Owner().Stored().SamePkName(*Owner().NewModel, n, *Owner().OldModel, o);
}

bool TProjZmenaEntita::KeptColumnsMoved() const {
    // Only the versions of one model say where the user put a column; a model read from a database
    // gives its columns in the order its reader makes.
    if (Owner().CompareMode != TProjZmeny::kByGuid) {
        return false;
    }
    // The pairs come in the new table's order; each kept column's old one must stand after the one
    // before it in the old table, found by a walk that only goes forward.
    const std::span<TAtribut* const> old(Old<TEntita>()->OwnAttributes.begin(), Old<TEntita>()->OwnAttributes.end());
    size_t next = 0;
    for (const TProjZmenaPredek* item : Attributes) {
        const TBase* was = item->OldObject();
        if (was == nullptr || item->NewObject() == nullptr) {
            continue;
        }
        const auto at = std::find(old.begin() + static_cast<std::ptrdiff_t>(next), old.end(), was);
        if (at == old.end()) {
            return true;
        }
        next = static_cast<size_t>(at - old.begin()) + 1;
    }
    return false;
}

bool TProjZmenaEntita::KeyColumnsReordered() const {
    // Each new key column's pair on the old side, in the new key's order, against the old key.
    const auto& oldColumns = Old<TEntita>()->OwnAttributes;
    auto oldKey = oldColumns.begin();
    const auto nextOldKey = [&oldKey, &oldColumns]() -> const TBase* {
        oldKey = std::find_if(oldKey, oldColumns.end(), [](const TAtribut* attribute) { return attribute->PK; });
        return oldKey == oldColumns.end() ? nullptr : *oldKey++;
    };
    for (const TAtribut* attribute : New<TEntita>()->OwnAttributes) {
        if (!attribute->PK) {
            continue;
        }
        const auto pair = std::find_if(Attributes.begin(), Attributes.end(), [attribute](const TProjZmenaPredek* item) {
            return item->NewObject() == attribute;
        });
        const TBase* paired = pair == Attributes.end() ? nullptr : (*pair)->OldObject();
        if (paired == nullptr || paired != nextOldKey()) {
            return true;
        }
    }
    return nextOldKey() != nullptr;
}

bool TProjZmenaEntita::IsChanged() const {
    if (NameTestDiffers()) {
        return true;
    }
    const TEntita& n = *New<TEntita>();
    const TEntita& o = *Old<TEntita>();
    // The description is the table's comment in the database.
    return n.STORAGE != o.STORAGE || !Owner().Stored().SameTableOthers(n, o) || PkNamesDiffer() ||
           (n.DESCRIPTION != o.DESCRIPTION && Owner().Stored().TableCommentsKept() &&
            !SameComment(JoinLines(n.DESCRIPTION), JoinLines(o.DESCRIPTION))) ||
           AnyChanged(Attributes) || AnyChanged(Indexes) || AnyChanged(AlterKeys) || KeptColumnsMoved() ||
           KeyColumnsReordered();
}

}  // namespace zentaro
