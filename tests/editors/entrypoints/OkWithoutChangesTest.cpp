/*
 * Opens object editors one after another, presses OK without changing anything, and checks that
 * the model is neither marked as modified nor saved differently. Each entry of the case table
 * names a starting model, an action that opens a dialog and, for nested editors, a step to run
 * inside that dialog before its OK. For each entry the test opens a fresh model, takes its
 * serialized bytes, runs the action through OkOn and serializes again. The modified mark is
 * cleared at the end of Open, so whatever the setup changed does not count.
 */
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "diagram/shapes/tgraph_dataflow.h"
#include "diagram/shapes/tgraph_freetext.h"
#include "diagram/shapes/tgraph_razitko.h"
#include "diagram/shapes/tgraph_relace.h"
#include "diagram/shapes/tgraph_shape_dfd.h"
#include "editors/SampleDesignTest.h"
#include "model/stream/ByteWriter.h"
#include "project/modelfile/ModelFile.h"
#include "shell/explorer/ExplorerTable.h"
#include "shell/explorer/Tf_tree.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

// Goes to SetDatabase; the type constants that follow are used as column types in the model built
// for it.
constexpr int32_t kSqlite = 4000;
constexpr int32_t kSqliteInteger = 3;
constexpr int32_t kSqliteText = 11;
constexpr int32_t kSqliteCounter = 16;  // INTEGER AUTOINCREMENT, whose foreign keys are BIGINT

// The sample model, on its main view or on its submodel "Orders", or the SQLite model.
enum class Fixture { Sample, SampleOrders, Sqlite };

// OK pressed without a change in each object editor, as the user opens it: the model stays
// unmarked and saves to the same bytes. The SQLite model is a parent with a counter key and a
// child whose foreign-key column is INTEGER and its last, as reverse engineering reads them, and
// user-defined fields that its objects hold no value of.
class OkWithoutChanges : public SampleDesignTest {
public:
    using Action = std::function<void(OkWithoutChanges&)>;
    using SampleDesignTest::Model;

