/*
 * Checks how the wizard's session keeps its aliases in the settings hive and its passwords in a
 * separate secret store. Each test builds a WizardFixture, adds a template, opens a session, saves
 * or remembers connections, and then mostly uses Reopen to see what survives in a new session.
 * Aliases lie in numbered subkeys in list order, while passwords are taken out of the parameters
 * and connection strings before anything is written. Applying an alias puts the kept passwords
 * back into the working parameters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "reveng/access/odbc/OdbcConnString.h"
#include "reveng/connections/CommaText.h"
#include "reveng/wizard/WizardFixture.h"

namespace zentaro::testing {
namespace {

using reveng::AliasValue;
using reveng::kAliasesKey;

// Reduces the alias list to its names in list order, so that order and content can be compared in
// one step.
std::vector<std::string> AliasNames(const reveng::RevEngSession& session) {
    std::vector<std::string> names;
    for (const auto& alias : session.Aliases()) {
        names.push_back(alias.name);
    }
    return names;
}

TEST(AliasStorage, AFirstStartOffersTheExamplesAndWritesThemWhenTheWizardCloses) {
    WizardFixture f;
    TTemplate& pg = f.AddTemplate("PostgreSQL", 500);
    auto& session = f.Make();
    session.Open();
    EXPECT_EQ(AliasNames(session), (std::vector<std::string>{"PostgreSQL - example", "MariaDB - example",
                                                             "SQLite - example", "Firebird - example"}));
    EXPECT_EQ(session.ChosenTemplate(), &pg) << "the first example is applied";
    EXPECT_EQ(session.user, "postgres");
    // Only a PostgreSQL template was added, so the SQLite example has nothing to refer to and its
    // template stays empty.
    EXPECT_EQ(AliasValue(session.Aliases()[2], "Template"), "") << "a template not shipped is not named";
    // Passes both when there is no file to load and when the file has no aliases key.
    EXPECT_FALSE(f.hive.Load() && f.hive.KeyExists(kAliasesKey)) << "nothing written before closing";

    session.Close();
    ASSERT_TRUE(f.hive.Load());
    // The subkeys are the list positions, so "\\0" below is the first example and "\\3" the
    // Firebird one.
    EXPECT_EQ(f.hive.SubKeyNames(kAliasesKey), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(f.hive.Read(std::string(kAliasesKey) + "\\0", "Template"), pg.GetGuidString());
    EXPECT_EQ(f.hive.Read(std::string(kAliasesKey) + "\\3", "ConString"), "localhost:employee");
}

TEST(AliasStorage, SavingPutsTheAliasFirstDroppingTheLastOfAFullListOrTheOneOfTheSameName) {
    WizardFixture f;
    f.AddTemplate("T", 110);
    f.hive.Update([](SettingsHive& h) {
        // Twelve named entries and one without a name are stored for a list limited to ten: a10,
        // a11 and the nameless one are not taken. The expected order has a2 right after a1, so the
        // subkeys must not be read in text order, which would put "10" before "2".
        for (int i = 0; i < 12; ++i) {
            h.Write(std::string(kAliasesKey) + "\\" + std::to_string(i), "Name", "a" + std::to_string(i));
        }
        h.Write(std::string(kAliasesKey) + "\\nameless", "User", "x");
    });
    auto& session = f.Make(10);
    session.Open();
    ASSERT_EQ(session.Aliases().size(), 10u);
    // The list is full, so putting "new" in front pushes out a9.
    session.SaveAlias("new", {});
    EXPECT_EQ(AliasNames(session),
              (std::vector<std::string>{"new", "a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}));
    // An alias of this name exists, so it moves to the front with the new parameters; the length
    // stays at ten and nothing is pushed out.
    session.SaveAlias("a4", {"Version=3"});
    EXPECT_EQ(AliasNames(session),
              (std::vector<std::string>{"a4", "new", "a0", "a1", "a2", "a3", "a5", "a6", "a7", "a8"}));
    EXPECT_EQ(AliasValue(session.Aliases()[0], "Version"), "3");

    auto& reopened = f.Reopen(10);
    EXPECT_EQ(AliasNames(reopened)[0], "a4");
    // Thirteen subkeys were there before. Ten remain, so the surplus and nameless ones must be
    // deleted and not merely overwritten.
    EXPECT_EQ(f.hive.SubKeyNames(kAliasesKey).size(), 10u) << "the whole list is replaced";
}

// A successful connection becomes the first alias without changing any alias the user saved.
TEST(AliasStorage, AConnectionIsRememberedFirstWithoutChangingTheUsersAliases) {
    // The alias box and user at the moment of connecting, with the names expected at the head of
    // the list afterwards.
    struct Case {
        const char* name;
        const char* aliasBox;
        const char* user;  // "sa" is what alias "saved" holds
        std::vector<std::string> names;
    };
    // Before each case the list starts with "other", "saved". Connecting with exactly what "saved"
    // holds moves it to the front; with another user it stays where it is and the connection goes
    // under "Last connection". A new name is used as it is, and an empty one falls back to "Last
    // connection".
    const Case cases[] = {
        {"the alias as it is stored", "saved", "sa", {"saved", "other"}},
        {"the alias with other choices", "saved", "someone", {"Last connection", "other", "saved"}},
        {"a name of no alias", "fresh", "someone", {"fresh", "other", "saved"}},
        {"no name", "", "someone", {"Last connection", "other", "saved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WizardFixture f;
        f.AddTemplate("T", 110);
        auto& session = f.Make();
        session.Open();
        session.SelectTemplate(session.Templates()[0]);
        // Set before saving, because the alias takes the user from the session.
        session.user = "sa";
        session.SaveAlias("saved", {"Version=3"});
        session.SaveAlias("other", {"Version=4"});
        session.user = c.user;
        session.RememberConnection(c.aliasBox, {"Version=3"});
        auto& reopened = f.Reopen();
        std::vector<std::string> names = AliasNames(reopened);
        // The example aliases of a first start follow behind, so only the head of the list is
        // compared.
        names.resize(std::min(names.size(), c.names.size()));
        EXPECT_EQ(names, c.names);
        reopened.ApplyAlias(0);
        EXPECT_EQ(reopened.user, c.user);
        const auto saved = std::find_if(reopened.Aliases().begin(), reopened.Aliases().end(),
                                        [](const reveng::RevEngAlias& a) { return a.name == "saved"; });
        ASSERT_NE(saved, reopened.Aliases().end());
        // Even where the connection used "someone", the saved alias must still hold its own user.
        EXPECT_EQ(AliasValue(*saved, "User"), "sa");
    }
}

// A full list of saved aliases: the remembered connection comes first beside them, and every
// alias the user saved is there after the wizard is opened again, whatever the alias box held.
TEST(AliasStorage, RememberingAConnectionPushesNoSavedAliasOutOfAFullList) {
    std::vector<std::string> saved;
    for (int i = 0; i < 10; ++i) {
        saved.push_back("a" + std::to_string(i));
    }
    // Blank, taken, new and reserved names must all end up as "Last connection" here. Unlike in a
    // list with room, "fresh" does not become an alias of its own.
    for (const char* aliasBox : {"", "a3", "fresh", "Last connection"}) {
        SCOPED_TRACE(aliasBox);
        WizardFixture f;
        f.AddTemplate("T", 110);
        auto& session = f.Make(10);
        session.Open();
        session.SelectTemplate(session.Templates()[0]);
        // Each save goes to the front, so saving from a9 down to a0 leaves a0 first. Ten saves
        // also push out the examples offered at the start.
        for (auto name = saved.rbegin(); name != saved.rend(); ++name) {
            session.SaveAlias(*name, {"Version=3"});
        }
        ASSERT_EQ(AliasNames(session), saved);
        session.user = "someone";
        session.RememberConnection(aliasBox, {"Version=4"});
        // Remembering twice must replace the entry, not add a second one; version 5 from this call
        // is what has to remain.
        session.RememberConnection(aliasBox, {"Version=5"});
        auto& reopened = f.Reopen(10);
        std::vector<std::string> expected{"Last connection"};
        expected.insert(expected.end(), saved.begin(), saved.end());
        EXPECT_EQ(AliasNames(reopened), expected);
        EXPECT_EQ(AliasValue(reopened.Aliases()[0], "Version"), "5");
        // Saving by hand still keeps the list at its size, the remembered entry aside.
        reopened.SaveAlias("new", {});
        // Ten saved aliases plus the remembered one: "new", "Last connection", then a0 to a8. Only
        // a9 was dropped.
        EXPECT_EQ(reopened.Aliases().size(), 11u);
        EXPECT_EQ(reopened.Aliases()[1].name, "Last connection");
        EXPECT_EQ(reopened.Aliases().back().name, "a8");
    }
}

TEST(AliasStorage, APasswordNeverReachesTheSettingsFile) {
    // With the login password set below there are three secrets in three places: the login, a
    // parameter of its own and an attribute inside a connection string.
    const StringList setup{"DbPwd=dbsecret", "AdoConString=Provider=P;PWD=odbcsecret;UID=u"};
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "kept" : "not kept");
        WizardFixture f;
        f.AddTemplate("T", 160);
        auto& session = f.Make();
        session.Open();
        session.SelectTemplate(f.session->Templates()[0]);
        session.user = "u";
        session.password = "s3cret";
        session.savePassword = save;
        // Saving succeeds in both rounds; leaving out passwords that the user did not ask to keep
        // is no failure.
        EXPECT_TRUE(session.SaveAlias("mine", setup));

        auto& reopened = f.Reopen();
        for (const char* secret : {"s3cret", "dbsecret", "odbcsecret"}) {
            EXPECT_EQ(f.FileText().find(secret), std::string::npos) << secret;
        }
        // The flag is stored as -1 for yes and 0 for no.
        EXPECT_EQ(f.hive.Read(std::string(kAliasesKey) + "\\0", "SavePwd"), save ? "-1" : "0");
        EXPECT_EQ(f.secrets.kept.size(), save ? 3u : 0u);
        reopened.ApplyAlias(0);
        EXPECT_EQ(reopened.user, "u");
        EXPECT_EQ(reopened.savePassword, save);
        EXPECT_EQ(reopened.password, save ? "s3cret" : "");
        EXPECT_EQ(reveng::ValueOfName(reopened.WorkingParams(), "DbPwd"), save ? "dbsecret" : "");
        // A kept password returns at the end of the string, not at its old place before UID; one
        // not kept leaves no empty attribute behind.
        EXPECT_EQ(reveng::ValueOfName(reopened.WorkingParams(), "AdoConString"),
                  save ? "Provider=P;UID=u;PWD=odbcsecret;" : "Provider=P;UID=u");
    }
}

// Braced passwords with separators inside, in any spelling and place: the settings file holds
// none of their characters, and a kept one comes back as the same attribute value.
TEST(AliasStorage, ConnectionStringPasswordsAreTakenOutAsTheDriverReadsThem) {
    // A secret key is the parameter name, a dot and the attribute, with ".2" added for a second
    // one of the same attribute. In the second case the braces protect the semicolon and the
    // doubled brace stands for one, so "{x=y;z}}w}" is the value "x=y;z}w". Attribute names match
    // in any case, but the keys use the fixed spellings PWD and Password.
    const struct {
        const char* key;
        const char* text;
        const char* stored;
        std::vector<std::pair<std::string, std::string>> secrets;  // secret key, value
    } cases[] = {
        {"ConString",
         "DSN=s;UID=u;PASSWORD={SecretPwd;Braced3}",
         "DSN=s;UID=u",
         {{"ConString.Password", "SecretPwd;Braced3"}}},
        {"AdoConString",
         "pwd={x=y;z}}w};Driver={D};password=Other9",
         "Driver={D}",
         {{"AdoConString.PWD", "x=y;z}w"}, {"AdoConString.Password", "Other9"}}},
        // A second one of the same attribute is kept too, after the first.
        {"ConString",
         "DSN=s;PWD=Qz7one;UID=u;pwd={Qz8two;2}",
         "DSN=s;UID=u",
         {{"ConString.PWD", "Qz7one"}, {"ConString.PWD.2", "Qz8two;2"}}},
    };
    for (const auto& c : cases) {
        for (const bool store : {true, false}) {
            SCOPED_TRACE(std::string(c.text) + (store ? " with a store" : " without a store"));
            WizardFixture f;
            f.AddTemplate("T", 500);
            f.secrets.available = store;
            auto& session = f.Make();
            session.Open();
            session.SelectTemplate(session.Templates()[0]);
            session.savePassword = true;
            // The result is false when passwords should be kept but no store is available; the
            // alias is still saved without them.
            EXPECT_EQ(session.SaveAlias("mine", {std::string(c.key) + "=" + c.text}), store);
            auto& reopened = f.Reopen();
            const std::string file = f.FileText();
            for (const auto& [name, secret] : c.secrets) {
                // Looks for both ends of each secret. Cutting "{SecretPwd;Braced3}" at its
                // semicolon would remove "Sec" but leave "ed3" in the file.
                for (const std::string& piece : {secret.substr(0, 3), secret.substr(secret.size() - 3)}) {
                    EXPECT_EQ(file.find(piece), std::string::npos) << piece;
                }
            }
            EXPECT_EQ(f.hive.Read(std::string(kAliasesKey) + "\\0", c.key), c.stored);
            std::map<std::string, std::string> expected;
            for (const auto& [name, secret] : c.secrets) {
                if (store) {
                    // Secrets are filed under the alias name, as in "mine/ConString.Password", so
                    // equal attributes of different aliases do not collide.
                    expected["mine/" + name] = secret;
                }
            }
            EXPECT_EQ(f.secrets.kept, expected);
            reopened.ApplyAlias(0);
            std::vector<access::TakenPassword> back;
            // The rebuilt string may differ in order and bracing, so its passwords are extracted
            // again and compared by value.
            access::WithoutPasswordAttributes(reveng::ValueOfName(reopened.WorkingParams(), c.key), &back);
            EXPECT_EQ(back.size(), store ? c.secrets.size() : 0u);
            for (size_t k = 0; k < back.size(); ++k) {
                EXPECT_EQ(back[k].value, c.secrets[k].second);
            }
        }
    }
}

// Passwords of both spellings come back in the order they stood, also where a Password came first.
TEST(AliasStorage, PasswordsOfBothSpellingsComeBackInTheirOrder) {
    // Expected attributes appear in their fixed spelling whatever the text used. In the third case
    // both kinds alternate twice, so restoring all of one kind before the other would give the
    // wrong order.
    const struct {
        const char* text;
        std::vector<std::pair<std::string, std::string>> back;  // attribute, value
    } cases[] = {
        {"DSN=s;Password=Qa1;pwd=Qb2", {{"Password", "Qa1"}, {"PWD", "Qb2"}}},
        {"DSN=s;PWD=Qb2;Password=Qa1", {{"PWD", "Qb2"}, {"Password", "Qa1"}}},
        {"Password=Qa1;UID=u;PWD=Qb2;password={Qc;3};pwd=Qd4",
         {{"Password", "Qa1"}, {"PWD", "Qb2"}, {"Password", "Qc;3"}, {"PWD", "Qd4"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WizardFixture f;
        f.AddTemplate("T", 500);
        auto& session = f.Make();
        session.Open();
        session.SelectTemplate(session.Templates()[0]);
        session.savePassword = true;
        // Stops here on failure, since without a saved alias the comparison below would say
        // nothing about order.
        ASSERT_TRUE(session.SaveAlias("mine", {std::string("ConString=") + c.text}));
        auto& reopened = f.Reopen();
        reopened.ApplyAlias(0);
        std::vector<access::TakenPassword> taken;
        access::WithoutPasswordAttributes(reveng::ValueOfName(reopened.WorkingParams(), "ConString"), &taken);
        std::vector<std::pair<std::string, std::string>> back;
        for (const access::TakenPassword& password : taken) {
            back.emplace_back(password.key, password.value);
        }
        EXPECT_EQ(back, c.back);
    }
}

TEST(AliasStorage, WithoutASecretStoreThePasswordIsNotKeptAndTheUserIsTold) {
    WizardFixture f;
    f.AddTemplate("T", 110);
    f.secrets.available = false;
    auto& session = f.Make();
    session.Open();
    session.password = "s3cret";
    session.savePassword = true;
    // False reports that the password was not kept, yet the alias itself is in the list, with
    // SavePwd set to 0 so that it does not promise a password.
    EXPECT_FALSE(session.SaveAlias("mine", {}));
    ASSERT_FALSE(f.prompt.shown.empty());
    EXPECT_EQ(f.prompt.shown.back().text, reveng::kNoSecretStoreMessage);
    EXPECT_EQ(AliasValue(session.Aliases()[0], "SavePwd"), "0");
    f.Reopen();
    EXPECT_EQ(f.FileText().find("s3cret"), std::string::npos);
}

TEST(AliasStorage, AnUnreadableSettingsFileIsReportedAndLeftAlone) {
    WizardFixture f;
    f.AddTemplate("T", 110);
    auto& session = f.Make();
    session.Open();
    // A directory at the file's path fails to open as a file even for a user whom file permissions
    // do not restrain.
    std::filesystem::create_directories(f.hive.File());  // the store cannot be read
    session.Close();
    // Closing must report the problem once, not separately for reading and writing.
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_TRUE(std::filesystem::is_directory(f.hive.File()));
}

TEST(AliasStorage, TheDatabaseGetsNoLoginOrAliasLinesInItsParameters) {
    WizardFixture f;
    f.AddTemplate("T", 110);
    // Runs where the template's Connect routine would, and makes the fixture's database count as
    // connected.
    f.actions["Connect"] = [&f] { f.db.Connect(); };
    auto& session = f.Make();
    session.Open();
    session.SelectTemplate(session.Templates()[0]);
    session.user = "u";
    session.password = "s3cret";
    session.savePassword = true;
    session.SaveAlias("mine", {"DSN=x"});
    session.ApplyAlias(0);
    ASSERT_TRUE(session.Connect());
    for (const std::string& line : f.db.Params()) {
        for (const char* name : {"Name=", "Template=", "User=", "Password=", "SavePwd="}) {
            // rfind with position 0 matches only at the start of the line, so a name such as
            // "DbName=" would not be mistaken for "Name=".
            EXPECT_NE(line.rfind(name, 0), 0u) << line;
        }
    }
    EXPECT_EQ(f.db.GetParam("DSN"), "x");
    // The saved lines held only the DSN, so the connection type is added by the session.
    EXPECT_EQ(f.db.GetParam("ConType"), "10");
    // User and password do reach the database, but through its own properties and not as parameter
    // lines.
    EXPECT_EQ(f.db.Password(), "s3cret");
    EXPECT_EQ(f.db.UserName(), "u");
}

}  // namespace
}  // namespace zentaro::testing
