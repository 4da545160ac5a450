/*
 * Holds a diagram view's display options, saves and loads them, and answers which entities and
 * relationships the view shows. Two tables, each built on first use, drive this: one maps the
 * options to binary tags and XML elements, the other offers them to scripts along with the placed
 * objects. Queries split on the main model: it reads the model's whole lists, while another
 * submodel filters the item list that all submodels share. Script setters for options the diagram
 * follows store the value first and then report the change to the owning model. Without an owner
 * the lists count as empty and reports are dropped.
 */
#include "model/objects/TSubmodel.h"

#include <algorithm>
#include <optional>

#include "model/automation/CallContext.h"
#include "model/base/ModelContext.h"
#include "model/lists/TListCleared.h"
#include "model/objects/Tsubmod_item.h"

namespace zentaro {

namespace {

// A 16-bit grid value on disk: clamped, never wrapped.
template <int32_t TSubmodel::*Member>
void AddGridField(FieldTableBuilder<TSubmodel>& t, uint16_t tag) {
    t.BinaryCustom(
        tag,
        [](const TSubmodel& o, ByteWriter& w) {
            // Clamping has to precede the cast: 70000 is written as 65535, where the cast alone
            // would give 4464, and -1 as 0 instead of 65535. The member itself is not changed.
            w.WriteInt16(static_cast<uint16_t>(TSubmodel::ClampGridValue(o.*Member)));
        },
        [](TSubmodel& o, ByteReader& r) { o.*Member = r.ReadInt16(); });
}

template <int32_t TSubmodel::*Member>
void AddGridElement(FieldTableBuilder<TSubmodel>& t, const char* name) {
    // The lambda keeps only the name pointer, so the name must outlive the table; the string
    // literals passed below do. Text is written as stored and clamped on reading, so an element
    // holding 70000 loads as 65535.
    t.XmlCustom(
        name, [name](const TSubmodel& o, StringList& lines) { lines.push_back(XmlInt(name, o.*Member)); },
        [](TSubmodel& o, const TXmlElement& e) { o.*Member = TSubmodel::ClampGridValue(e.AsInteger()); });
}

// Script values for byte fields are refused outside the field's range, not cut to their low bits.
int32_t CheckRange(int32_t value, int32_t low, int32_t high) {
    // Both ends are allowed. Callers check before they assign, so a refused value leaves the field
    // as it was and nothing is reported: 256 for Zoom throws, where a bare cast would store 0.
    if (value < low || value > high) {
        throw ZNAO_Exception(Format("Value %d out of range %d..%d", value, low, high));
    }
    return value;
}

// A Boolean field: stored, then reported when it is a view switch the diagram follows.
template <bool TSubmodel::*Member>
void AddBoolOption(MemberTableBuilder<TSubmodel>& b, const char* name, std::optional<ViewFlag> flag) {
    b.AddProperty(
        name, ZNST_BOOL,
        [flag](TSubmodel& o, CallContext& ctx) {
            // Stored before the report because the model is handed this submodel and must find the
            // new value in it. Assigning the value already held is reported too.
            o.*Member = ctx.ArgAsBool(1);
            if (flag) {
                o.ReportViewChange(*flag);
            }
        },
        [](TSubmodel& o, CallContext& ctx) { ctx.ReturnBool(o.*Member); });
}

// The field of each view switch, in the order of ViewFlag.
constexpr bool TSubmodel::*kViewFlagFields[kViewFlagCount] = {
    &TSubmodel::SHADOW,
    &TSubmodel::PHYSICALVIEW,
    &TSubmodel::DISPLAYINDEXES,
    &TSubmodel::DISPLAYRELNAMES,
    &TSubmodel::FULLROLENAME,
    &TSubmodel::STRAIGHTRELATIONSHIPS,
    &TSubmodel::SYNTAXHIGHLIGHTING,
    &TSubmodel::ALIGNINCOLUMNS,
    &TSubmodel::DISPLAYUSERTYPE,
};

// Gives null for a submodel without an owner, so each caller tests the result before using it.
TListCleared* ModelList(const TSubmodel& submodel, ListKind kind) {
    return submodel.Owner() != nullptr ? submodel.Owner()->List(kind) : nullptr;
}

// Every kind other than kRelation ends up at the entity list, so ask only for entities or
// relationships.
ListKind MainModelList(uint8_t objectType) {
    return objectType == Tsubmod_item::kRelation ? ListKind::Relations : ListKind::Entities;
}

// A missing object becomes an Empty value, which a script can test, instead of a call through a
// null pointer.
Variant ObjectValue(const TBase* object) {
    return object != nullptr ? Variant::FromDispatch(object->GetDispatch()) : Variant();
}

// Calls fn(item) for every own item of the kind in list order until it answers true.
template <class Fn>
void ForOwnItems(const TSubmodel& submodel, uint8_t objectType, Fn&& fn) {
    // One list holds the items of all submodels, so every query walks it whole or up to its match.
    TListCleared* items = ModelList(submodel, ListKind::SubmodelItems);
    if (items == nullptr) {
        return;
    }
    for (TBase* object : *items) {
        const auto* item = dynamic_cast<const Tsubmod_item*>(object);
        // The call to fn stands last in the condition, so it sees only items of this submodel and
        // kind; its true answer ends the walk.
        if (item != nullptr && item->SUBMODELID == submodel.ID && item->OBJECTTYPE == objectType && fn(*item)) {
            return;
        }
    }
}

}  // namespace

TSubmodel::TSubmodel(ModelContext* owner) : TBase2(owner), FONT(DefaultDiagramFont()) {}

int32_t TSubmodel::ClampGridValue(int32_t value) {
    return std::clamp(value, 0, kMaxGridValue);
}

// Each option is registered twice, by tag for the binary form and by element name for XML. A new
// stored option needs both entries and a line in Assign, or it is lost in one of the forms or on
// copying.
const FieldTable& TSubmodel::Fields() {
    static const FieldTable table = FieldTable::Build<TSubmodel>(nullptr, [](FieldTableBuilder<TSubmodel>& t) {
        t.ClassToken(113);
        t.XmlElement("SUBMODEL");
        t.Binary(1000, &TSubmodel::ZOOM);
        t.Binary(1001, &TSubmodel::COLOR);
        t.Binary(1002, &TSubmodel::SHADOW);
        t.Binary(1003, &TSubmodel::DISPLAYLEVEL);
        t.Binary(1004, &TSubmodel::PHYSICALVIEW);
        t.Binary(1014, &TSubmodel::DISPLAYINDEXES);
        t.Binary(1005, &TSubmodel::FULLROLENAME);
        // FONT is written under this tag; tag 1006 below fills the same member when an older form
        // is read.
        t.Binary(1017, &TSubmodel::FONT);
        AddGridField<&TSubmodel::GRIDSIZEX>(t, 1007);
        AddGridField<&TSubmodel::GRIDSIZEY>(t, 1008);
        t.Binary(1009, &TSubmodel::SNAPTOGRID);
        t.Binary(1010, &TSubmodel::DISPLAYGRID);
        AddGridField<&TSubmodel::ALIGNGRIDSTEPX>(t, 1011);
        AddGridField<&TSubmodel::ALIGNGRIDSTEPY>(t, 1012);
        t.Binary(1013, &TSubmodel::SYNTAXHIGHLIGHTING);
        t.Binary(1015, &TSubmodel::STRAIGHTRELATIONSHIPS);
        t.Binary(1016, &TSubmodel::DISPLAYRELNAMES);
        t.Binary(1018, &TSubmodel::ALIGNINCOLUMNS);
        t.Binary(1019, &TSubmodel::DISPLAYUSERTYPE);
        // The older font form, without its character set: read only.
        t.BinaryCustom(1006, nullptr, [](TSubmodel& o, ByteReader& r) { r.ReadFontNoCharset(o.FONT); });

        t.Xml("ZOOM", &TSubmodel::ZOOM, XmlForm::Int);
        t.Xml("COLOR", &TSubmodel::COLOR, XmlForm::Int);
        t.Xml("FONT", &TSubmodel::FONT, XmlForm::Font);
        t.Xml("SHADOW", &TSubmodel::SHADOW, XmlForm::Bool);
        t.Xml("FULLROLENAME", &TSubmodel::FULLROLENAME, XmlForm::Bool);
        t.Xml("DISPLAYGRID", &TSubmodel::DISPLAYGRID, XmlForm::Bool);
        t.Xml("SNAPTOGRID", &TSubmodel::SNAPTOGRID, XmlForm::Bool);
        t.Xml("STRAIGHTRELATIONSHIPS", &TSubmodel::STRAIGHTRELATIONSHIPS, XmlForm::Bool);
        AddGridElement<&TSubmodel::ALIGNGRIDSTEPX>(t, "ALIGNGRIDSTEPX");
        AddGridElement<&TSubmodel::ALIGNGRIDSTEPY>(t, "ALIGNGRIDSTEPY");
        t.Xml("DISPLAYLEVEL", &TSubmodel::DISPLAYLEVEL, XmlForm::Int);
        t.Xml("ALIGNINCOLUMNS", &TSubmodel::ALIGNINCOLUMNS, XmlForm::Bool);
        AddGridElement<&TSubmodel::GRIDSIZEX>(t, "GRIDSIZEX");
        AddGridElement<&TSubmodel::GRIDSIZEY>(t, "GRIDSIZEY");
        t.Xml("PHYSICALVIEW", &TSubmodel::PHYSICALVIEW, XmlForm::Bool);
        t.Xml("DISPLAYINDEXES", &TSubmodel::DISPLAYINDEXES, XmlForm::Bool);
        t.Xml("DISPLAYRELNAMES", &TSubmodel::DISPLAYRELNAMES, XmlForm::Bool, {"DISPLAYRELATIONNAMES"});
        t.Xml("SYNTAXHIGHLIGHTING", &TSubmodel::SYNTAXHIGHLIGHTING, XmlForm::Bool);
        t.Xml("DISPLAYUSERTYPE", &TSubmodel::DISPLAYUSERTYPE, XmlForm::Bool);
    });
    return table;
}

// The source must be a TSubmodel, since the reference cast throws std::bad_cast for another class.
// Fields are copied directly, so the model gets no view change report from here.
void TSubmodel::Assign(const TBase& source) {
    TBase2::Assign(source);
    const auto& s = dynamic_cast<const TSubmodel&>(source);
    ZOOM = s.ZOOM;
    COLOR = s.COLOR;
    FONT = s.FONT;
    SHADOW = s.SHADOW;
    DISPLAYLEVEL = s.DISPLAYLEVEL;
    PHYSICALVIEW = s.PHYSICALVIEW;
    DISPLAYINDEXES = s.DISPLAYINDEXES;
    DISPLAYRELNAMES = s.DISPLAYRELNAMES;
    FULLROLENAME = s.FULLROLENAME;
    ALIGNINCOLUMNS = s.ALIGNINCOLUMNS;
    DISPLAYUSERTYPE = s.DISPLAYUSERTYPE;
    STRAIGHTRELATIONSHIPS = s.STRAIGHTRELATIONSHIPS;
    GRIDSIZEX = s.GRIDSIZEX;
    GRIDSIZEY = s.GRIDSIZEY;
    SNAPTOGRID = s.SNAPTOGRID;
    DISPLAYGRID = s.DISPLAYGRID;
    ALIGNGRIDSTEPX = s.ALIGNGRIDSTEPX;
    ALIGNGRIDSTEPY = s.ALIGNGRIDSTEPY;
    SYNTAXHIGHLIGHTING = s.SYNTAXHIGHLIGHTING;
}

bool TSubmodel::IsEqual(const TBase& other) const {
    const auto* o = dynamic_cast<const TSubmodel*>(&other);
    // The null test must stay first, as it makes another class compare unequal instead of being
    // dereferenced. Options left out here do not count: two submodels that differ only in
    // GRIDSIZEX, 10 and 20, are equal.
    return o != nullptr && TBase2::IsEqual(other) && ZOOM == o->ZOOM && COLOR == o->COLOR && SHADOW == o->SHADOW &&
           DISPLAYLEVEL == o->DISPLAYLEVEL && PHYSICALVIEW == o->PHYSICALVIEW && FULLROLENAME == o->FULLROLENAME;
}

void TSubmodel::ReportViewChange(ViewChange change) const {
    if (Owner() != nullptr) {
        Owner()->SubmodelViewChanged(*this, change);
    }
}

bool TSubmodel::ViewFlagOn(ViewFlag flag) const {
    // The flag's number is the index into the table, with no bounds check, so the table must keep
    // the order of ViewFlag and the flag must be below kViewFlagCount.
    return this->*kViewFlagFields[static_cast<size_t>(flag)];
}

// Only stores the switch. A caller that wants the diagram to follow must call ReportViewChange
// afterwards.
void TSubmodel::SetViewFlag(ViewFlag flag, bool on) {
    this->*kViewFlagFields[static_cast<size_t>(flag)] = on;
}

ViewFlags TSubmodel::GetViewFlags() const {
    ViewFlags flags;
    for (size_t i = 0; i < kViewFlagCount; ++i) {
        flags.Set(static_cast<ViewFlag>(i), this->*kViewFlagFields[i]);
    }
    return flags;
}

// Items whose object is gone are counted as well, which keeps the count in step with the indexes
// PlacedAt accepts.
int32_t TSubmodel::CountPlaced(uint8_t objectType) const {
    if (IsMainModel()) {
        const TListCleared* list = ModelList(*this, MainModelList(objectType));
        return list != nullptr ? list->Count() : 0;
    }
    int32_t count = 0;
    ForOwnItems(*this, objectType, [&](const Tsubmod_item&) {
        ++count;
        // False keeps the walk going, so that all matching items are counted.
        return false;
    });
    return count;
}

Variant TSubmodel::PlacedAt(uint8_t objectType, int32_t index) const {
    if (IsMainModel()) {
        const TListCleared* list = ModelList(*this, MainModelList(objectType));
        const int32_t count = list != nullptr ? list->Count() : 0;
        // A missing list has count 0, so every index is refused here and the null list is never
        // reached below.
        if (index < 0 || index >= count) {
            throw IndexOutOfRangeError(index, count);
        }
        return ObjectValue(list->GetItem(index));
    }
    int32_t seen = 0;
    const Tsubmod_item* found = nullptr;
    ForOwnItems(*this, objectType, [&](const Tsubmod_item& item) {
        // Compares first and increments after, so numbering starts at 0: for index 1 the first
        // item sees 0 and passes, the second sees 1 and stops the walk. Each call walks from the
        // start, so a loop over all indexes takes quadratic time.
        if (seen++ == index) {
            found = &item;
        }
        return found != nullptr;
    });
    // Reached with null when the index is negative or past the last own item. An item that exists
    // but has lost its object is no error and yields Empty below.
    if (found == nullptr) {
        throw ZNAO_Exception(Format("Invalid index %d", index));
    }
    return ObjectValue(found->PlacedObject());
}

Variant TSubmodel::EntityById(int32_t entityId) const {
    if (IsMainModel()) {
        const TListCleared* list = ModelList(*this, ListKind::Entities);
        return ObjectValue(list != nullptr ? list->FindById(entityId) : nullptr);
    }
    Variant result;
    // Restricting the walk to entity items matters because OBJECTID is compared alone; an item of
    // another kind with the same number must not match.
    ForOwnItems(*this, Tsubmod_item::kEntity, [&](const Tsubmod_item& item) {
        if (item.OBJECTID != entityId) {
            return false;
        }
        // The first item with the ID settles the answer, even when its object is gone and the
        // result is Empty.
        result = ObjectValue(item.PlacedObject());
        return true;
    });
    return result;
}

const MemberTable& TSubmodel::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TSubmodel>(&TBase::ClassMembers(), [](MemberTableBuilder<TSubmodel>& b) {
            // Scripts pair each count with the function of the same kind: valid indexes run from 0
            // to the count minus 1.
            b.AddReadOnlyProperty("CountEntities", ZNST_INT, [](TSubmodel& o, CallContext& ctx) {
                ctx.ReturnInt(o.CountPlaced(Tsubmod_item::kEntity));
            });
            b.AddFunction("Entities", {ZNST_INT}, [](TSubmodel& o, CallContext& ctx) {
                ctx.SetResult(o.PlacedAt(Tsubmod_item::kEntity, ctx.ArgAsInt(1)));
            });
            b.AddReadOnlyProperty("CountRelations", ZNST_INT, [](TSubmodel& o, CallContext& ctx) {
                ctx.ReturnInt(o.CountPlaced(Tsubmod_item::kRelation));
            });
            b.AddFunction("Relations", {ZNST_INT}, [](TSubmodel& o, CallContext& ctx) {
                ctx.SetResult(o.PlacedAt(Tsubmod_item::kRelation, ctx.ArgAsInt(1)));
            });
            b.AddFunction("GetEntity", {ZNST_INT},
                          [](TSubmodel& o, CallContext& ctx) { ctx.SetResult(o.EntityById(ctx.ArgAsInt(1))); });
            b.AddProperty(
                "Zoom", ZNST_INT,
                [](TSubmodel& o, CallContext& ctx) {
                    o.ZOOM = static_cast<uint8_t>(CheckRange(ctx.ArgAsInt(1), 0, 255));
                    o.ReportViewChange(ViewValue::Zoom);
                },
                [](TSubmodel& o, CallContext& ctx) { ctx.ReturnInt(o.ZOOM); });
            b.AddProperty(
                "Color", ZNST_INT,
                [](TSubmodel& o, CallContext& ctx) {
                    // All 32 bits are taken without a range check, since a colour with its top bit
                    // set appears to scripts as a negative number: 0xFF000000 reads as -16777216
                    // and is stored back unchanged.
                    o.COLOR = static_cast<uint32_t>(ctx.ArgAsInt(1));
                    o.ReportViewChange(ViewValue::Color);
                },
                [](TSubmodel& o, CallContext& ctx) { ctx.ReturnInt(static_cast<int32_t>(o.COLOR)); });
            AddBoolOption<&TSubmodel::SHADOW>(b, "Shadow", ViewFlag::Shadow);
            b.AddProperty(
                "DisplayLevel", ZNST_INT,
                [](TSubmodel& o, CallContext& ctx) {
                    // The limit 3 is the highest display level, attributes; 4 is refused and the
                    // old level stays.
                    o.DISPLAYLEVEL = static_cast<uint8_t>(CheckRange(ctx.ArgAsInt(1), 0, 3));
                    o.ReportViewChange(ViewValue::DisplayLevel);
                },
                [](TSubmodel& o, CallContext& ctx) { ctx.ReturnInt(o.DISPLAYLEVEL); });
            AddBoolOption<&TSubmodel::PHYSICALVIEW>(b, "PhysicalView", ViewFlag::PhysicalView);
            AddBoolOption<&TSubmodel::DISPLAYINDEXES>(b, "DisplayIndexes", ViewFlag::DisplayIndexes);
            AddBoolOption<&TSubmodel::FULLROLENAME>(b, "FullRoleName", ViewFlag::FullRoleNames);
            // Unlike Zoom, grid sizes are clamped and not refused: 70000 becomes 65535 and -5
            // becomes 0, without an error. No view change is reported for them.
            b.AddProperty(
                "GridSizeX", ZNST_INT, [](TSubmodel& o, CallContext& ctx) { o.SetGridSizeX(ctx.ArgAsInt(1)); },
                [](TSubmodel& o, CallContext& ctx) { ctx.ReturnInt(o.GRIDSIZEX); });
            b.AddProperty(
                "GridSizeY", ZNST_INT, [](TSubmodel& o, CallContext& ctx) { o.SetGridSizeY(ctx.ArgAsInt(1)); },
                [](TSubmodel& o, CallContext& ctx) { ctx.ReturnInt(o.GRIDSIZEY); });
            // With no flag the value is stored and the model is not told.
            AddBoolOption<&TSubmodel::SNAPTOGRID>(b, "SnapToGrid", std::nullopt);
            AddBoolOption<&TSubmodel::DISPLAYGRID>(b, "DisplayGrid", std::nullopt);
            AddBoolOption<&TSubmodel::SYNTAXHIGHLIGHTING>(b, "SyntaxHiglighting", ViewFlag::AttributeHighlighting);
            AddBoolOption<&TSubmodel::STRAIGHTRELATIONSHIPS>(b, "StraightRelationShips", ViewFlag::StraightLines);
            AddBoolOption<&TSubmodel::DISPLAYRELNAMES>(b, "DisplayRelNames", ViewFlag::RelationshipNames);
            AddBoolOption<&TSubmodel::ALIGNINCOLUMNS>(b, "AlignInColumns", ViewFlag::AlignInColumns);
            // The diagram does not follow this one until it is built again.
            AddBoolOption<&TSubmodel::DISPLAYUSERTYPE>(b, "DispalyUserType", std::nullopt);
        });
    return table;
}

}  // namespace zentaro
