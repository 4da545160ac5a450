/*
 * Builds the old model, changes a copy of it, and turns a finished comparison into text rows that
 * tests can match. The copy goes through the model's stream format and back before it is changed,
 * so both sides start from the same stored objects and identities. The change step finds its
 * objects by their old names, so it needs a model from the build step and can run on it only once.
 * Rows flattens the change lists, and ChangedRows keeps what differs.
 */
#include "ComparisonFixture.h"

#include "model/lists/ListScan.h"
#include "model/objects/TTextObjectType.h"
#include "model/stream/ByteWriter.h"
#include "project/definitions/ttyp_sady.h"
#include "project/editing/ModelEditing.h"
#include "project/modelfile/ModelFile.h"
#include "versions/compare/TProjZmenaEntita.h"

namespace zentaro::testing {

namespace {

// Procedures and views go into the same Triggers list as table triggers, told apart by TYPE alone.
// That is why v_customers is later looked up in Triggers.
TTrigger& CodeObject(TProjekt& model, std::string_view name, uint8_t type, std::string_view source) {
    TTrigger& object = *model.Triggers.AddNew();
    object.NAME = name;
    object.TYPE = type;
    object.SOURCE = SplitLines(source);
    return object;
}

// The source text is the same CREATE SEQUENCE statement whatever the type, so the type number
// alone decides the object's kind.
TTextObject& TextObject(TProjekt& model, std::string_view name, int32_t type) {
    TTextObject& object = *model.TextObjects.AddNew();
    object.NAME = name;
    object.TYPE = type;
    object.SOURCE = {"CREATE SEQUENCE " + std::string(name)};
    return object;
}

// Items refer to their index by INDEXID. They are removed first, then the index, so no item is
// left pointing at an index that is gone.
void DropIndex(TProjekt& model, int32_t indexId) {
    DeleteWhere(model.IndexItems,
                [&](const TBase& item) { return static_cast<const TIndex_item&>(item).INDEXID == indexId; });
    model.Indexes.DeleteById(indexId);
}

// Writes the item's own row, then recurses into the parts if the item is an entity. Other items
// fail the dynamic_cast and give one row. The part labels carry the indent, so parts follow
// directly under their entity.
void AddRows(const TCompareList& list, const std::string& label, std::vector<std::string>& rows) {
    for (const TProjZmenaPredek* item : list) {
        rows.push_back(label + " [" + item->GetName() + "] " + std::to_string(item->GetChangeType()));
        if (const auto* entity = dynamic_cast<const TProjZmenaEntita*>(item)) {
            AddRows(entity->Attributes, "  Attributes", rows);
            AddRows(entity->Indexes, "  Indexes", rows);
            AddRows(entity->AlterKeys, "  AlterKeys", rows);
        }
    }
}

}  // namespace

void AddTextObjectTypes(ttyp_sady& definition) {
    for (const auto& [number, name] : {std::pair{1, "Sequence"}, std::pair{2, "Synonym"}}) {
        TTextObjectType& type = *definition.TextObjectTypes.AddNew();
        type.TEXTOBJECTTYPE = number;
        type.NAME = name;
    }
}

void BuildOldModel(TestProject& p) {
    ModelBuilder& b = p.build;
    b.DictType("Money", kNumberType, 10, 2).DICTNAME = "money_t";
    TDict_item& code = b.DictType("Code", kStringType, 5);
    code.DICTNAME = "code_t";
    code.CHECK = "VALUE <> ''";
    TDict_item& flag = b.DictType("Flag", kIntegerType);
    flag.DICTNAME = "flag_t";
    flag.CHECK = "VALUE IN (0, 1)";

    TEntita& customer = b.Entity("Customer");
    b.Key(customer, "Id", kIntegerType);
    TAtribut& name = b.Attribute(customer, "Name", kStringType);
    TAtribut& phone = b.Attribute(customer, "Phone", kStringType);
    b.Attribute(customer, "Age", kIntegerType);
    b.Attribute(customer, "Fax", kStringType);
    // DICTTYPEID links the column to its dictionary type by ID, so the types have to be built
    // before the table.
    b.Attribute(customer, "Region").DICTTYPEID = code.ID;
    b.Attribute(customer, "Active").DICTTYPEID = flag.ID;
    b.Attribute(customer, "ParentId", kIntegerType).ROLENAME = "Boss";
    b.Index(customer, "ix_name", {&name, &phone});
    b.Index(customer, "ix_phone", {&phone});
    b.Trigger(customer, "tr_customer", "BEGIN\nEND");

    b.Key(b.Entity("Supplier"), "Id", kIntegerType);
    TEntita& legacy = b.Entity("Legacy");
    TAtribut& legacyId = b.Key(legacy, "Id", kIntegerType);
    b.Index(legacy, "ix_legacy", {&legacyId});
    b.AlterKey(legacy, "ak_legacy", {&legacyId});
    b.Entity("Product");

    CodeObject(p.model, "calc", TTrigger::kProcedure, "SELECT 1");
    CodeObject(p.model, "v_customers", TTrigger::kView, "SELECT * FROM Customer");
    TextObject(p.model, "seq_customer", 1);
    // Type 9 is neither of the two numbers AddTextObjectTypes defines, so this object has no
    // matching text-object type.
    TextObject(p.model, "odd", 9);
}

std::unique_ptr<TProjekt> Reloaded(TProjekt& model) {
    ByteWriter writer;
    WriteToStream(model, writer);
    const std::vector<uint8_t> bytes = writer.TakeBytes();
    // The copy is created on the same Global() as the source, so both models share one set of
    // program-wide settings and definitions.
    auto copy = std::make_unique<TProjekt>(model.Global());
    LoadFromMemory(*copy, bytes);
    return copy;
}

void ChangeToNewModel(TProjekt& m) {
    ModelBuilder b(m);
    TEntita& customer = Named(m.Entities, "Customer");
    // Lookups run over the attributes of the whole model, not of one table. They work because
    // these names occur once; Id, which several tables have, could not be picked this way. A
    // renamed object is no longer found under its old name.
    Named(m.Attributes, "Name").NAME = "FullName";
    TAtribut& phone = Named(m.Attributes, "Phone");
    phone.DATATYPEID = kNumberType;
    Named(m.Attributes, "Age").LENGTH = 5;
    DeleteAttribute(m, Named(m.Attributes, "Fax"));
    TAtribut& email = b.Attribute(customer, "Email", kStringType);
    b.AlterKey(customer, "ak_email", {&email});
    TAtribut& active = Named(m.Attributes, "Active");
    active.OVERRIDECHECK = true;
    // The text equals the check of the dictionary type Flag, so only the place where the check is
    // kept changes, not what it says.
    active.CHECK = "VALUE IN (0, 1)";
    TAtribut& parent = Named(m.Attributes, "ParentId");
    parent.NAME = "SuperId";
    // Differs from the old role "Boss" only in letter case and outer spaces.
    parent.ROLENAME = " boss ";
    // ix_name lists Phone before Name.
    const int32_t nameIndex = Named(m.Indexes, "ix_name").ID;
    // Takes the position of the first item of ix_name. The swap with the next position relies on
    // the index's two items standing side by side in the list.
    const int first = m.IndexItems.IndexOfId(
        FirstWhere(&m.IndexItems, [&](const TIndex_item& item) { return item.INDEXID == nameIndex; })->ID);
    m.IndexItems.Exchange(first, first + 1);
    DropIndex(m, Named(m.Indexes, "ix_phone").ID);

    Named(m.Entities, "Supplier").NAME = "Vendor";
    DeleteEntity(m, Named(m.Entities, "Legacy").ID);
    Named(m.Entities, "Product").NAME = "PRODUCT";
    TEntita& invoice = b.Entity("Invoice");
    TAtribut& no = b.Key(invoice, "No", kIntegerType);
    b.Index(invoice, "ix_invoice", {&no});
    b.AlterKey(invoice, "ak_invoice", {&no});

    Named(m.Triggers, "tr_customer").NAME = "tr_client";
    Named(m.Triggers, "v_customers").SOURCE = {"SELECT Id", "FROM Customer"};
    Named(m.DictTypes, "Code").CHECK = "VALUE IN ('A', 'B')";
}

std::vector<std::string> Rows(const TProjZmeny& changes) {
    std::vector<std::string> rows;
    AddRows(changes.DictTypes, "DictTypes", rows);
    AddRows(changes.Entities, "Entities", rows);
    AddRows(changes.Triggers, "Triggers", rows);
    AddRows(changes.Procedures, "Procedures", rows);
    AddRows(changes.Views, "Views", rows);
    AddRows(changes.TextObjects, "TextObjects", rows);
    return rows;
}

std::vector<std::string> ChangedRows(TProjekt& newModel, TProjekt& oldModel) {
    FakeUiPrompt prompt;
    TProjZmeny changes(prompt);
    changes.NewModel = &newModel;
    changes.OldModel = &oldModel;
    changes.CompareProjects();
    std::vector<std::string> changed;
    for (const std::string& row : Rows(changes)) {
        // Each row ends in its change type, and 0 means unchanged: "Entities [Customer] 3" stays,
        // "  Attributes [Id] 0" goes. Parts are judged by their own rows, not by their entity's.
        if (row.back() != '0') {
            changed.push_back(row);
        }
    }
    return changed;
}

// The models and the mode must be set before CompareProjects runs. The comparison keeps pointers
// to both models, so they have to outlive it, and edits made to them afterwards are not compared.
Comparison::Comparison(TProjekt& newModel, TProjekt& oldModel, uint8_t mode) {
    changes.NewModel = &newModel;
    changes.OldModel = &oldModel;
    changes.CompareMode = mode;
    changes.CompareProjects();
}

}  // namespace zentaro::testing
