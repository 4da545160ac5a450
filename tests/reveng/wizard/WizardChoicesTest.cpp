#include <gtest/gtest.h>

#include <vector>

#include "reveng/connections/CommaText.h"
#include "reveng/wizard/SetUpStrings.h"
#include "reveng/wizard/WizardFixture.h"

namespace zentaro::testing {
namespace {

using reveng::RevEngSession;
using reveng::ValueOfName;

// Four scripts; the stored aliases, newest first: a PostgreSQL one, a MariaDB one, then the examples.
struct ChoicesFixture : WizardFixture {
    ChoicesFixture()
        : pg(AddTemplate("PostgreSQL", 500)),
          maria(AddTemplate("MariaDB", 410)),
          fb(AddTemplate("Firebird", 520)),
          other(AddTemplate("Other", 160)) {
        RevEngSession& s = Make();
        s.Open();
        s.SelectTemplate(&maria);
        s.user = "root";
        s.SaveAlias("maria", {"ConString=db:shop"});
        s.SelectTemplate(&pg);
        s.user = "postgres";
        s.SaveAlias("pg", {"ConString=localhost:sales"});
    }
    TTemplate& pg;
    TTemplate& maria;
    TTemplate& fb;
    TTemplate& other;
};

// The wizard opens on the script of the active model's own database: its newest alias, else the
// script alone; with no model, or no script for its database, on the newest alias.
TEST(WizardChoices, TheModelsDatabaseChoosesTheScript) {
    struct Case {
        int32_t modelDatabase;
        const char* script;
        const char* alias;  // "": none applied
        const char* user;
        const char* conString;
    };
    const Case cases[] = {
        {0, "PostgreSQL", "pg", "postgres", "localhost:sales"},
        {500, "PostgreSQL", "pg", "postgres", "localhost:sales"},
        {410, "MariaDB", "maria", "root", "db:shop"},
        {520, "Firebird", "Firebird - example", "sysdba", "localhost:employee"},
        {160, "Other", "", "", ""},
        {4000, "PostgreSQL", "pg", "postgres", "localhost:sales"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelDatabase);
        ChoicesFixture f;
        RevEngSession& s = f.Reopen(10, c.modelDatabase);
        ASSERT_NE(s.ChosenTemplate(), nullptr);
        EXPECT_EQ(s.ChosenTemplate()->NAME, c.script);
        EXPECT_EQ(s.DatabaseId(), f.ids[c.script]);
        const std::optional<size_t> applied = s.AppliedAlias();
        EXPECT_EQ(applied ? s.Aliases()[*applied].name : std::string(), c.alias);
        EXPECT_EQ(s.user, c.user);
        EXPECT_EQ(ValueOfName(s.WorkingParams(), "ConString"), c.conString);
        EXPECT_EQ(s.Aliases().front().name, "pg") << "opening reorders no alias";
        EXPECT_TRUE(f.prompt.shown.empty());
    }
}

// Another script keeps the connection the user set up where the new script's connection takes the
// same form (the same type and setup dialog), and starts it afresh otherwise.
TEST(WizardChoices, AnotherScriptKeepsAConnectionOfTheSameForm) {
    struct Case {
        const char* to;
        int32_t toDatabase;
        int type;
        const char* conString;
    };
    const Case cases[] = {
        {"MariaDB", 410, 0, "localhost:sales"},  // both native with a port
        {"Firebird", 520, 0, ""},                // native, another setup dialog
        {"Other", 160, 5, ""},                   // no native connection
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        ChoicesFixture f;
        RevEngSession& s = f.Reopen(10, 500);
        ASSERT_EQ(s.ChosenTemplate(), &f.pg);
        s.ChangeTemplate(c.toDatabase == 160 ? &f.other : c.toDatabase == 410 ? &f.maria : &f.fb);
        EXPECT_EQ(s.ChosenType(), c.type);
        EXPECT_EQ(ValueOfName(s.WorkingParams(), "ConString"), c.conString);
        EXPECT_EQ(ValueOfName(s.WorkingParams(), "ConType"), std::to_string(c.type));
        EXPECT_EQ(s.user, "postgres") << "the login stays as typed";
    }
}

// A script whose connection takes the first connection type when the choice is not offered.
TEST(WizardChoices, AnotherScriptKeepsTheChosenTypeWhereOffered) {
    ChoicesFixture f;
    TTemplate& odbcFirst = f.AddTemplate("Generic", 60);  // types 0, 4, 5
    RevEngSession& s = f.Reopen(10, 500);
    s.ChooseConnectionType(4);
    s.WorkingParams().push_back("DSN=mine");
    s.ChangeTemplate(&odbcFirst);
    EXPECT_EQ(s.ChosenType(), 4);
    EXPECT_EQ(ValueOfName(s.WorkingParams(), "DSN"), "mine");
    s.ChangeTemplate(&f.maria);  // offers 0 and 4 only as PostgreSQL does
    EXPECT_EQ(s.ChosenType(), 4);
    EXPECT_EQ(ValueOfName(s.WorkingParams(), "DSN"), "mine");
}

// A template whose Connect connects, and one whose Connect fails.
struct LoginFixture : WizardFixture {
    LoginFixture() {
        AddTemplate("T", 110);
        actions["Connect"] = [this] {
            if (accept) {
                db.Connect();
            }
        };
        actions["Disconnect"] = [this] { db.Disconnect(); };
        Make().Open();
    }
    // The login of a connection the window names "mine", as the connect button makes it.
    bool Login(RevEngSession& s, const std::string& user, const std::string& password) {
        s.user = user;
        s.password = password;
        if (!s.Connect()) {
            return false;
        }
        s.RememberConnection("mine", {"Version=3"});
        return s.Disconnect();
    }
    bool accept = true;
};

// A password that logged in is kept in memory for the program's run: the wizard opened again on
// that connection fills it in. It reaches no file and no secret store; another user or another
// connection does not get it; a failed login forgets it and empties the field.
TEST(WizardChoices, APasswordIsKeptForTheRunOnly) {
    LoginFixture f;
    RevEngSession& s = *f.session;
    s.SelectTemplate(s.Templates()[0]);
    ASSERT_TRUE(f.Login(s, "sa", "s3cret"));

    RevEngSession& reopened = f.Reopen();
    EXPECT_EQ(reopened.user, "sa");
    EXPECT_EQ(reopened.password, "s3cret");
    EXPECT_FALSE(reopened.savePassword);
    EXPECT_EQ(f.FileText().find("s3cret"), std::string::npos);
    EXPECT_TRUE(f.secrets.kept.empty());
    for (const std::string& line : reopened.Log()) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    }

