/*
 * Describes an index through three static tables, each built on first use: stored fields, named
 * members and type library members. They work on the same data but differ in form: STAND is
 * negated in XML and in ExprType, and Storage is expanded by one member table and returned raw by
 * the other. The column items are not held by the index; they are found in the owner's item list
 * by their INDEXID.
 */
#include "model/objects/TIndex.h"

#include "model/automation/CallContext.h"
#include "model/base/ModelContext.h"
#include "model/common/SqlLineBreaks.h"
#include "model/lists/ListScan.h"
#include "model/lists/TList_entity.h"
#include "model/lists/TList_indexitems.h"
#include "model/objects/FieldMembers.h"

namespace zentaro {

namespace {

// Null for an index without an owner; the scan helpers are handed that null as it is.
const TList_indexitems* IndexItemsOf(const TIndex& index) {
    return index.Owner() != nullptr ? index.Owner()->ListAs<TList_indexitems>(ListKind::IndexItems) : nullptr;
}

// Gives the scan helpers one key per item, its INDEXID, to be matched with the ID of the index.
// The static cast is unchecked, so this may be used only on a list of TIndex_item objects.
void ItemsOfIndex(const TBase& item, std::vector<int32_t>& keys) {
    keys.push_back(static_cast<const TIndex_item&>(item).INDEXID);
}

// Setter for both member tables, so text arriving by either route is split into lines the same
// way. Placeholders are not expanded here.
void SetStorage(TIndex& o, CallContext& ctx) {
    o.STORAGE = SplitSqlCodeLines(ctx.ArgAsModelText(1), {});
}

}  // namespace

const FieldTable& TIndex::Fields() {
    static const FieldTable table = FieldTable::Build<TIndex>(nullptr, [](FieldTableBuilder<TIndex>& t) {
        t.ClassToken(105);
        t.XmlElement("INDEX");
        t.Binary(1000, &TIndex::ENTITYID);
        t.Binary(1001, &TIndex::UNIQUE);
        t.Binary(1002, &TIndex::DESCENDING);
        t.Binary(1003, &TIndex::EXPRESSION);
        t.Binary(1004, &TIndex::FILTER);
        t.Binary(1005, &TIndex::CASESENSITIVE);
        // The binary record holds STAND as it is, while EXPRTYPE holds its negation: a column
        // index is true here and false there.
        t.Binary(1006, &TIndex::STAND);
        t.Binary(1007, &TIndex::CLUSTERED);
        t.Binary(1008, &TIndex::STORAGE);
        t.Binary(1010, &TIndex::DESCRIPTION);
        t.Binary(1011, &TIndex::NOTES);
        // Number 1009 belongs to the user variables, which is why the plain fields go from 1008 to
        // 1010.
        t.BinaryUserVariables(1009);

        t.Xml("ENTITYID", &TIndex::ENTITYID, XmlForm::Int, {"IDENT"});
        t.Xml("UNIQUE", &TIndex::UNIQUE, XmlForm::Bool);
        t.Xml("CLUSTERED", &TIndex::CLUSTERED, XmlForm::Bool);
        t.Xml("DESCENDING", &TIndex::DESCENDING, XmlForm::Bool, {"DESCEND"});
        // The element says whether it is an expression index: the negation of STAND. Older
        // files hold STAND itself; of the two, the later element decides.
        t.XmlCustom(
            "EXPRTYPE", [](const TIndex& o, XmlLines& out) { out.Bool("EXPRTYPE", !o.STAND); },
            [](TIndex& o, const TXmlElement& e) { o.STAND = !e.AsBoolean(); });
        t.XmlReadOnly("STAND", &TIndex::STAND, XmlForm::Bool);
        t.Xml("EXPRESSION", &TIndex::EXPRESSION, XmlForm::Text, {"EXPR"});
        t.Xml("FILTER", &TIndex::FILTER, XmlForm::Text);
        t.Xml("CASESENSITIVE", &TIndex::CASESENSITIVE, XmlForm::Bool);
        t.Xml("STORAGE", &TIndex::STORAGE, XmlForm::CData);
        t.Xml("DESCRIPTION", &TIndex::DESCRIPTION, XmlForm::CData);
        t.Xml("NOTES", &TIndex::NOTES, XmlForm::CData);
        t.XmlUserVariables();
    });
    return table;
}

// The source must be a TIndex, or the reference cast throws std::bad_cast. ColumnsText is not
// copied, as the link refresh derives it.
void TIndex::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TIndex&>(source);
    ENTITYID = s.ENTITYID;
    UNIQUE = s.UNIQUE;
    DESCENDING = s.DESCENDING;
    STAND = s.STAND;
    EXPRESSION = s.EXPRESSION;
    FILTER = s.FILTER;
    CASESENSITIVE = s.CASESENSITIVE;
    CLUSTERED = s.CLUSTERED;
    STORAGE = s.STORAGE;
    DESCRIPTION = s.DESCRIPTION;
    NOTES = s.NOTES;
}

