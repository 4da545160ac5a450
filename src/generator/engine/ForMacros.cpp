/*
 * Turns the loops of a template into text. Each macro gathers pointers to the objects it wants,
 * from the whole model or from what belongs to the current table, index, alternate key or
 * relationship, and ties them to a slot of GenerationContext and a setter of TemplateVariables in
 * a Walk. RunWalk makes the objects current in turn and has EmitForItem append the arguments for
 * each. Loops can nest, and they share the slots and the depth counters in walkDepth_, so a
 * finished walk either gives the outer object back or does its final clearing. Loops over the
 * parts of an object need that object made current first.
 */
#include <algorithm>
#include <utility>

#include "generator/engine/MacroDispatcher.h"
#include "generator/engine/Tgenerator.h"
#include "generator/engine/ViewOrder.h"
#include "project/definitions/SqlNames.h"
#include "project/projekt/TProjekt.h"

// The FOR macros: each gathers its items first, so the item that gets the last suffix is the last
// one emitted, then makes them current one by one.
namespace zentaro {

namespace {

// Takes its own copy, so the caller's list keeps its order. The reversal comes before the walk
// numbers the items, so the first prefix and the last suffix follow the reversed order.
template <class T>
std::vector<T*> Reversed(std::vector<T*> items) {
    std::reverse(items.begin(), items.end());
    return items;
}

// T appears in no parameter the compiler could deduce it from, so callers name it, as in
// Gather<TUser>. The result keeps the order of the list and holds plain pointers; the objects stay
// with the model.
template <class T, class List, class Filter>
std::vector<T*> Gather(const List& list, Filter filter) {
    std::vector<T*> items;
    for (T* item : list.Items()) {
        if (filter(*item)) {
            items.push_back(item);
        }
    }
    return items;
}

}  // namespace

// Item counts from 1. With three items the arguments used are 0, 2, 3, then 1, 2, 3, then 1, 2, 4;
// a single item is both first and last and gets 0, 2, 4. Text is called again for each item,
// because the same argument gives other text once another object is current.
void MacroDispatcher::EmitForItem(int item, int count, const MacroArgs& args, TextBuilder& out) {
    out.Append(Text(args, item == 1 ? 0 : 1));
    out.Append(Text(args, 2));
    out.Append(Text(args, item != count ? 3 : 4));
}

// Runs the walk and returns the joined text, which is empty for a count of 0. An item that
// makeCurrent refuses emits nothing but keeps its number, since the count was fixed beforehand.
std::string MacroDispatcher::RunWalk(const Walk& walk, const MacroArgs& args) {
    // Depth is counted per kind: a column walk inside a table walk is still the outermost of its
    // own kind and ends with afterOutermost.
    int& depth = walkDepth_[static_cast<size_t>(walk.kind)];
    // An inner walk of the same kind gives the outer item back; the outermost one clears.
    const bool nested = depth > 0;
    // The clean-up sits in a destructor so that it also runs when expanding an argument throws;
    // otherwise the depth would stay raised and later walks of this kind would count as nested.
    struct After {
        int& depth;
        const std::function<void()>& run;
        ~After() {
            --depth;
            run();
        }
    } after{depth, nested ? walk.restoreOuter : walk.afterOutermost};
    // Raised only after nested has been read, or every walk would take itself for an inner one.
    ++depth;
    TextBuilder out;
    for (int i = 0; i < walk.count; ++i) {
        if (walk.makeCurrent(i)) {
            EmitForItem(i + 1, walk.count, args, out);
        }
    }
    return out.Take();
}

// Builds the walk for the usual case of one object per item. The slot is captured by reference and
// must outlive the walk; set is copied into both functions that need it.
template <class T, class Slot, class Set>
MacroDispatcher::Walk MacroDispatcher::MakeWalk(WalkKind kind, const std::vector<T*>& items, Slot& slot, Set set,
                                                std::function<void()> clear) {
    // The walk holds handles instead of the pointers and asks each for its object at its turn, so
    // an item whose handle answers null is skipped rather than used.
    std::vector<DispatchHandle> handles;
    handles.reserve(items.size());
    for (const T* item : items) {
        handles.push_back(item->GetDispatch());
    }
    // The outer object has to be noted now, while the slot still holds it; the first makeCurrent
    // puts another in its place.
    auto* outerObject = slot.Get();
    DispatchHandle outer = outerObject != nullptr ? outerObject->GetDispatch() : DispatchHandle();
    Walk walk;
    walk.kind = kind;
    walk.count = static_cast<int>(handles.size());
    walk.makeCurrent = [handles = std::move(handles), set](int i) {
        T* item = static_cast<T*>(handles[static_cast<size_t>(i)].Get());
        if (item != nullptr) {
            set(*item);
        }
        return item != nullptr;
    };
    // Going back runs the whole setter and not just an assignment to the slot, so the template
    // values the inner walk overwrote are set from the outer object again. Without an outer object
    // the slot is cleared.
    walk.restoreOuter = [outer, set, &slot] {
        if (auto* object = static_cast<T*>(outer.Get())) {
            set(*object);
        } else {
            slot.Clear();
        }
    };
    walk.afterOutermost = std::move(clear);
    return walk;
}

// Walks the entities in the container's order. Inside another table walk, the outer table is made
// current again at the end.
std::string MacroDispatcher::ForTable(const MacroArgs& args) {
    GenerationContext& c = g_.Context();
    auto set = [this](TEntita& e) { g_.Variables().SetTableContext(e); };
    return RunWalk(MakeWalk(WalkKind::Table, g_.Container().Entities(), c.table, set, [&c] { c.table.Clear(); }), args);
}

// Unlike FORTABLE it once left the container's first table current, so later templates found
// that table's own templates; it clears the table like FORTABLE.
std::string MacroDispatcher::ForTableReverse(const MacroArgs& args) {
    GenerationContext& c = g_.Context();
    auto set = [this](TEntita& e) { g_.Variables().SetTableContext(e); };
    return RunWalk(
        MakeWalk(WalkKind::Table, Reversed(g_.Container().Entities()), c.table, set, [&c] { c.table.Clear(); }), args);
}

// Shared by the column macros, which differ only in the filter. The columns are those of the
// current table.
std::string MacroDispatcher::ForColumns(const MacroArgs& args, const std::function<bool(const TAtribut&)>& filter) {
    GenerationContext& c = g_.Context();
    std::vector<TAtribut*> items = g_.Variables().Index().AttributesOf(c.table.Id());
    // Filtering comes before numbering: of the columns ID (key), NAME and CODE (key), the key
    // filter leaves two, so CODE is item 2 of 2 and gets the last suffix.
    std::erase_if(items, [&](const TAtribut* a) { return !filter(*a); });
    auto set = [this](TAtribut& a) { g_.Variables().SetColumnVariables(a); };
    return RunWalk(MakeWalk(WalkKind::Column, items, c.column, set, [&c] { c.column.Clear(); }), args);
}

std::string MacroDispatcher::ForColumn(const MacroArgs& args) {
    return ForColumns(args, [](const TAtribut&) { return true; });
}

std::string MacroDispatcher::ForPkColumn(const MacroArgs& args) {
    return ForColumns(args, [](const TAtribut& a) { return a.PK; });
}

// A column that is both primary and foreign key appears once, as the two tests are joined in one
// filter.
std::string MacroDispatcher::ForPfkColumn(const MacroArgs& args) {
    return ForColumns(args, [](const TAtribut& a) { return a.PK || a.IsForeignKey(); });
}

std::string MacroDispatcher::ForIndex(const MacroArgs& args) {
    GenerationContext& c = g_.Context();
    auto set = [this](TIndex& i) { g_.Variables().SetIndexVariables(i); };
    return RunWalk(MakeWalk(WalkKind::Index, g_.Variables().Index().IndexesOf(c.table.Id()), c.index, set,
                            [&c] { c.index.Clear(); }),
                   args);
}

// The items belong to the current index, so this is meant to run inside an index walk, whose kind
// differs and whose slot stays untouched.
std::string MacroDispatcher::ForIndexColumn(const MacroArgs& args) {
    GenerationContext& c = g_.Context();
    auto set = [this](TIndex_item& i) { g_.Variables().SetIndexColumnVariables(i); };
    return RunWalk(MakeWalk(WalkKind::IndexColumn, g_.Variables().Index().ItemsOfIndex(c.index.Id()), c.indexColumn,
                            set, [&c] { c.indexColumn.Clear(); }),
                   args);
}

std::string MacroDispatcher::ForAlterKey(const MacroArgs& args) {
    GenerationContext& c = g_.Context();
    auto set = [this](TAlterKey& k) { g_.Variables().SetAlterKeyVariables(k); };
    return RunWalk(MakeWalk(WalkKind::AlterKey, g_.Variables().Index().AlterKeysOf(c.table.Id()), c.alterKey, set,
                            [&c] { c.alterKey.Clear(); }),
                   args);
}

std::string MacroDispatcher::ForAlterKeyColumn(const MacroArgs& args) {
    GenerationContext& c = g_.Context();
    auto set = [this](TAlterKeyItem& i) { g_.Variables().SetAlterKeyColumnVariables(i); };
    return RunWalk(MakeWalk(WalkKind::AlterKeyColumn, g_.Variables().Index().ItemsOfAlterKey(c.alterKey.Id()),
                            c.alterKeyColumn, set, [&c] { c.alterKeyColumn.Clear(); }),
                   args);
}

// Walks the relationships on one side of the current table. With asParent the loop visits its
// parents, so it takes the relationships in which the table itself is the child.
std::string MacroDispatcher::ForRelations(const MacroArgs& args, bool asParent) {
    GenerationContext& c = g_.Context();
    const ModelIndex& index = g_.Variables().Index();
    std::vector<TRelace*> items =
        asParent ? index.RelationsAsChild(c.table.Id()) : index.RelationsAsParent(c.table.Id());
    // Relationships that migrate no key or are not marked GENERATE are dropped before counting, so
    // they cannot take the last suffix.
    std::erase_if(items, [](const TRelace* r) { return !r->MigratesKey() || !r->GENERATE; });
    // The direction flags are changed before the walk and even if it has no items, so their old
    // values are saved first. With FORPARENT inside FORCHILD they go from false, true to true,
    // false and back.
    const std::pair<bool, bool> outerDirection{c.isParent, c.isChild};
    c.isParent = asParent;
    c.isChild = !asParent;
    auto set = [this](TRelace& r) {
        g_.Variables().SetRelationshipIntegrityFlags(r);
        g_.Variables().SetRelationshipVariables(r);
    };
    // The parent and child tables are cleared only after the loop over parents; the loop over
    // children leaves them as they are.
    Walk walk = MakeWalk(WalkKind::Relation, items, c.relation, set, [&c, asParent] {
        c.relation.Clear();
        if (asParent) {
            c.parentTable.Clear();
            c.childTable.Clear();
        }
    });
    // Wraps the function MakeWalk made: the old one is moved into the new lambda before the
    // assignment replaces it. The outer relationship comes back first, then its direction.
    walk.restoreOuter = [&c, outerDirection, restore = std::move(walk.restoreOuter)] {
        restore();
        std::tie(c.isParent, c.isChild) = outerDirection;
    };
    return RunWalk(walk, args);
}

std::string MacroDispatcher::ForParent(const MacroArgs& args) {
    return ForRelations(args, true);
}

std::string MacroDispatcher::ForChild(const MacroArgs& args) {
    return ForRelations(args, false);
}

// The column pairs of the current relationship: each parent key column with the first child column
// that refers to it through the relationship; a key column without a partner gives no item.
std::string MacroDispatcher::ForRelationKey(const MacroArgs& args) {
    GenerationContext& c = g_.Context();
    const ModelIndex& index = g_.Variables().Index();
    const TRelace* relation = c.relation.Get();
    // Stays empty without a current relationship, and the walk then gives empty text.
    std::vector<std::pair<DispatchHandle, DispatchHandle>> pairs;
    if (relation != nullptr) {
        std::vector<TAtribut*> keys;
        // KEYTYPE chooses the parent columns: 0 takes the primary key, 1 the columns marked
        // UNIQUE, 2 the items of the alternate key named by ATTRIBUTEKEYID. Any other value, or an
        // alternate key that is not found, leaves no keys.
        if (relation->KEYTYPE == 0 || relation->KEYTYPE == 1) {
            for (TAtribut* a : index.AttributesOf(relation->PARENTENTITYID)) {
                if (relation->KEYTYPE == 0 ? a->PK : a->UNIQUE) {
                    keys.push_back(a);
                }
            }
        } else if (relation->KEYTYPE == 2) {
            const std::vector<TAlterKey*> alterKeys = index.AlterKeysOf(relation->PARENTENTITYID);
            const auto key = std::find_if(alterKeys.begin(), alterKeys.end(),
                                          [&](const TAlterKey* k) { return k->ID == relation->ATTRIBUTEKEYID; });
            if (key != alterKeys.end()) {
                for (const TAlterKeyItem* item : index.ItemsOfAlterKey((*key)->ID)) {
                    if (TAtribut* a = index.Attribute(item->ATTRIBUTEID)) {
                        keys.push_back(a);
                    }
                }
            }
        }
        const std::vector<TAtribut*> children = index.AttributesOf(relation->CHILDENTITYID);
        for (TAtribut* key : keys) {
            // The relationship's ID is part of the match, so two relationships between the same
            // two tables each find their own child column.
            const auto partner = std::find_if(children.begin(), children.end(), [&](const TAtribut* a) {
                return a->HasForeignKey(key->ID, relation->ID, relation->PARENTENTITYID);
            });
            if (partner != children.end()) {
                pairs.emplace_back(key->GetDispatch(), (*partner)->GetDispatch());
            }
        }
    }
    DispatchHandle outer = c.column.IsSet() ? c.column.Get()->GetDispatch() : DispatchHandle();
    Walk walk;
    // Counts as a column walk, so inside FORCOLUMN it restores the outer column when it ends.
    walk.kind = WalkKind::Column;
    walk.count = static_cast<int>(pairs.size());
    // Capturing pairs by reference is enough, because the walk is run before this method returns.
    walk.makeCurrent = [this, &pairs](int i) {
        auto* key = static_cast<TAtribut*>(pairs[static_cast<size_t>(i)].first.Get());
        auto* child = static_cast<TAtribut*>(pairs[static_cast<size_t>(i)].second.Get());
        if (key != nullptr && child != nullptr) {
            g_.Variables().SetKeyPairVariables(*key, *child);
        }
        return key != nullptr && child != nullptr;
    };
    walk.restoreOuter = [this, outer, &c] {
        if (auto* column = static_cast<TAtribut*>(outer.Get())) {
            g_.Variables().SetColumnVariables(*column);
        } else {
            c.column.Clear();
        }
    };
    // RunWalk calls this without a test, and calling an empty std::function throws, so it must be
    // set even though there is nothing to do.
    walk.afterOutermost = [] {};
    return RunWalk(walk, args);
}

std::string MacroDispatcher::ForDict(const MacroArgs& args) {
    GenerationContext& c = g_.Context();
    const auto items = Gather<TDict_item>(g_.Model().DictTypes, [](const TDict_item&) { return true; });
    auto set = [this](TDict_item& d) { g_.Variables().SetDictTypeVariables(d); };
    return RunWalk(MakeWalk(WalkKind::DictType, items, c.dictType, set, [&c] { c.dictType.Clear(); }), args);
}

// Triggers, procedures and views share one model list and are told apart by TYPE. Disabled ones
// are left out, and so are triggers with an ENTITYID other than 0.
std::string MacroDispatcher::ForTextItems(const MacroArgs& args, int type, bool reverse) {
    GenerationContext& c = g_.Context();
    std::vector<TTrigger*> items = Gather<TTrigger>(g_.Model().Triggers, [type](const TTrigger& t) {
        return t.ENABLED && t.TYPE == type && (type != TTrigger::kTrigger || t.ENTITYID == 0);
    });
    TemplateVariables& v = g_.Variables();
    if (type == TTrigger::kView) {
        items = ViewsInMakingOrder(items, SqlNames::LexiconOf(v.SqlNameRules().GetStyle()));
    }
    // Reversing after the ordering matters for views: if A is made before B, the reverse loop
    // visits B before A.
    if (reverse) {
        items = Reversed(std::move(items));
    }
    // Each type has its own walk kind and slot, so a procedure loop inside a trigger loop leaves
    // the current trigger alone.
    switch (type) {
        case TTrigger::kTrigger:
            return RunWalk(MakeWalk(
                               WalkKind::Trigger, items, c.trigger,
                               [&v](TTrigger& t) { v.SetTriggerVariables(t, false); }, [&c] { c.trigger.Clear(); }),
                           args);
        case TTrigger::kProcedure:
            return RunWalk(MakeWalk(
                               WalkKind::Procedure, items, c.procedure,
                               [&v](TTrigger& t) { v.SetProcedureVariables(t); }, [&c] { c.procedure.Clear(); }),
                           args);
        default:
            return RunWalk(MakeWalk(
                               WalkKind::View, items, c.view, [&v](TTrigger& t) { v.SetViewVariables(t); },
                               [&c] { c.view.Clear(); }),
                           args);
    }
}

std::string MacroDispatcher::ForTrigger(const MacroArgs& args) {
    return ForTextItems(args, TTrigger::kTrigger, false);
}

std::string MacroDispatcher::ForTriggerReverse(const MacroArgs& args) {
    return ForTextItems(args, TTrigger::kTrigger, true);
}

std::string MacroDispatcher::ForProcedure(const MacroArgs& args) {
    return ForTextItems(args, TTrigger::kProcedure, false);
}

std::string MacroDispatcher::ForProcedureReverse(const MacroArgs& args) {
    return ForTextItems(args, TTrigger::kProcedure, true);
}

std::string MacroDispatcher::ForView(const MacroArgs& args) {
    return ForTextItems(args, TTrigger::kView, false);
}

std::string MacroDispatcher::ForViewReverse(const MacroArgs& args) {
    return ForTextItems(args, TTrigger::kView, true);
}

// Without a current table it only clears the current trigger.
std::string MacroDispatcher::ForTableTrigger(const MacroArgs& args) {
    GenerationContext& c = g_.Context();
    if (!c.table.IsSet()) {
        c.trigger.Clear();
        return {};
    }
    // Checked only once a table is known; without one the macro has already returned empty text.
    CheckArgCount("FORTABLETRIGGER", args, 5);
    std::vector<TTrigger*> items = g_.Variables().Index().TriggersOf(c.table.Id());
    std::erase_if(items, [](const TTrigger* t) { return !t->ENABLED || t->TYPE != TTrigger::kTrigger; });
    TemplateVariables& v = g_.Variables();
    // Uses the same kind and slot as FORTRIGGER, so either one nested in the other gives the outer
    // trigger back.
    return RunWalk(MakeWalk(
                       WalkKind::Trigger, items, c.trigger, [&v](TTrigger& t) { v.SetTriggerVariables(t, true); },
                       [&c] { c.trigger.Clear(); }),
                   args);
}

// The first argument, as written, is the kind of text object (0, or text that is no number: every
// kind); the other five are the usual ones.
std::string MacroDispatcher::ForTextObject(const MacroArgs& args) {
    int32_t type = 0;
    if (!TryStrToInt(TrimBlanks(args[0]), type)) {
        // Set again so that the outcome does not depend on what a failed conversion leaves in
        // type.
        type = 0;
    }
    // Shifts the arguments by one, so that the second becomes number 0, the first prefix, as
    // EmitForItem expects.
    const MacroArgs rest = args.From(1);
    GenerationContext& c = g_.Context();
    const auto items = Gather<TTextObject>(
        g_.Model().TextObjects, [type](const TTextObject& t) { return t.ENABLED && (type == 0 || t.TYPE == type); });
    TemplateVariables& v = g_.Variables();
    return RunWalk(MakeWalk(
                       WalkKind::TextObject, items, c.textObject, [&v](TTextObject& t) { v.SetTextObjectVariables(t); },
                       [&c] { c.textObject.Clear(); }),
                   rest);
}

std::string MacroDispatcher::ForRole(const MacroArgs& args) {
    GenerationContext& c = g_.Context();
    const auto items = Gather<TUserRole>(g_.Model().UserRoles, [](const TUserRole&) { return true; });
    TemplateVariables& v = g_.Variables();
    return RunWalk(
        MakeWalk(
            WalkKind::Role, items, c.role, [&v](TUserRole& r) { v.SetRoleVariables(r); }, [&c] { c.role.Clear(); }),
        args);
}

// Takes all users of the model in list order, without a filter.
std::string MacroDispatcher::ForUser(const MacroArgs& args) {
    GenerationContext& c = g_.Context();
    const auto items = Gather<TUser>(g_.Model().Users, [](const TUser&) { return true; });
    TemplateVariables& v = g_.Variables();
    return RunWalk(
        MakeWalk(
            WalkKind::User, items, c.user, [&v](TUser& u) { v.SetUserVariables(u); }, [&c] { c.user.Clear(); }),
        args);
}

}  // namespace zentaro
