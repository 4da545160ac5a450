#include <gtest/gtest.h>

#include "generator/macros/MacroFixture.h"
#include "project/definitions/ttyp_sady.h"

namespace zentaro::testing {
namespace {

TEST(MacroDispatcherTest, WrongCallsAreNamedInTheirMessages) {
    const std::pair<std::string, std::string> cases[] = {
        {"@FORCOL('a', 'b', 'c', 'd')", "error Model templates.Macro FORCOL has 4 parameters, should have 5"},
        {"@forcol('a')", "error Model templates.Macro FORCOL has 1 parameters, should have 5"},
        {"@FORTEXTOBJECT(1, 'a', 'b', 'c', 'd')",
         "error Model templates.Macro FORTEXTOBJECT has 5 parameters, should have 6"},
        {"@SETFLAG(1)", "error Model templates.Macro SETFLAG has 1 parameters, should have 2"},
        {"@SCRIPTPROC(x)",
         "error Number of arguments in macro SCRIPTPROC is 1.\r\nMinimum value of required arguments is two."},
        {"@SETFLAG(A, TRUE)", "error Flag order must be of numerical type."},
        {"@SETFLAG(11, TRUE)", "error Flag index 11 out of bounds."},
        {"@SETFLAG(0, TRUE)", "error Flag index 0 out of bounds."},
        {"@KEEPTEXT(Kept)", "error Model templates.Macro KEEPTEXT has 1 parameters, should have 2"},
        {"@KEEPTEXT(, 'a')", "error Text name  is not a variable name."},
        {"@KEEPTEXT(1st, 'a')", "error Text name 1st is not a variable name."},
        {"@KEEPTEXT(TABLE.NAME, 'a')", "error Text name TABLE.NAME is not a variable name."},
        {"@KEEPTEXT('Kept', 'a')", "error Text name 'Kept' is not a variable name."},
        {"@KEEPTEXT(TableName, 'a')", "error Text name TABLENAME is a variable of the generator."},
        {"@MACRO(Nothing)", "error Macro Nothing doesn't exist"},
        {"@NOSUCHMACRO(1)", "error Macro NOSUCHMACRO is unknown"},
        // The calculator knows the first 15 letters; the macro is only the full name.
        {"@PERMISSTABLEROL('grant')", "error Macro PERMISSTABLEROL is unknown"},
    };
    for (const auto& [line, expected] : cases) {
        MacroFixture f;
        f.p.build.Template("Caller", line);
        EXPECT_EQ(f.Line("@TEMPLATE(Caller)").substr(0, expected.size()), expected) << line;
    }
}

TEST(MacroDispatcherTest, AFailingMacroTemplateNamesItself) {
    MacroFixture f;
    f.p.build.Template("Broken", "1 +\n'A'");
    const std::string message = f.Line("@MACRO(Broken)");
    EXPECT_EQ(message.rfind("error ", 0), 0u) << message;
    EXPECT_NE(message.find("\rMakro: Broken"), std::string::npos) << message;
}

TEST(MacroDispatcherTest, TheLevelNamedIsThatOfTheTemplateRunning) {
    MacroFixture f;
    TTemplate& database = *f.p.definition.Templates.AddNew();
    database.NAME = "Columns";
    database.LEVEL = TTemplate::kDatabase;
    database.VALUE = {"@FORCOL('a', 'b', 'c', 'd')"};
    EXPECT_EQ(f.Line("@TEMPLATE(Columns)"),
              "error Database templates.Macro FORCOL has 4 parameters, should have 5\rTemplate: Database "
              "templates.Columns");
}

// A generation finds each name once (MACRO evaluates the text, TEMPLATE copies it as a line), yet a table's own
// template still wins for that table, and the next generation sees the templates as they are then.
TEST(MacroDispatcherTest, MacroTemplatesFollowTheTableAndTheModelOfEachGeneration) {
    MacroFixture f;
    f.p.build.Template("Name", "'model'");
    TTemplate& own = f.p.build.Template("name ", "'own'", f.orders->ID);
    const std::string walk = "FORTABLE('', '', MACRO(Name) + TEMPLATE(Name), ',', '')";
    EXPECT_EQ(f.generator.EvaluateToText(walk),
              "model'model'\r,own'own'\r,model'model'\r,model'model'\r,model'model'\r");

    own.VALUE = {"'changed'"};
    own.IDPARENT = f.item->ID;
    EXPECT_EQ(f.generator.EvaluateToText(walk),
              "model'model'\r,model'model'\r,changed'changed'\r,model'model'\r,model'model'\r");

    EXPECT_THROW(f.generator.EvaluateToText("MACRO(Later)"), ECalcError);
    f.p.build.Template("Later", "'later'");
    EXPECT_EQ(f.generator.EvaluateToText("MACRO(Later)"), "later");
}

TEST(MacroDispatcherTest, IffExpandsOnlyTheChosenBranchWhileIfExpandsBoth) {
    MacroFixture f;
    f.p.build.Template("Yes", "yes");
    EXPECT_EQ(f.Line("@IFF(1 = 1, TEMPLATE(Yes), TEMPLATE(Missing))"), "yes\r");
    EXPECT_EQ(f.Line("@IFF(1 = 2, TEMPLATE(Missing), TEMPLATE(Yes))"), "yes\r");
    EXPECT_EQ(f.Line("%IF(1 = 1, TEMPLATE(Yes), TEMPLATE(Missing))%").substr(0, 32),
              "error Template Missing doesn't e");
}

TEST(MacroDispatcherTest, TextMacros) {
    MacroFixture f;
    f.p.build.Template("Sum", "'a' +\n'b'");
    f.v.SetTableContext(*f.customer);
    f.v.SetColumnVariables(*f.code);
    f.v.CompleteColumnValues();
    f.v.values.CHECK = "%ColName% > 0 and %value% < 9";
    f.v.values.DEFAULTVALUE = "%TABLENAME%";
    const std::pair<std::string, std::string> cases[] = {
        {"@MACRO(Sum)", "ab"},
        {"@MACRO2('a' + 'b')", "ab"},
        {"@TEMPLATE2(%TABLENAME%)", "Customer"},
        {"@VARIABLE(DEFAULTVALUE)", "Customer"},
        {"@EVALCHECK2('x')", "x > 0 and x < 9"},
        {"@SETFLAG(3, 1 = 1)", ""},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(f.Line(line), expected) << line;
    }
    EXPECT_TRUE(f.v.UserFlags[2]);
}

// A text a template tests and then writes is made once: KEEPTEXT gives it and keeps it under a name,
// which reads as that text from then on, before a user-defined variable of the same name.
TEST(MacroDispatcherTest, AKeptTextIsReadByItsNameFromThenOn) {
    MacroFixture f;
    f.p.model.VARIABLES.SetString("Kept", "the model's");
    EXPECT_EQ(f.Line("%Kept%"), "the model's");

    f.p.build.Template("Walk", "FORTABLE('', '', IFF(TABLENAME = 'Empty', '', TABLENAME), ' ', '')");
    f.p.build.Template("Nothing", "FORTABLE('', '', '', '', '')");
    const auto lines = [](const std::string& macro) {
        return "a\n{NOT EMPTY(KEEPTEXT(kept, MACRO(" + macro + ")))}\n  %Kept%;\n{TRUE}\nb";
    };
    f.p.build.Template("Tables", lines("Walk"));
    f.p.build.Template("None", lines("Nothing"));
    EXPECT_EQ(f.Line("@TEMPLATE(Tables)"), "a\r  Customer Orders Item Invoice ;\rb\r");
    EXPECT_EQ(f.Line("%kept%|%KEPT%"), "Customer Orders Item Invoice |Customer Orders Item Invoice ");
    // An empty text is kept too; the line that would write it is left out.
    EXPECT_EQ(f.Line("@TEMPLATE(None)"), "a\rb\r");
    EXPECT_EQ(f.Line("[%Kept%]"), "[]");
    EXPECT_EQ(f.Line("@KEEPTEXT(Kept, 'x' + 'y')|%Kept%"), "xy|xy");
}

TEST(MacroDispatcherTest, PermissionMacrosAppendTheirTextOnlyWhereARecordExists) {
    MacroFixture f;
    f.v.SetTableContext(*f.customer);
    f.v.SetProcedureVariables(*f.procedure);
    f.v.SetRoleVariables(*f.role1);
    f.v.SetUserVariables(*f.user);
    EXPECT_EQ(f.Line("@PERMISSTABLEROLE('grant')"), "grant");
    EXPECT_TRUE(f.v.values.LPERMISSSELECT);
    EXPECT_FALSE(f.v.values.LPERMISSEXEC);
    EXPECT_EQ(f.Line("@PERMISSPROCEDUREUSER('exec')"), "exec");
    EXPECT_TRUE(f.v.values.LPERMISSEXEC);
    EXPECT_FALSE(f.v.values.LPERMISSSELECT);
    // No record: nothing, and the flags keep their values.
    for (const std::string macro : {"PERMISSTABLEUSER", "PERMISSPROCEDUREROLE", "PERMISSVIEWROLE", "PERMISSVIEWUSER"}) {
        EXPECT_EQ(f.Line("@" + macro + "('x')"), "") << macro;
    }
    EXPECT_TRUE(f.v.values.LPERMISSEXEC);

    EXPECT_EQ(f.Line("@USERROLEUSER('member')"), "member");
    EXPECT_TRUE(f.v.values.LUSERROLEUSER);
    f.v.SetRoleVariables(*f.p.model.UserRoles.GetItem(1));
    EXPECT_EQ(f.Line("@USERROLEUSER('member')"), "");
    EXPECT_FALSE(f.v.values.LUSERROLEUSER);
}

TEST(MacroDispatcherTest, RolesAndUsersWalkedWithTheirGrants) {
    MacroFixture f;
    f.v.SetTableContext(*f.customer);
    EXPECT_EQ(f.Line("@FORROLE('', '', PERMISSTABLEROLE('grant select to ' + ROLENAME + ';'), '', '')"),
              "grant select to R1;");
}

}  // namespace
}  // namespace zentaro::testing
