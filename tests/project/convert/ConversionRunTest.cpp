#include <gtest/gtest.h>

#include <algorithm>

#include "model/objects/TUserPermiss.h"
#include "project/convert/ConversionFixture.h"
#include "project/convert/ConversionRun.h"
#include "project/global/TListModels.h"

// The whole conversion run: a new model beside the untouched source.
namespace zentaro::testing {
namespace {

struct RunFixture : ConversionFixture {
    RunFixture() {
        Capable({"lIndexStandSupp", "lDRISupp", "lDriParDelCascade"});
        TEntita& customer = build.Entity("Customer");
        customer.STORAGE = {"TABLESPACE big"};
        customer.USERTRIGGER = {"-- audit"};
        TEntita& order = build.Entity("Order");
        TAtribut& id = build.Key(customer, "Id", kCounterType);
        places = &build.Relation(customer, order);
        places->PARENTDELETEINTEGRITY = 3;
        build.ForeignKey(order, id, *places);
        build.Index(customer, "ix", {&id}).STORAGE = {"PCTFREE 10"};
        build.Template("Header", "-- header");
        for (const uint8_t kind : {TTrigger::kTrigger, TTrigger::kProcedure, TTrigger::kView}) {
            TTrigger& code = build.Trigger(customer, "code", "begin end");
            code.TYPE = kind;
            TUserPermiss& grant = *model.UserPermiss.AddNew();
            grant.OBJECTTYPE = CodeObjectPermissionFor(kind);
            grant.OBJECTID = code.ID;
        }
        build.UserEditor("Owner", UserEditLevel::Entity, TUserEdit::kText, "nobody");
        model.SetModified(false);
    }

    static uint8_t CodeObjectPermissionFor(uint8_t kind) {
        return kind == TTrigger::kProcedure ? TUserPermiss::kObjectProcedure
               : kind == TTrigger::kView    ? TUserPermiss::kObjectView
                                            : TUserPermiss::kObjectTrigger;
    }