// Must use the same mask as GetUserEditors, so that the count and the positions refer to the same
// editors.
int32_t TIndex::GetCountUserEditors() const {
    return CountUserEditors(UserEditMask(UserEditLevel::Index));
}

Variant TIndex::GetUserEditors(int32_t index) const {
    return UserEditorAt(index, UserEditMask(UserEditLevel::Index));
}

// Builds a flat list in which each placeholder is followed by its replacement. With TABLENAME
// ORDERS and NAME IX1, "%indexname% on %tablename%" becomes "IX1 on ORDERS".
std::string TIndex::ExpandIndexMacros(std::string_view text) const {
    StringList pairs;
    const TList_entity* entities = Owner() != nullptr ? Owner()->ListAs<TList_entity>(ListKind::Entities) : nullptr;
    // No owner, no entity list and an unknown ENTITYID all end as null here, and then no pair is
    // added, rather than one with an empty replacement.
    if (const TEntita* entity = entities != nullptr ? entities->FindById(ENTITYID) : nullptr) {
        pairs.insert(pairs.end(), {"%tablename%", entity->TABLENAME});
    }
    pairs.insert(pairs.end(), {"%indexname%", NAME});
    return ReplaceTextPairs(text, pairs);
}

const MemberTable& TIndex::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TIndex>(&TBase::ClassMembers(), [](MemberTableBuilder<TIndex>& b) {
            AddField(b, "EntityId", &TIndex::ENTITYID, FieldAccess::Checked);
            AddField(b, "Unique", &TIndex::UNIQUE);
            AddField(b, "Descending", &TIndex::DESCENDING);
            // Setting true clears STAND and reading negates it again, so a caller reads back the
            // value it set.
            b.AddProperty(
                "ExprType", ZNST_BOOL, [](TIndex& o, CallContext& ctx) { o.STAND = !ctx.ArgAsBool(1); },
                [](TIndex& o, CallContext& ctx) { ctx.ReturnBool(!o.STAND); });
            AddField(b, "Expression", &TIndex::EXPRESSION);
            AddField(b, "Filter", &TIndex::FILTER);
            AddField(b, "CaseSensitive", &TIndex::CASESENSITIVE);
            AddField(b, "Clustered", &TIndex::CLUSTERED);
            // Reading expands the placeholders, writing does not: "%tablename%_IX" on table ORDERS
            // reads as "ORDERS_IX", and assigning that result back stores the fixed name.
            b.AddProperty("Storage", ZNST_STRING, SetStorage, [](TIndex& o, CallContext& ctx) {
                ctx.ReturnString(o.ExpandIndexMacros(JoinLines(o.STORAGE)));
            });
            b.AddReadOnlyProperty("CountIndexItems", ZNST_INT, [](TIndex& o, CallContext& ctx) {
                ctx.ReturnInt(CountWithKey(IndexItemsOf(o), ItemsOfIndex, o.ID));
            });
            b.AddFunction("IndexItems", {ZNST_INT}, [](TIndex& o, CallContext& ctx) {
                const int32_t index = ctx.ArgAsInt(1);
                // Uses the same list, key function and ID as CountIndexItems, so the count and the
                // positions describe the same set of items.
                const TIndex_item* item = NthWithKey(IndexItemsOf(o), ItemsOfIndex, o.ID, index);
                // A position without an item is an error, not an empty result: if 9 finds nothing,
                // the message is "spatny index 9".
                if (item == nullptr) {
                    throw ZNAO_Exception(Format("spatny index %d", index));
                }
                ctx.ReturnObject(item);
            });
            AddField(b, "Description", &TIndex::DESCRIPTION);
            AddField(b, "Notes", &TIndex::NOTES);
        });
    return table;
}

// Offers the fields under other names and with explicit numbers: OIDEnt here is EntityId in
// ClassMembers. ExprType and the index items are not added here, and a change to one table does
// not carry over to the other.
const MemberTable& TIndex::TypeLibMembers() {
    static const MemberTable table =
        MemberTable::BuildTypeLib<TIndex>(&TBase::TypeLibMembers(), [](TypeLibBuilder<TIndex>& b) {
            AddField(b, 4, "OIDEnt", &TIndex::ENTITYID, FieldAccess::Checked);
            AddField(b, 5, "IndexUnique", &TIndex::UNIQUE);
            AddField(b, 6, "IndexDescend", &TIndex::DESCENDING);
            AddField(b, 7, "IndexClustered", &TIndex::CLUSTERED);
            AddField(b, 8, "IndexExpression", &TIndex::EXPRESSION);
            AddField(b, 9, "IndexFilter", &TIndex::FILTER);
            AddField(b, 10, "IndexCaseSensitive", &TIndex::CASESENSITIVE);
            // As stored: automation clients edit the pattern, not its expansion.
            b.AddProperty(11, "Storage", ZNST_STRING, SetStorage,
                          [](TIndex& o, CallContext& ctx) { ctx.ReturnString(JoinLines(o.STORAGE)); });
        });
    return table;
}

}  // namespace zentaro
