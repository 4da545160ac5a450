/*
 * Pins down the state rules of the scripted database object: which setters work in which state,
 * what a failed or repeated Connect leaves behind, and how Params is stored as comma text. Most
 * tests drive it as a script would, through properties and methods, and compare the error text
 * together with the upper-case name of the member that raised it. Connection type 10 opens a
 * session without a database, so the connected state can be tested without any server. The comma
 * text functions are also checked directly, since both reading and writing Params depend on their
 * quoting.
 */
#include <gtest/gtest.h>

#include "model/common/Cp1250.h"
#include "reveng/access/postgres/PostgresLink.h"
#include "reveng/connections/CommaText.h"
#include "reveng/support/ScriptCalls.h"

// The "Database" object's own rules, on the kind without a database (10) where one is needed.
namespace zentaro::testing {
namespace {

TEST(DatabaseObject, ConnectionTypeOutsideTheKindsIsRefusedAndTypeOneFailsAtConnect) {
    DatabaseFixture f;
    ASSERT_TRUE(PutProp(f.db, "ConnectionType", I4(4)).Succeeded());
    // Both sides of the range are tried. A refused value must leave the earlier one in place, so
    // the property still reads 4 after each attempt.
    for (int32_t type : {11, -1}) {
        ExpectScriptError(PutProp(f.db, "ConnectionType", I4(type)), "Invalid connection type.", "CONNECTIONTYPE");
        EXPECT_EQ(GetProp(f.db, "ConnectionType").value, I4(4));
    }
    // Type 1 passes the setter and is refused later, by Connect, with the same message but under
    // the other member's name.
    ASSERT_TRUE(PutProp(f.db, "ConnectionType", I4(1)).Succeeded());
    ExpectScriptError(CallMethod(f.db, "Connect", {}), "Invalid connection type.", "CONNECT");
    EXPECT_EQ(GetProp(f.db, "Connected").value, Variant::FromBool(false));
    ExpectScriptError(CallMethod(f.db, "DefineQuery", {}), "Unable to create query. You aren't connected to database.",
                      "DEFINEQUERY");
}

TEST(DatabaseObject, SettersRefuseWhileConnectedExceptTheScriptsParams) {
    DatabaseFixture f;
    Configure(f.db, 10, 500, "DSN=Sales", "scott", "tiger");
    ASSERT_EQ(CallMethod(f.db, "Connect", {}).value, Variant::FromBool(true));
    const struct {
        const char* member;
        Variant value;
        const char* message;
    } cases[] = {
        {"DatabaseId", I4(1), "Unable to change the database type.\r\nYou are connected to database."},
        {"ConnectionType", I4(4), "Unable to change the connection type.\r\nYou are connected to database."},
        {"UserName", Str("x"), "Unable to change user. You are connected to database."},
        {"Password", Str("x"), "Unable to change password. You are connected to database."},
    };
    for (const auto& c : cases) {
        // The error source is the member name in upper case, so the expected value is derived from
        // the name used in the call.
        ExpectScriptError(PutProp(f.db, c.member, c.value), c.message, cp1250::UpperAscii(c.member));
    }
    // Shows that the refusal came before the assignment: the user is still the one set before
    // connecting.
    EXPECT_EQ(GetProp(f.db, "UserName").value, Str("scott"));
    EXPECT_TRUE(PutProp(f.db, "Params", Str("DSN=Other")).Succeeded());
    // Parameter names are found regardless of case, and the new text is visible at once although
    // the session was opened with the old one.
    EXPECT_EQ(f.db.GetParam("dsn"), "Other");
    EXPECT_THROW(f.db.SetParams("DSN=Third"), ZNAO_Exception);  // the wizard's setter refuses

    // Connect again keeps the session; Disconnect twice is harmless.
    reveng::TConnection* session = f.db.Session();
    EXPECT_EQ(CallMethod(f.db, "Connect", {}).value, Variant::FromBool(true));
    EXPECT_EQ(f.db.Session(), session);
    EXPECT_TRUE(CallProcedure(f.db, "Disconnect", {}).Succeeded());
    EXPECT_TRUE(CallProcedure(f.db, "Disconnect", {}).Succeeded());
    EXPECT_EQ(GetProp(f.db, "Connected").value, Variant::FromBool(false));
    // Writing True to Connected opens a session just as the method does, using the values kept
    // since the last one.
    EXPECT_TRUE(PutProp(f.db, "Connected", Variant::FromBool(true)).Succeeded());
    EXPECT_EQ(GetProp(f.db, "Connected").value, Variant::FromBool(true));
}

TEST(DatabaseObject, ParamsCommaTextBothWays) {
    // An item is quoted when it holds a blank, a comma or a quote, and inner quotes are doubled.
    // One empty line becomes a pair of quotes, which keeps it apart from an empty list; between
    // other items an empty line needs none, as in "a,,b".
    const struct {
        StringList lines;
        const char* text;
    } cases[] = {
        {{"DSN=Sales", "Version=3"}, "DSN=Sales,Version=3"},
        {{"ConString=host:db", "Paths=a b"}, "ConString=host:db,\"Paths=a b\""},
        {{"Say=\"hi\""}, "\"Say=\"\"hi\"\"\""},
        {{"a,b"}, "\"a,b\""},
        {{""}, "\"\""},
        {{}, ""},
        {{"a", "", "b"}, "a,,b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reveng::ToCommaText(c.lines), c.text);
        // Each text must also read back to the same lines, otherwise a script that gets Params and
        // puts it back would change it.
        EXPECT_EQ(reveng::FromCommaText(c.text), c.lines) << c.text;
    }
    // Blanks outside quotes split too; a trailing comma adds an empty line.
    EXPECT_EQ(reveng::FromCommaText(" DSN=Sales Version=3 "), (StringList{"DSN=Sales", "Version=3"}));
    EXPECT_EQ(reveng::FromCommaText("a,"), (StringList{"a", ""}));

    DatabaseFixture f;
    ASSERT_TRUE(PutProp(f.db, "Params", Str("DSN=Sales,Version=3")).Succeeded());
    EXPECT_EQ(GetProp(f.db, "Params").value, Str("DSN=Sales,Version=3"));
    EXPECT_EQ(f.db.GetParam("VERSION"), "3");
    // An absent name gives an empty string and does not throw.
    EXPECT_EQ(f.db.GetParam("Missing"), "");
}

TEST(DatabaseObject, PropertyAndExecuteNameTheMemberAsWritten) {
    DatabaseFixture f;
    // The connection is checked before the name, so even an unknown property or command reports
    // the missing connection first.
    ExpectScriptError(CallMethod(f.db, "Property", {Str("Engine")}),
                      "Unable to get property. You aren't connected to database.", "PROPERTY");
    ExpectScriptError(CallMethod(f.db, "Execute", {Str("Pack")}),
                      "Unable to execute command. You aren't connected to database.", "EXECUTE");
    Configure(f.db, 10, 0, "");
    ASSERT_TRUE(CallMethod(f.db, "Connect", {}).Succeeded());
    ExpectScriptError(CallMethod(f.db, "Property", {Str("Engine")}), "'Engine' is an invalid property name.",
                      "PROPERTY");
    // The command comes back in the message in the caller's own spelling, "pack" in lower case,
    // while the error source is in upper case.
    ExpectScriptError(CallMethod(f.db, "Execute", {Str("pack"), Str("x")}), "'pack' in an invalid command name.",
                      "EXECUTE");
    ExpectScriptError(CallMethod(f.db, "DefineQuery", {Str("select 1")}),
                      "Unable to create query. This connection type has no queries.", "DEFINEQUERY");
}

TEST(DatabaseObject, FailedConnectLeavesTheObjectDisconnectedWithItsValues) {
    DatabaseFixture f({access::kPostgresLibrary});
    // The setter accepts id 9999; it is Connect that looks for a matching client and raises the
    // error, this time as a script error and not as a box.
    Configure(f.db, 0, 9999, "ConString=db", "scott", "tiger");
    ExpectScriptError(CallMethod(f.db, "Connect", {}),
                      "The native connection to database with id 9999 cannot be established via these components",
                      "CONNECT");
    EXPECT_EQ(GetProp(f.db, "Connected").value, Variant::FromBool(false));
    // No half-built session may remain, because DefineQuery below has to see the object as
    // disconnected. User and parameters survive, so a script can correct the id and connect again.
    EXPECT_EQ(f.db.Session(), nullptr);
    EXPECT_EQ(GetProp(f.db, "UserName").value, Str("scott"));
    EXPECT_EQ(GetProp(f.db, "Params").value, Str("ConString=db"));
    ExpectScriptError(CallMethod(f.db, "DefineQuery", {}), "Unable to create query. You aren't connected to database.",
                      "DEFINEQUERY");
    EXPECT_EQ(GetProp(f.db, "InterfaceName").value, Str("TZNAO_Connection"));
}

}  // namespace
}  // namespace zentaro::testing