    // Leaves window and design set and the model unmarked. The sample is adjusted in memory after
    // opening, while the SQLite model is built apart, saved and read back through the main window.
    void Open(Fixture fixture) {
        if (fixture != Fixture::Sqlite) {
            OpenSample();
            TProjekt& model = Model();
            // A dictionary type in use, for the dictionary's dialogs.
            TDict_item& money = ModelBuilder(model).DictType("Money", model.GetDefaultTypeId(), 12);
            TAtribut& price = *model.Attributes.FindByName("Price");
            // The column's own type is cleared and the dictionary type set in its place, so Price
            // is the attribute that uses "Money".
            price.DATATYPEID = 0;
            price.DICTTYPEID = money.ID;
        } else {
            const std::filesystem::path file = root / "shop.dmx";
            // The built model is a temporary that is gone after this statement; the test works on
            // the one read from the file.
            SaveToXmlFile(*SqliteShop(), file);
            window = std::make_unique<Tf_mdimain>(*global, Tf_mdimain::Options{});
            // A cast to a reference throws when the opened window is of another kind, so design is
            // never left null by the cast.
            design = &dynamic_cast<DesignWindow&>(*window->OpenFile(file.string()));
            window->resize(1200, 800);
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
        if (fixture == Fixture::SampleOrders) {
            design->Document().ShowSubmodel(Model().Submodels.FindByName("Orders")->ID);
        }
        // The diagram is built anew after the changes above, because later steps look up shapes in
        // it.
        design->RebuildDiagram();
        // Has to come last, so that nothing done in the setup is mistaken for a change made by OK.
        Model().SetModified(false);
    }
    // The caller owns the result. The database is set before its defaults are applied, and the
    // main submodel is created before the shapes are placed on it.
    std::unique_ptr<TProjekt> SqliteShop() {
        auto model = std::make_unique<TProjekt>(*global);
        model->SetDatabase(kSqlite);
        model->ApplyDatabaseDefaults();
        model->CreateMainSubmodel();
        ModelBuilder build(*model);
        // User-defined fields with defaults, which the objects do not hold yet.
        for (const UserEditLevel level :
             {UserEditLevel::Model, UserEditLevel::Entity, UserEditLevel::Attribute, UserEditLevel::Relationship}) {
            // The defaults differ from an empty value, so an editor that wrote them into an object
            // on OK would change the saved bytes.
            build.UserEditor("Owner", level, TUserEdit::kText, "dba");
            build.UserEditor("Audited", level, TUserEdit::kLogical, "1");
        }
        TEntita& parent = build.Entity("parent");
        TAtribut& id = build.Key(parent, "id", kSqliteCounter);
        id.NOTNULL = true;
        build.Attribute(parent, "name", kSqliteText).NOTNULL = true;
        TEntita& child = build.Entity("child");
        build.Key(child, "cid", kSqliteInteger).NOTNULL = true;
        build.Attribute(child, "label", kSqliteText);
        TRelace& owns = build.Relation(parent, child, TRelace::kNonIdentifying);
        TAtribut& parentId = build.ForeignKey(child, id, owns);
        // Differs on purpose from the BIGINT that a counter's foreign keys get: an editor that
        // derived the type again from the parent key would replace 3 and fail the byte comparison.
        parentId.DATATYPEID = kSqliteInteger;
        parentId.ROLENAME = "parent_id";
        parentId.COLNAME = "parent_id";
        parentId.NOTNULL = true;
        TSubmodel& main = *model->Submodels.GetItem(0);
        build.Place(main, parent, {40, 40});
        build.Place(main, child, {400, 40});
        build.Place(main, owns);
        return model;
    }
    // Serializes to memory. Comparing the bytes also finds a change that an editor made without
    // marking the model.
    std::vector<uint8_t> Saved() {
        ByteWriter writer;
        WriteToStream(Model(), writer);
        return writer.TakeBytes();
    }
    DesignWindow& Design() { return *design; }
    int32_t EntityId(const char* name) { return Model().Entities.FindByName(name)->ID; }

    // The dialog the action opens; its OK, after `inside` ran on it.
    void OkOn(const Action& open, const std::function<void(QWidget&)>& inside = {}) {
        bool opened = false;
        // Registered before the action runs, since the dialog is handled while the action is under
        // way. The handler keeps its own copy of inside but refers to the local opened.
        OnNextModal([&opened, inside](QWidget& dialog) {
            opened = true;
            if (inside) {
                inside(dialog);
            }
            Click(dialog, "b_ok");
        });
        open(*this);
        // Gives a dialog whose opening was posted as an event the chance to come up while opened
        // is still in scope.
        QCoreApplication::processEvents();
        EXPECT_TRUE(opened);
    }
    // OK in the nested dialog that the button of the outer one opens on the grid's row.
    static std::function<void(QWidget&)> NestedOk(const char* grid, const char* button, int row = 0) {
        // The function runs long after NestedOk has returned, so it captures by value; grid and
        // button are bare pointers and must point to text that lives on, such as literals.
        return [grid, button, row](QWidget& outer) {
            // The list may be a table or a tree. In a tree the row counts top-level items only.
            // With neither found, the button is pressed on whatever is selected.
            if (auto* table = outer.findChild<QTableWidget*>(grid)) {
                table->setCurrentCell(row, 0);
            } else if (auto* tree = outer.findChild<QTreeWidget*>(grid)) {
                tree->setCurrentItem(tree->topLevelItem(row));
            }
            // The outer dialog is already open at this point, so this handler is meant for the
            // next one, which the click below brings up.
            OnNextModal([](QWidget& inner) { Click(inner, "b_ok"); });
            Click(outer, button);
        };
    }
    void EditEntity(const char* name) { design->Controller().EditEntityById(EntityId(name)); }
    tgraph_relace& RelationShape(const char* name) {
        return *design->Controller().FindRelationshipShape(Model().Relations.FindByName(name)->ID);
    }
    // Opens the editor for the object of that name. If several rows match, the last one is
    // selected; if none does, the current row stays as it was.
    void Explore(ExplorerGrid grid, const std::string& name) {
        Tf_tree explorer(*global, Model());
        ExplorerTable& table = *explorer.Grid(grid);
        for (int row = 1; row < table.RowCount(); ++row) {
            if (table.Object(0, row) != nullptr && table.Object(0, row)->NAME == name) {
                // Object counts rows from 1, Qt's cells from 0: a match in row 3 selects Qt row 2.
                table.setCurrentCell(row - 1, 1);
            }
        }
        explorer.EditCurrentRow(grid);
    }
    template <class Shape>
    Shape* First() {
        // Shapes are searched before connectors, and the first object of the wanted class is
        // returned, or null if there is none. The cases dereference the result, so the sample has
        // to contain such a shape.
        for (const tlistbase* list : {&design->Controller().Shapes(), &design->Controller().Connectors()}) {
            for (TGraph_Base* shape : *list) {
                if (auto* found = dynamic_cast<Shape*>(shape)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    void EditDfd(const TBase* object, uint8_t kind) {
        // The diagram is switched first, because the shape is looked up in the diagram shown
        // afterwards.
        design->ChangeDiagramKind(DiagramKind::Dfd);
        design->Controller().EditDfdObject(*FindDfdShape(design->Controller(), object->ID, kind));
    }
};

using Inside = std::function<void(QWidget&)>;

struct Case {
    const char* name;
    Fixture fixture;
    OkWithoutChanges::Action open;
    // Left empty, OK is pressed as soon as the dialog is up.
    Inside inside = {};
};

// The lambdas take auto&, so the type of t is dependent, and calls to First need the template
// keyword. Nested cases edit row 0 unless they pass another, so Order needs an attribute, Customer
// an index and Product an alternate key.
const Case kCases[] = {
    {"the entity editor of a parent", Fixture::Sqlite, [](auto& t) { t.EditEntity("parent"); }},
    {"the entity editor of a child", Fixture::Sqlite, [](auto& t) { t.EditEntity("child"); }},
    {"the entity editor", Fixture::Sample, [](auto& t) { t.EditEntity("Order"); }},
    {"the attribute editor inside the entity editor", Fixture::Sample, [](auto& t) { t.EditEntity("Order"); },
     OkWithoutChanges::NestedOk("g_atrib", "b_atredit")},
    {"the index editor inside the entity editor", Fixture::Sample, [](auto& t) { t.EditEntity("Customer"); },
     OkWithoutChanges::NestedOk("g_index", "b_indexedit")},
    {"the alternate-key editor inside the entity editor", Fixture::Sample, [](auto& t) { t.EditEntity("Product"); },
     OkWithoutChanges::NestedOk("g_altkeys", "b_keyedit")},
    {"the relationship editor", Fixture::Sqlite,
     [](auto& t) { t.Design().Controller().EditRelationship(t.RelationShape("Relationship1")); }},
    {"the relationship's key mapping", Fixture::Sqlite,
     [](auto& t) { t.Design().Controller().EditRelationshipKeys(t.RelationShape("Relationship1")); }},
    {"the entity editor from the explorer", Fixture::Sqlite,
     [](auto& t) { t.Explore(ExplorerGrid::Entities, "parent"); }},
    {"the attribute editor from the explorer", Fixture::Sqlite,
     [](auto& t) { t.Explore(ExplorerGrid::Attributes, "id"); }},
    {"the relationship editor from the explorer", Fixture::Sqlite,
     [](auto& t) { t.Explore(ExplorerGrid::Relations, "Relationship1"); }},
    {"the dictionary item editor from the explorer", Fixture::Sample,
     [](auto& t) { t.Explore(ExplorerGrid::Dictionary, "Money"); }},
    {"the dictionary", Fixture::Sample, [](auto& t) { t.Design().Run(DesignAction::ShowDictionary); }},
    {"the dictionary item editor inside the dictionary", Fixture::Sample,
     [](auto& t) { t.Design().Run(DesignAction::ShowDictionary); }, OkWithoutChanges::NestedOk("Grid1", "b_edit")},
    {"the note editor", Fixture::Sample,
     [](auto& t) { t.Design().Controller().EditNote(*t.template First<tgraph_freetext>()); }},
    {"the model properties", Fixture::Sample,
     [](auto& t) { t.Design().Controller().EditStamp(*t.template First<tgraph_razitko>()); }},
    {"the model properties with user-defined fields", Fixture::Sqlite,
     [](auto& t) { t.Design().Run(DesignAction::EditModelProperties); }},
    {"the process editor", Fixture::Sample,
     [](auto& t) { t.EditDfd(t.Model().Processes.FindByName("Ship goods"), TDataFlow::kEndProcess); }},
    {"the data-store editor", Fixture::Sample,
     [](auto& t) { t.EditDfd(t.Model().DataStores.GetItem(0), TDataFlow::kEndDataStore); }},
    {"the terminator editor", Fixture::Sample,
     [](auto& t) { t.EditDfd(t.Model().Terminators.GetItem(0), TDataFlow::kEndTerminator); }},
    {"the data-flow editor", Fixture::Sample,
     [](auto& t) {
         // The flow is found by its shape class and not by an object's ID, so the switch that
         // EditDfd makes is done here.
         t.Design().ChangeDiagramKind(DiagramKind::Dfd);
         t.Design().Controller().EditDataFlow(*t.template First<tgraph_dataflow>());
     }},
    {"the submodel list", Fixture::Sample, [](auto& t) { t.Design().Run(DesignAction::ShowSubmodels); }},
    {"the submodel editor inside the submodel list", Fixture::Sample,
     [](auto& t) { t.Design().Run(DesignAction::ShowSubmodels); },
     OkWithoutChanges::NestedOk("g_submodely", "b_edit", 1)},
    {"the submodel editor", Fixture::SampleOrders, [](auto& t) { t.Design().Document().EditSubmodel(); }},
    {"the visible relationships of a submodel", Fixture::SampleOrders,
     [](auto& t) { t.Design().Document().EditVisibleRelationships(); }},
    {"the entity order", Fixture::Sample, [](auto& t) { t.Design().Run(DesignAction::ShowEntityOrder); }},
    {"the users", Fixture::Sample, [](auto& t) { t.Design().Run(DesignAction::ShowUsers); }},
    {"the user roles", Fixture::Sample, [](auto& t) { t.Design().Run(DesignAction::ShowUserRoles); }},
};

TEST_F(OkWithoutChanges, LeavesTheModelUnmarkedAndItsBytesAsTheyWere) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Reopened for each case, so that one editor's effects cannot reach the next.
        Open(c.fixture);
        const std::vector<uint8_t> before = Saved();
        OkOn(c.open, c.inside);
        EXPECT_FALSE(Model().IsModified());
        // A mismatch is reported as a plain false; EXPECT_EQ would print the contents of both
        // vectors.
        EXPECT_TRUE(Saved() == before);
        Model().SetModified(false);
        // design points to a window opened in this one, so it is reset together with it and set
        // again by the next Open.
        window.reset();
        design = nullptr;
    }
}

}  // namespace
}  // namespace zentaro::testing
