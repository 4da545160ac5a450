/*
 * Runs ConvertModel from a source model to a second database and compares the returned model with
 * the source. RunFixture fills the source with something for each part a conversion can keep or
 * drop: storage, triggers, an index, referential integrity, code objects and their permissions.
 * The tests then vary the ConversionParts, the target's user fields or the column defaults. The
 * result is checked through its objects and its MessageLines, and several tests also check that
 * the source stays as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/objects/TUserPermiss.h"
#include "project/convert/ConversionFixture.h"
#include "project/convert/ConversionRun.h"
#include "project/global/TListModels.h"

// The whole conversion run: a new model beside the untouched source.
namespace zentaro::testing {
namespace {

// Builds Customer and Order with a relation between them, on top of the type and name rules of
// ConversionFixture. The target gets the index and referential integrity capabilities here, so
// anything missing from a result was dropped by the ConversionParts and not because the target
// lacks support.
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
        // One code object of each kind, each with a permission tied to it by OBJECTTYPE and
        // OBJECTID. A test can thus see whether a permission leaves together with its object.
        for (const uint8_t kind : {TTrigger::kTrigger, TTrigger::kProcedure, TTrigger::kView}) {
            TTrigger& code = build.Trigger(customer, "code", "begin end");
            code.TYPE = kind;
            TUserPermiss& grant = *model.UserPermiss.AddNew();
            grant.OBJECTTYPE = CodeObjectPermissionFor(kind);
            grant.OBJECTID = code.ID;
        }
        build.UserEditor("Owner", UserEditLevel::Entity, TUserEdit::kText, "nobody");
        // Cleared after building, so that IsModified on the source later tells whether the
        // conversion itself touched it.
        model.SetModified(false);
    }

    // Gives the permission's object type for a code object's kind; a kind other than procedure or
    // view counts as a trigger.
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

    // The new model is entered in the open models behind the source, while the caller holds it
    // through the returned pointer.
    EXPECT_EQ(f.global.openModels.Count(), 2);
    EXPECT_EQ(f.global.openModels.GetItem(1), converted.get());
    EXPECT_EQ(converted->DATABASEID, kOtherDatabaseId);
    EXPECT_EQ(converted->TypeSet(), &f.target);
    EXPECT_TRUE(converted->IsModified());
    EXPECT_NE(converted->ModelGuid, sourceGuid);
    // The three step lines come first, then one line for each code object, in the order they were
    // added. Their SQL is not translated, so the log asks the user to check it.
    EXPECT_EQ(converted->MessageLines,
              (StringList{"Converting dictionary", "Converting attributes", "Converting entities",
                          "Trigger \"code\" is kept as written for Test SQL: check its SQL for Other SQL",
                          "Procedure \"code\" is kept as written for Test SQL: check its SQL for Other SQL",
                          "View \"code\" is kept as written for Test SQL: check its SQL for Other SQL"}));
    // The Counter type's rule "NOPE" matches no target type, so the key column falls back to the
    // target's default type.
    EXPECT_EQ(converted->Attributes.GetItem(0)->DATATYPEID, kVarchar2);
    EXPECT_EQ(converted->DEFAULTPHRELNAME, "fk_%relname%");
    EXPECT_TRUE(converted->Integrity.LDRIPARDELCASCADE);
    // Model templates and both dictionaries travel with the copy.
    EXPECT_EQ(converted->ModelTemplates.Count(), 1);
    EXPECT_EQ(converted->Triggers.Count(), 3);
    EXPECT_EQ(converted->Entities.GetItem(0)->UserVariables().GetString("Owner"), "nobody");
    // New objects continue above the copies' IDs.
    EXPECT_EQ(converted->Entities.AddNew()->ID, 3);

    // The conversion works on a copy: the source keeps its database, GUID and types, gets no
    // messages and is not marked as modified.
    EXPECT_EQ(f.model.DATABASEID, kTestDatabaseId);
    EXPECT_EQ(f.model.ModelGuid, sourceGuid);
    EXPECT_EQ(f.model.Attributes.GetItem(0)->DATATYPEID, kCounterType);
    EXPECT_TRUE(f.model.MessageLines.empty());
    EXPECT_FALSE(f.model.IsModified());
}

TEST(ConversionRun, TheTargetsUserFieldWithABlankInItsNameDoesNotStopTheConversion) {
    RunFixture f;
    // This field belongs to the target's definition, not to the source model. Its name becomes the
    // variable "Review_status", and the line break in its default becomes a blank.
    TUserEdit& editor = *f.target.UserEdits.AddNew();
    editor.NAME = "Review status";
    editor.LEVEL = static_cast<uint8_t>(UserEditLevel::Entity);
    editor.DEFAULT = "first\nsecond";

    const std::unique_ptr<TProjekt> converted = ConvertModel(f.model, f.target, ConversionParts{});

    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->Entities.GetItem(0)->UserVariables().GetString("Review_status"), "first second");
    // The source's own field is kept beside the one the target adds.
    EXPECT_EQ(converted->Entities.GetItem(0)->UserVariables().GetString("Owner"), "nobody");
}

TEST(ConversionRun, PartsNotKeptAreLeftBehindWithTheirPermissions) {
    RunFixture f;
    ConversionParts keep;
    // A new ConversionParts keeps these parts, so each one to be dropped has to be switched off.
    keep.Triggers = keep.Indexes = keep.ReferentialIntegrity = keep.EntitiesStorage = keep.StoredProcedures =
        keep.UserDefinedTriggers = keep.Views = false;

    const std::unique_ptr<TProjekt> converted = ConvertModel(f.model, f.target, keep);

    const TEntita& customer = *converted->Entities.GetItem(0);
    EXPECT_TRUE(customer.USERTRIGGER.empty());
    EXPECT_TRUE(customer.STORAGE.empty());
    EXPECT_EQ(converted->Indexes.Count() + converted->IndexItems.Count(), 0);
    // The relation itself survives; only its integrity action is reset to 0.
    EXPECT_EQ(converted->Relations.GetItem(0)->PARENTDELETEINTEGRITY, 0);
    EXPECT_EQ(converted->Triggers.Count(), 0);
    // All three code objects are gone, and a permission left behind would refer to an OBJECTID
    // that no longer exists. The source still has its three.
    EXPECT_EQ(converted->UserPermiss.Count(), 0);
    EXPECT_EQ(f.model.UserPermiss.Count(), 3);
}

TEST(ConversionRun, EachCodeObjectKindIsLeftBehindAlone) {
    RunFixture f;
    ConversionParts keep;
    keep.Views = false;
    keep.IndexesStorage = false;

    const std::unique_ptr<TProjekt> converted = ConvertModel(f.model, f.target, keep);

    // Dropping views leaves the trigger and the procedure in their old order, so position 1 is the
    // procedure. The view's log line goes too, which makes the procedure's line the last.
    ASSERT_EQ(converted->Triggers.Count(), 2);
    EXPECT_EQ(converted->Triggers.GetItem(1)->TYPE, TTrigger::kProcedure);
    EXPECT_EQ(converted->MessageLines.back(),
              "Procedure \"code\" is kept as written for Test SQL: check its SQL for Other SQL");
    ASSERT_EQ(converted->UserPermiss.Count(), 2);
    EXPECT_NE(converted->UserPermiss.GetItem(1)->OBJECTTYPE, TUserPermiss::kObjectView);
    // IndexesStorage empties the storage text but keeps the index, and the entity's storage has a
    // flag of its own.
    EXPECT_TRUE(converted->Indexes.GetItem(0)->STORAGE.empty());
    EXPECT_EQ(converted->Entities.GetItem(0)->STORAGE, (StringList{"TABLESPACE big"}));
}

// A default that calls a function or casts is the source's SQL: the log names it, the default stays.
// A target that takes no defaults drops them, and the log names none.
TEST(ConversionRun, DefaultsWrittenInTheSourcesSqlAreNamedInTheLog) {
    struct Case {
        const char* value;
        bool named;
    };
    // A name followed by "(" is a call, even with blanks between or inside outer parentheses, and
    // "::" is a cast. Text in single or double quotes does not count, and a doubled quote does not
    // end it: 'a''b(c)' is one literal. A parenthesis after an operator or after NOT only groups,
    // and a name without one, such as next_value, is no call.
    const Case cases[] = {
        {"nextval('seq_invoice')", true}, {"nextval ('s')", true},       {"'x'::text", true},
        {"0", false},                     {"CURRENT_DATE", false},       {"'now()'", false},
        {"'a''b(c)'", false},             {"\"f(\" + 1", false},         {"gen_random_uuid()", true},
        {"(1 + 2)", false},               {"", false},                   {"  NEXTVAL ('\"Seq\"')", true},
        {"(nextval('s'))", true},         {"'nextval(x)'", false},       {"next_value", false},
        {"1 + (2)", false},               {"NOT (1 = 2)", false},
    };
    for (const bool defaultsKept : {true, false}) {
        SCOPED_TRACE(defaultsKept ? "the target takes defaults" : "the target takes none");
        // A new fixture for each pass, because Capable can only switch flags on and the second
        // pass needs a target without lAtrDefaultSupp.
        ConversionFixture f;
        if (defaultsKept) {
            f.Capable({"lAtrDefaultSupp", "lIndexStandSupp"});
        } else {
            f.Capable({"lIndexStandSupp"});
        }
        TEntita& table = f.build.Entity("T");
        StringList expected{"Converting dictionary", "Converting attributes", "Converting entities"};
        TDict_item& domain = *f.model.DictTypes.AddNew();
        domain.NAME = domain.DICTNAME = "dm";
        domain.DEFAULT = "now()";
        // The whole log is compared in order, so the domain's line must be expected ahead of those
        // for the columns.
        if (defaultsKept) {
            expected.push_back(
                "Default of domain \"dm\" is kept as written for Test SQL: check its SQL for Other SQL");
        }
        int n = 0;
        for (const Case& c : cases) {
            // The columns are named c0, c1 and so on. These names fit the target's limit of 8
            // characters and hold no invalid ones, so the COLNAME taken before the conversion is
            // also the one the log shows.
            TAtribut& column = f.build.Attribute(table, "c" + std::to_string(n++), kIntegerType);
            column.DEFAULT = c.value;
            if (c.named && defaultsKept) {
                expected.push_back("Default of column \"T." + column.COLNAME +
                                   "\" is kept as written for Test SQL: check its SQL for Other SQL");
            }
        }

        const std::unique_ptr<TProjekt> converted = ConvertModel(f.model, f.target, ConversionParts{});

        EXPECT_EQ(converted->MessageLines, expected);
        // KeepsSqlToCheck must agree with the log: true when defaults were kept, false once they
        // have been dropped.
        EXPECT_EQ(KeepsSqlToCheck(*converted), defaultsKept);
        EXPECT_EQ(converted->Attributes.GetItem(0)->DEFAULT.str(), defaultsKept ? "nextval('seq_invoice')" : "");
        EXPECT_EQ(converted->DictTypes.GetItem(0)->DEFAULT, defaultsKept ? "now()" : "");
    }
}

TEST(ConversionRun, ASourceWithoutItsDefinitionMakesNoModel) {
    RunFixture f;
    f.model.DATABASEID = 4321;
    // No definition has the ID 4321. The failure must leave no half-made model among the open
    // ones, so the count stays at 1.
    EXPECT_ANY_THROW(ConvertModel(f.model, f.target, ConversionParts{}));
    EXPECT_EQ(f.global.openModels.Count(), 1);
}

}  // namespace
}  // namespace zentaro::testing