    // The same connection under another user: nothing to fill in. The wizard opened again, the
    // alias of the login that worked gets its password back.
    reopened.user = "other";
    reopened.password.clear();
    reopened.SaveAlias("other", {"Version=3"});
    reopened.ApplyAlias(0);
    EXPECT_EQ(reopened.password, "");
    f.session->Close();
    f.Make().Open();
    EXPECT_EQ(f.session->password, "");  // applies "other"
    f.session->ApplyAlias(1);
    EXPECT_EQ(f.session->user, "sa");
    EXPECT_EQ(f.session->password, "s3cret");

    // The kept password fails: it is forgotten and asked again.
    f.accept = false;
    EXPECT_FALSE(f.session->Connect());
    EXPECT_EQ(f.session->password, "");
    f.accept = true;
    RevEngSession& again = f.Reopen();
    again.ApplyAlias(1);
    EXPECT_EQ(again.user, "sa");
    EXPECT_EQ(again.password, "");

    // A password typed that fails stays in the field for the user to mend.
    f.accept = false;
    again.password = "typo";
    EXPECT_FALSE(again.Connect());
    EXPECT_EQ(again.password, "typo");
}

// Without the program's keeper nothing is kept between openings.
TEST(WizardChoices, WithoutTheKeeperNoPasswordComesBack) {
    LoginFixture f;
    f.session->Close();
    std::vector<TTemplate*> list;
    for (TTemplate* t : f.templates.Items()) {
        list.push_back(t);
    }
    const reveng::RevEngServices services{f.hive,
                                          f.secrets,
                                          f.prompt,
                                          f.db,
                                          f.schema,
                                          [&f](TTemplate& t, const std::string& function) {
                                              if (function == "DefineVariables") {
                                                  f.schema.DatabaseId = f.ids[t.NAME];
                                              } else if (f.actions.count(function) != 0) {
                                                  f.actions[function]();
                                              }
                                          },
                                          [] { return std::string("12:00"); }};
    {
        RevEngSession first(services, list, 10);
        first.Open();
        first.SelectTemplate(list[0]);
        ASSERT_TRUE(f.Login(first, "sa", "s3cret"));
        first.Close();
    }
    RevEngSession fresh(services, list, 10);
    fresh.Open();
    EXPECT_EQ(fresh.user, "sa");
    EXPECT_EQ(fresh.password, "");
}

}  // namespace
}  // namespace zentaro::testing
