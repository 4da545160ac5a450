#include "reveng/ui/MainWindowSchemaHost.h"

#include <QFileDialog>
#include <QTimer>
#include <string>

#include "project/projekt/TProjekt.h"
#include "reveng/schema/TSchema.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/DispatchCalls.h"
#include "support/project/SampleModel.h"

namespace zentaro::testing {
namespace {

// A schema of PostgreSQL tables A, B and C, B referring to A, run through the main window.
class MainWindowSchemaHostTest : public MainWindowFixture {
protected:
    MainWindowSchemaHostTest() {
        main.show();
        schema.DatabaseId = kSampleDatabaseId;
        const int32_t integer = schema.GetDataTypeIdByName("integer");
        for (const char* name : {"A", "B", "C"}) {
            Record<TSchemaTables>(SchemaList::Tables, name).Selected = true;
            auto& column = Record<TSchemaColumns>(SchemaList::Columns, name);
            column.ColumnName = "ID";
            column.DataType = integer;
            Record<TSchemaPrimaryKeys>(SchemaList::PrimaryKeys, name).ColumnName = "ID";
        }
        auto& fk = dynamic_cast<TSchemaForeignKeys&>(schema.AddRecord(SchemaList::ForeignKeys));
        fk.FkName = "fk_b_a";
        fk.PkTableName = "A";
        fk.PkColumnName = "ID";
        fk.FkTableName = "B";
        fk.FkColumnName = "ID";
    }

    template <class R>
    R& Record(SchemaList list, const std::string& table) {
        auto& record = dynamic_cast<R&>(schema.AddRecord(list));
        record.TableName = table;
        return record;
    }
    Point Position(const TProjekt& model, const std::string& table) const {
        for (const TEntita* entity : model.Entities.Items()) {
            if (entity->TABLENAME == table) {
                return entity->POSITION;
            }
        }
        return {-1, -1};
    }

    Tf_mdimain main{*global, Tf_mdimain::Options{{}, false}};
    MainWindowSchemaHost host{main};
    TSchema schema{*global, &host};
};

TEST_F(MainWindowSchemaHostTest, EachRunOpensItsModelInTheActiveWindowLaidOutWhenAsked) {
    global->Settings.ModelFont = Font{"Tahoma", 9};
    ASSERT_TRUE(CallProcedure(schema, "Run", {}).Succeeded());
    ASSERT_EQ(main.DesignWindows().size(), 1u);
    TProjekt& laidOut = main.ActiveDesign()->Project();
    EXPECT_EQ(schema.Model(), &laidOut);
    EXPECT_EQ(laidOut.FONT.name, "Tahoma");
    EXPECT_EQ(laidOut.DEFAULTPHRELNAME, "fk_%childtablename%_%parenttablename%");
    // A and B joined in a group, C alone below it.
    EXPECT_EQ(Position(laidOut, "A"), (Point{150, 110}));
    EXPECT_EQ(Position(laidOut, "C").y, 330);
    EXPECT_TRUE(laidOut.IsModified());

    schema.AutoLayout = false;
    ASSERT_TRUE(CallProcedure(schema, "Run", {}).Succeeded());
    ASSERT_EQ(main.DesignWindows().size(), 2u);
    TProjekt& stepped = main.ActiveDesign()->Project();
    EXPECT_EQ(schema.Model(), &stepped);
    EXPECT_EQ(Position(stepped, "A"), (Point{70, 10}));
    EXPECT_EQ(Position(stepped, "C"), (Point{210, 30}));
    EXPECT_EQ(global->OpenModels().Count(), 2);
}

TEST_F(MainWindowSchemaHostTest, AFatalErrorSavesTheDumpWhereTheSaveDialogSays) {
    Record<TSchemaColumns>(SchemaList::Columns, "C").ColumnName = "Untyped";
    prompt.answers = {PromptAnswer::Yes};
    const std::filesystem::path dump = root / "dump.xml";
    QStringList filters;
    QString suffix;
    QString offered;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        offered = dialog->selectedFiles().value(0);
        dialog->selectFile(QString::fromStdString(dump.string()));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ASSERT_TRUE(CallProcedure(schema, "Run", {}).Succeeded());
    EXPECT_EQ(filters, QStringList{"XML files (*.xml)"});
    EXPECT_EQ(suffix, "xml");
    EXPECT_TRUE(offered.endsWith("/error.xml")) << offered.toStdString();
    EXPECT_TRUE(std::filesystem::exists(dump));
    EXPECT_TRUE(main.DesignWindows().empty());
    EXPECT_EQ(schema.Model(), nullptr);
    EXPECT_EQ(global->OpenModels().Count(), 0);
}

}  // namespace
}  // namespace zentaro::testing
