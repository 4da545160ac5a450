/*
 * Builds two versions of one order model and runs the alter script that leads from the first to
 * the second. BuildAlterOld fills A, ReadBack copies it through the bytes of a model file, and
 * ChangeToAlterNew edits the copy. The comparison is set to pair objects by GUID, so B is made
 * from a copy of A rather than built afresh. AlterRun refers to both models without owning them;
 * its Run compares them, ticks entities, runs the script and gathers messages in log and errors.
 */
#include "AlterPair.h"

#include <stdexcept>

#include "model/common/Text.h"
#include "model/stream/ByteWriter.h"
#include "project/editing/ModelEditing.h"
#include "project/modelfile/ModelFile.h"
#include "scripting/objects/TConsole.h"
#include "scripting/runner/AlterScriptRun.h"
#include "versions/compare/TProjZmenaPredek.h"

namespace zentaro::testing {

namespace {

constexpr int32_t kPostgres = 500;
constexpr int32_t kMariaDb = 410;
constexpr int32_t kFirebird = 520;

// The physical type names of the pair; MariaDB spells two of them its own way.
struct PairTypes {
    const char* integer;
    const char* numeric;
};

PairTypes TypesOf(const TProjekt& model) {
    // Any database but MariaDB gets the lower-case pair, SQLite's 4000 included.
    return model.DATABASEID == kMariaDb ? PairTypes{"INT", "DECIMAL"} : PairTypes{"integer", "numeric"};
}

TAtribut& AddColumn(TProjekt& model, TEntita& entity, const std::string& name, const char* type, int32_t length,
                    bool notNull = false) {
    TAtribut& a = ModelBuilder(model).Attribute(entity, name, TypeByPhysicalName(model, type));
    a.LENGTH = length;
    a.NOTNULL = notNull;
    return a;
}

}  // namespace

TEntita& EntityNamed(TProjekt& model, const std::string& name) {
    TEntita* found = model.Entities.FindByName(name);
    if (found == nullptr) {
        throw std::logic_error("no entity " + name);
    }
    return *found;
}

TAtribut& AttributeNamed(TProjekt& model, const std::string& entity, const std::string& name) {
    const int32_t id = EntityNamed(model, entity).ID;
    for (TAtribut* a : model.Attributes.Items()) {
        if (a->ENTITYID == id && a->NAME == name) {
            return *a;
        }
    }
    // A second pass, so that a logical name wins over a column name even when the attribute with
    // the matching COLNAME stands earlier in the list.
    for (TAtribut* a : model.Attributes.Items()) {
        if (a->ENTITYID == id && a->COLNAME == name) {
            return *a;
        }
    }
    throw std::logic_error("no attribute " + entity + "." + name);
}

void BuildAlterOld(ShippedProject& p, const std::string& login) {
    // Must come first: product and customer_order, looked up below, are made here, and EntityNamed
    // throws without them.
    BuildOrderModel(p, login);
    const PairTypes types = TypesOf(p.model);
    TEntita& product = EntityNamed(p.model, "product");
    TAtribut& price = AddColumn(p.model, product, "price", types.numeric, 10);
    price.DECIMAL = 2;
    AddColumn(p.model, EntityNamed(p.model, "customer_order"), "remark", "varchar", 100);
    TEntita& audit = p.build.Entity("audit_entry");
    audit.PKCONSTRAINT = "pk_%tablename%";
    p.build.Key(audit, "audit_id", TypeByPhysicalName(p.model, types.integer)).NOTNULL = true;
}

void ChangeToAlterNew(TProjekt& b) {
    const PairTypes types = TypesOf(b);
    ModelBuilder build(b);
    // Only the table name changes. NAME stays "category", which the later lookups in this function
    // still use.
    EntityNamed(b, "category").TABLENAME = "product_category";
    TAtribut& name = AttributeNamed(b, "customer", "name");
    // Both names change, so from here on AttributeNamed finds this attribute as "full_name" and no
    // longer as "name".
    name.NAME = name.COLNAME = "full_name";
    AttributeNamed(b, "product", "name").LENGTH = 120;
    AttributeNamed(b, "order_line", "quantity").DATATYPEID = TypeByPhysicalName(b, "bigint");
    AttributeNamed(b, "product", "price").LENGTH = 12;
    AddColumn(b, EntityNamed(b, "customer"), "phone", "varchar", 30);
    TAtribut& status = AddColumn(b, EntityNamed(b, "customer_order"), "status", "varchar", 10, true);
    status.DEFAULT = "'new'";
    DeleteAttribute(b, AttributeNamed(b, "customer_order", "remark"));
    TEntita& product = EntityNamed(b, "product");
    build.Index(product, "ix_product_name", {&AttributeNamed(b, "product", "name")});
    // The ID is kept because the items below refer to their index by it, and it is needed again to
    // delete the index itself.
    const int32_t dropped = b.Indexes.FindByName("ix_customer_order_customer")->ID;
    // Counts down so that a deletion shifts only items already visited. Counting up, deleting item
    // 2 would move item 3 into its place and the loop would step past it.
    for (int i = b.IndexItems.Count() - 1; i >= 0; --i) {
        if (b.IndexItems.GetItem(i)->INDEXID == dropped) {
            b.IndexItems.DeleteAndFree(i);
        }
    }
    b.Indexes.DeleteById(dropped);
    build.AlterKey(EntityNamed(b, "category"), "ak_category_name", {&AttributeNamed(b, "category", "name")});
    for (TRelace* r : b.Relations.Items()) {
        if (r->PARENTENTITYID == EntityNamed(b, "category").ID && r->CHILDENTITYID == product.ID) {
            r->PARENTDELETEINTEGRITY = 3;
        }
    }
    for (TTrigger* t : b.Triggers.Items()) {
        std::string text = JoinLines(t->SOURCE);
        if (t->TYPE == TTrigger::kView) {
            // The view follows the renamed column but keeps customer_name as its output name, and
            // also reads the status column added above. The searched text must match the order
            // model's source exactly, or the view stays unchanged.
            text = ReplaceTextAll(text, "c.name AS customer_name", "c.full_name AS customer_name, o.status");
        } else if (t->TYPE == TTrigger::kTrigger) {
            text = ReplaceTextAll(text, "'trigger'", "'trigger 2'");
        }
        t->SOURCE = SplitLines(text);
    }
    TEntita& order = EntityNamed(b, "customer_order");
    TEntita& shipment = build.Entity("shipment");
    shipment.PKCONSTRAINT = "pk_%tablename%";
    build.Key(shipment, "shipment_id", TypeByPhysicalName(b, types.integer)).NOTNULL = true;
    TRelace& shipped = build.Relation(order, shipment, TRelace::kNonIdentifying);
    shipped.PARENTUPDATEINTEGRITY = 2;
    shipped.PARENTDELETEINTEGRITY = 2;
    CheckAllAttributes(b);
    DeleteEntity(b, EntityNamed(b, "audit_entry").ID);
    // Only these two targets look up the amount domain, whose result is dereferenced without a
    // test.
    if (b.DATABASEID == kPostgres || b.DATABASEID == kFirebird) {
        b.DictTypes.FindByName("amount")->CHECK = "%value% >= 0 AND %value% < 1000000";
    }
}

std::unique_ptr<TProjekt> ReadBack(TProjekt& model) {
    ByteWriter writer;
    WriteToStream(model, writer);
    // The copy is made on the same program object as the source, so both sides share one set of
    // definitions.
    auto copy = std::make_unique<TProjekt>(model.Global());
    LoadFromMemory(*copy, writer.TakeBytes());
    return copy;
}

AlterRun::AlterRun(TProjekt& oldSide, TProjekt& newSide) : oldModel(oldSide), newModel(newSide) {
    // The context keeps addresses of this object's own members, so an AlterRun has to stay where
    // it was constructed.
    context.ui = &ui;
    context.dates = &dates;
    context.definitions = &newModel.Global().Definitions();
    changes.NewModel = &newModel;
    changes.OldModel = &oldModel;
    changes.CompareMode = TProjZmeny::kByGuid;
}

std::string AlterRun::Run(const std::function<bool(const std::string& table)>& tick) {
    const std::filesystem::path file = File();
    // Removes the output of an earlier run, so that the existence test at the end speaks for this
    // run alone.
    std::filesystem::remove(file);
    newModel.VARIABLES.EnsureParsed();
    // One of two routes supplies the path. With chooseFile the variable is empty and the dialog
    // answers the file; otherwise the variable names it and the dialog would answer an empty path,
    // as if cancelled.
    newModel.VARIABLES.SetString("AlterScriptFile", chooseFile ? std::string() : file.string());
    ui.chosen = chooseFile ? file : std::filesystem::path();
    // Fills changes.Entities, so it has to run before the ticking loop.
    changes.CompareProjects();
    for (int i = 0; i < changes.Entities.Count(); ++i) {
        TProjZmenaPredek& item = *changes.Entities.GetItem(i);
        // A dropped entity has no new side, so its old one gives the name. A renamed one is
        // offered under its new table name: category reaches tick as "product_category".
        const TEntita* entity = item.New<TEntita>() != nullptr ? item.New<TEntita>() : item.Old<TEntita>();
        // An empty tick selects every entity; testing it first also avoids calling an empty
        // std::function, which would throw.
        item.Selected = !tick || tick(entity->TABLENAME);
    }
    TConsole console(dates, [] {});
    console.OnWriteln = [this](TConsole&, const std::string& text) { log.push_back(text); };
    AlterScriptRun run{changes, oldModel, newModel, console, {}, {}};
    run.onScriptError = [this](TScriptEngine&, const std::string& source, const std::string& description, int32_t line,
                               int32_t column) {
        errors.push_back(ScriptErrorText(source, description, line, column));
    };
    RunAlterScript(context, run);
    return std::filesystem::exists(file) ? ReadFile(file) : std::string();
}

}  // namespace zentaro::testing