    TRelace* places = nullptr;
};

TEST(ConversionRun, MakesAConvertedModelAndLeavesTheSourceAlone) {
    RunFixture f;
    const Guid sourceGuid = f.model.ModelGuid;

    const std::unique_ptr<TProjekt> converted = ConvertModel(f.model, f.target, ConversionParts{});

    EXPECT_EQ(f.global.openModels.Count(), 2);
    EXPECT_EQ(f.global.openModels.GetItem(1), converted.get());
    EXPECT_EQ(converted->DATABASEID, kOtherDatabaseId);
    EXPECT_EQ(converted->TypeSet(), &f.target);
    EXPECT_TRUE(converted->IsModified());
    EXPECT_NE(converted->ModelGuid, sourceGuid);
    EXPECT_EQ(converted->MessageLines,
              (StringList{"Converting dictionary", "Converting attributes", "Converting entities",
                          "Trigger \"code\" is kept as written for Test SQL: check its SQL for Other SQL",
                          "Procedure \"code\" is kept as written for Test SQL: check its SQL for Other SQL",
                          "View \"code\" is kept as written for Test SQL: check its SQL for Other SQL"}));
    EXPECT_EQ(converted->Attributes.GetItem(0)->DATATYPEID, kVarchar2);
    EXPECT_EQ(converted->DEFAULTPHRELNAME, "fk_%relname%");
    EXPECT_TRUE(converted->Integrity.LDRIPARDELCASCADE);
    // Model templates and both dictionaries travel with the copy.
    EXPECT_EQ(converted->ModelTemplates.Count(), 1);
    EXPECT_EQ(converted->Triggers.Count(), 3);
    EXPECT_EQ(converted->Entities.GetItem(0)->UserVariables().GetString("Owner"), "nobody");
    // New objects continue above the copies' IDs.
    EXPECT_EQ(converted->Entities.AddNew()->ID, 3);

    EXPECT_EQ(f.model.DATABASEID, kTestDatabaseId);
    EXPECT_EQ(f.model.ModelGuid, sourceGuid);
    EXPECT_EQ(f.model.Attributes.GetItem(0)->DATATYPEID, kCounterType);
    EXPECT_TRUE(f.model.MessageLines.empty());
    EXPECT_FALSE(f.model.IsModified());
}

TEST(ConversionRun, TheTargetsUserFieldWithABlankInItsNameDoesNotStopTheConversion) {
    RunFixture f;
    TUserEdit& editor = *f.target.UserEdits.AddNew();
    editor.NAME = "Review status";
    editor.LEVEL = static_cast<uint8_t>(UserEditLevel::Entity);
    editor.DEFAULT = "first\nsecond";

    const std::unique_ptr<TProjekt> converted = ConvertModel(f.model, f.target, ConversionParts{});

    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->Entities.GetItem(0)->UserVariables().GetString("Review_status"), "first second");
    EXPECT_EQ(converted->Entities.GetItem(0)->UserVariables().GetString("Owner"), "nobody");
}

TEST(ConversionRun, PartsNotKeptAreLeftBehindWithTheirPermissions) {
    RunFixture f;
    ConversionParts keep;
    keep.Triggers = keep.Indexes = keep.ReferentialIntegrity = keep.EntitiesStorage = keep.StoredProcedures =
        keep.UserDefinedTriggers = keep.Views = false;

    const std::unique_ptr<TProjekt> converted = ConvertModel(f.model, f.target, keep);

    const TEntita& customer = *converted->Entities.GetItem(0);
    EXPECT_TRUE(customer.USERTRIGGER.empty());
    EXPECT_TRUE(customer.STORAGE.empty());
    EXPECT_EQ(converted->Indexes.Count() + converted->IndexItems.Count(), 0);
    EXPECT_EQ(converted->Relations.GetItem(0)->PARENTDELETEINTEGRITY, 0);
    EXPECT_EQ(converted->Triggers.Count(), 0);
    EXPECT_EQ(converted->UserPermiss.Count(), 0);
    EXPECT_EQ(f.model.UserPermiss.Count(), 3);
}

TEST(ConversionRun, EachCodeObjectKindIsLeftBehindAlone) {
    RunFixture f;
    ConversionParts keep;
    keep.Views = false;
    keep.IndexesStorage = false;

    const std::unique_ptr<TProjekt> converted = ConvertModel(f.model, f.target, keep);

    ASSERT_EQ(converted->Triggers.Count(), 2);
    EXPECT_EQ(converted->Triggers.GetItem(1)->TYPE, TTrigger::kProcedure);
    EXPECT_EQ(converted->MessageLines.back(),
              "Procedure \"code\" is kept as written for Test SQL: check its SQL for Other SQL");
    ASSERT_EQ(converted->UserPermiss.Count(), 2);
    EXPECT_NE(converted->UserPermiss.GetItem(1)->OBJECTTYPE, TUserPermiss::kObjectView);
    EXPECT_TRUE(converted->Indexes.GetItem(0)->STORAGE.empty());
    EXPECT_EQ(converted->Entities.GetItem(0)->STORAGE, (StringList{"TABLESPACE big"}));
}

// A default that calls a sequence is SQL of the source database: the log names each column that
// keeps one, as written (another database reads it as a string or refuses it).
TEST(ConversionRun, EachColumnKeepingASequenceCallAsItsDefaultIsNamed) {
    struct Case {
        const char* text;
        bool named;
    };
    const Case cases[] = {
        {"nextval('seq_invoice'::regclass)", true},
        {"  NEXTVAL ('\"Seq\"')", true},
        {"(nextval('s'))", true},
        {"'nextval(x)'", false},
        {"next_value", false},
        {"0", false},
    };
    for (const bool defaultsKept : {true, false}) {
        RunFixture f;
        if (defaultsKept) {
            f.Capable({"lAtrDefaultSupp"});
        }
        TEntita& invoice = f.build.Entity("Invoice");
        invoice.TABLENAME = "invoice";
        for (const Case& c : cases) {
            TAtribut& column = f.build.Attribute(invoice, "c");
            column.COLNAME = Format("c%d", column.ID);
            column.DEFAULT = c.text;
        }

        const std::unique_ptr<TProjekt> converted = ConvertModel(f.model, f.target, ConversionParts{});

        StringList named;
        for (const std::string& line : converted->MessageLines) {
            if (line.rfind("Column ", 0) == 0) {
                named.push_back(line);
            }
        }
        StringList expected;
        for (const TAtribut* column : converted->Attributes.Items()) {
            const auto c = std::find_if(std::begin(cases), std::end(cases),
                                        [column](const Case& k) { return column->DEFAULT == k.text; });
            if (defaultsKept && c != std::end(cases) && c->named) {
                expected.push_back(
                    Format("Column \"invoice\".\"%s\" keeps the default %s written for Test SQL: "
                           "check it for Other SQL",
                           column->COLNAME.c_str(), c->text));
            }
        }
        EXPECT_EQ(named.size(), defaultsKept ? 3u : 0u);
        EXPECT_EQ(named, expected);
        EXPECT_EQ(KeepsSequenceDefaults(*converted), defaultsKept);
        // The column lines come before those of the code objects.
        EXPECT_EQ(converted->MessageLines.back(),
                  "View \"code\" is kept as written for Test SQL: check its SQL for Other SQL");
    }
}

TEST(ConversionRun, ASourceWithoutItsDefinitionMakesNoModel) {
    RunFixture f;
    f.model.DATABASEID = 4321;
    EXPECT_ANY_THROW(ConvertModel(f.model, f.target, ConversionParts{}));
    EXPECT_EQ(f.global.openModels.Count(), 1);
}

}  // namespace
}  // namespace zentaro::testing
