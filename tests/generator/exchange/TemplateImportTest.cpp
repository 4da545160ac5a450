#include "generator/exchange/TemplateImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ExportFixture.h"
#include "generator/exchange/TemplateExport.h"
#include "generator/manager/UserEditorCopies.h"
#include "model/xml/XmlParser.h"
#include "project/files/TextFile.h"
#include "project/settings/GlobalSettings.h"
#include "support/EndlessInput.h"
#include "support/ServiceFakes.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

std::string Template(const std::string& name, const std::string& extra = {}) {
    return "<TEMPLATE><NAME>" + name + "</NAME><ENABLED>1</ENABLED><LANGUAGEWIN>---</LANGUAGEWIN>" + extra +
           "</TEMPLATE>";
}
std::string Editor(const std::string& name, int level = 0) {
    return "<USEREDIT><NAME>" + name + "</NAME><CAPTION>" + name + " caption</CAPTION><LEVEL>" + std::to_string(level) +
           "</LEVEL><ENABLED>1</ENABLED></USEREDIT>";
}
std::string Export(const std::string& body) {
    return "<?xml version=\"1.0\"?>\r\n<EXPORT>\r\n" + body + "\r\n</EXPORT>\r\n";
}
std::string UserSet(int database, const std::string& templates, const std::string& system = {}) {
    return "<USERTEMPLATES><SERVERS><SERVER><DATABASEID>" + std::to_string(database) + "</DATABASEID><TEMPLATES>" +
           templates + "</TEMPLATES></SERVER>" +
           (system.empty() ? "" : "<SYSTEM><TEMPLATES>" + system + "</TEMPLATES></SYSTEM>") +
           "</SERVERS></USERTEMPLATES>";
}
std::string EditorSet(const char* block, int database, const std::string& editors) {
    return std::string("<") + block + "><SERVERS><SERVER><DATABASEID>" + std::to_string(database) + "</DATABASEID>" +
           editors + "</SERVER></SERVERS></" + block + ">";
}
std::string Package(const std::string& guid = "{11111111-2222-3333-4444-555555555555}") {
    return "<PACKAGE><GUID>" + guid +
           "</GUID><ISPACKAGE>1</ISPACKAGE><NAME>Pack</NAME><COMPANY>Firm</COMPANY><AUTHOR>Ann</AUTHOR>"
           "<VERSION>2.0</VERSION></PACKAGE><DESCRIPTION><![CDATA[What it does]]></DESCRIPTION>";
}
std::string Older(int database, const std::string& templates, const std::string& editors = {}) {
    return "<PROPERTIES><ID>" + std::to_string(database) + "</ID></PROPERTIES><TEMPLATES>" + templates +
           "</TEMPLATES><EDITORS>" + editors + "</EDITORS>";
}

class TemplateImportTest : public ExportFixture {
protected:
    TemplateImportTest() { p.model.DATABASEID = kTestDatabaseId; }

    ImportReport Import(const std::string& text, bool bulk = false, bool expert = false) {
        ExchangeFile file = ReadExchangeText(text, "/in/file.te2", expert, &p.model);
        return importer.RunImport(file, settings, bulk);
    }
    TCustom_Typ_Sady& User() { return p.global.Customisation(kTestDatabaseId); }
    std::vector<const TTemplate*> Named(const TTemplateList& list, const std::string& name) const {
        std::vector<const TTemplate*> found;
        for (int i = 0; i < list.Count(); ++i) {
            if (list.GetItem(i)->NAME == name) {
                found.push_back(list.GetItem(i));
            }
        }
        return found;
    }
    std::vector<TUserEdit*> Copies(const std::string& name) const {
        std::vector<TUserEdit*> found;
        for (const auto& copy : copies.Copies()) {
            if (copy->NAME == name) {
                found.push_back(copy.get());
            }
        }
        return found;
    }

    FakeUiPrompt prompt;
    GlobalSettings globalSettings;
    std::vector<std::pair<std::string, std::string>> asked;
    ImportPlace answer = ImportPlace::FileDatabase;
    StringList ran;
    int settingsSaved = 0;
    UserEditorCopies copies{p.model};
    ImportServices services{prompt, globalSettings,
                            [this](const std::string& file, const std::string& model) {
                                asked.emplace_back(file, model);
                                return answer;
                            },
                            [this] { ++settingsSaved; }, [this](const std::string& name) { ran.push_back(name); }};
    TemplateImport importer{p.global.definitions, p.model, copies, services};
    ImportSettings settings;
};

TEST_F(TemplateImportTest, ReadsBothLayoutsAndRefusesWhatIsNoExchangeFile) {
    const ExchangeFile current =
        ReadExchangeText(Export("<MODELTEMPLATES>" + Template("m") + "</MODELTEMPLATES><MODELEDITORS>" + Editor("me") +
                                "</MODELEDITORS>" + UserSet(200, Template("a") + Template("b"), Template("s")) +
                                EditorSet("USEREDITORS", 100, Editor("e"))),
                         "/x/current.te2", false, &p.model);
    EXPECT_FALSE(current.olderLayout);
    EXPECT_EQ(current.fileName, "current.te2");
    EXPECT_EQ(current.modelTemplates.size(), 1u);
    EXPECT_EQ(current.modelEditors.size(), 1u);
    EXPECT_EQ(current.userSystemTemplates.size(), 1u);
    ASSERT_EQ(current.userSets.size(), 2u);
    EXPECT_EQ(current.userSets[0].databaseId, 200);
    EXPECT_EQ(current.userSets[0].templates.size(), 2u);
    EXPECT_EQ(current.userSets[1].kind, TemplateSet::kEditors);
    EXPECT_TRUE(current.userSets[0].templates[0]->Selected);

    const std::string older =
        Export(Older(200,
                     "<MODEL>" + Template("m") + "</MODEL><SERVERUSER>" + Template("u") + "</SERVERUSER><SERVER>" +
                         Template("d") + "</SERVER><SYSTEM>" + Template("s") + "</SYSTEM>",
                     "<SERVERUSER>" + Editor("ue") + "</SERVERUSER>"));
    for (const bool expert : {false, true}) {
        const ExchangeFile file = ReadExchangeText(older, "older.te2", expert, &p.model);
        EXPECT_TRUE(file.olderLayout);
        EXPECT_EQ(file.databaseId, 200);
        EXPECT_EQ(file.userDatabaseTemplates.size(), 1u);
        EXPECT_EQ(file.userDatabaseEditors.size(), 1u);
        // The built-in templates of a file only reach experts.
        EXPECT_EQ(file.databaseTemplates.size(), expert ? 1u : 0u);
        EXPECT_EQ(file.systemTemplates.size(), expert ? 1u : 0u);
    }

    // Experts keep the built-in block apart; others read it as the user's.
    const std::string system = Export("<SYSTEMTEMPLATES><SERVERS><SERVER><DATABASEID>100</DATABASEID><TEMPLATES>" +
                                      Template("x") + "</TEMPLATES></SERVER></SERVERS></SYSTEMTEMPLATES>");
    EXPECT_EQ(ReadExchangeText(system, "s", true, &p.model).systemSets.size(), 1u);
    EXPECT_EQ(ReadExchangeText(system, "s", false, &p.model).userSets.size(), 1u);

    const struct {
        std::string text;
        std::string message;
    } bad[] = {
        {"<?xml version=\"1.0\"?>\r\n<SERVERS></SERVERS>", "The file bad.te2 is not a template exchange file."},
        {"", "The file bad.te2 is not a template exchange file."},
        {"<EXPORT><TEMPLATES><![CDATA[", "bad.te2: "},
    };
    for (const auto& c : bad) {
        try {
            ReadExchangeText(c.text, "bad.te2", false, &p.model);
            ADD_FAILURE() << c.text;
        } catch (const EXmlParserError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

TEST_F(TemplateImportTest, RoutesEachBlockToItsListAndLevel) {
    const struct {
        bool systemPackage;
        bool expert;
        std::string text;
        TTemplateList* list;
        uint8_t level;
    } cases[] = {
        {false, false, Export(UserSet(100, Template("t"))), &User().Templates, TTemplate::kUserDatabase},
        {false, false, Export(UserSet(200, Template("t"))), &p.global.Customisation(200).Templates,
         TTemplate::kUserDatabase},
        {false, false, Export(UserSet(100, "", Template("t"))), &p.global.definitions.CustomTypeSets.SystemTemplates,
         TTemplate::kUserSystem},
        {false, false, Export("<MODELTEMPLATES>" + Template("t") + "</MODELTEMPLATES>"), &p.model.ModelTemplates,
         TTemplate::kModel},
        {true, true, Export(UserSet(100, Template("t"))), &p.definition.Templates, TTemplate::kDatabase},
        {false, true,
         Export("<SYSTEMTEMPLATES><SERVERS><SYSTEM><TEMPLATES>" + Template("t") +
                "</TEMPLATES></SYSTEM></SERVERS></SYSTEMTEMPLATES>"),
         &p.global.definitions.TypeSets.SystemTemplates, TTemplate::kSystem},
        {false, false, Export(Older(100, "<SERVERUSER>" + Template("t") + "</SERVERUSER>")), &User().Templates,
         TTemplate::kUserDatabase},
        {false, false, Export(Older(100, "<SYSTEMUSER>" + Template("t") + "</SYSTEMUSER>")),
         &p.global.definitions.CustomTypeSets.SystemTemplates, TTemplate::kUserSystem},
    };
    for (const auto& c : cases) {
        TestProject fresh;
        SCOPED_TRACE(c.text);
        const int before = c.list->Count();
        settings.systemPackage = c.systemPackage;
        EXPECT_TRUE(Import(c.text, false, c.expert).imported);
        ASSERT_EQ(c.list->Count(), before + 1);
        EXPECT_EQ(c.list->GetItem(before)->NAME, "t");
        EXPECT_EQ(c.list->GetItem(before)->LEVEL, c.level);
        c.list->DeleteAndFree(before);
    }

    // The level boxes send the older layout's parts elsewhere.
    settings.userDatabaseTemplates = TTemplate::kModel;
    Import(Export(Older(100, "<SERVERUSER>" + Template("moved") + "</SERVERUSER>")));
    ASSERT_EQ(Named(p.model.ModelTemplates, "moved").size(), 1u);
    EXPECT_EQ(Named(p.model.ModelTemplates, "moved")[0]->LEVEL, TTemplate::kModel);
}

TEST_F(TemplateImportTest, EqualNamesAddADisabledOlderCopyOrReplaceInPlace) {
    const std::string file = Export(UserSet(100, Template("userCreate", "<VALUE><![CDATA[new]]></VALUE>")));
    const int32_t oldId = Named(User().Templates, "userCreate")[0]->ID;
    Import(file);
    auto found = Named(User().Templates, "userCreate");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_FALSE(found[0]->ENABLED);
    EXPECT_TRUE(found[1]->ENABLED);
    EXPECT_EQ(found[1]->VALUE, StringList{"new"});
    EXPECT_NE(found[1]->ID, oldId);

    TestProject other;
    const int position = User().Templates.IndexOf(const_cast<TTemplate*>(found[1]));
    settings.equalNames = EqualNames::Replace;
    Import(Export(UserSet(100, Template("userCreate", "<VALUE><![CDATA[replaced]]></VALUE>"))));
    found = Named(User().Templates, "userCreate");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(User().Templates.IndexOf(const_cast<TTemplate*>(found[1])), position);
    EXPECT_EQ(found[1]->VALUE, StringList{"replaced"});
    EXPECT_GT(found[1]->ID, oldId + 1);
}

TEST_F(TemplateImportTest, EditorsOfTheModelsDatabaseGoThroughTheWorkingCopies) {
    Import(Export(EditorSet("USEREDITORS", 100, Editor("userField") + Editor("newField")) +
                  EditorSet("USEREDITORS", 200, Editor("farField"))));
    // Another database's editors go straight into its list.
    EXPECT_NE(p.global.Customisation(200).UserEdits.FindByName("farField"), nullptr);
    ASSERT_EQ(Copies("userField").size(), 2u);
    EXPECT_FALSE(Copies("userField")[0]->ENABLED);
    ASSERT_EQ(Copies("newField").size(), 1u);
    EXPECT_EQ(Copies("newField")[0]->Origin, TUserEdit::kFromUserDefinition);
    EXPECT_EQ(User().UserEdits.FindByName("newField"), nullptr);

    // Replace keeps the copy's ID, so applying updates the editor in its list.
    settings.equalNames = EqualNames::Replace;
    Import(
        Export(EditorSet("USEREDITORS", 100,
                         "<USEREDIT><NAME>newField</NAME><CAPTION>renamed</CAPTION><ENABLED>1</ENABLED></USEREDIT>")));
    ASSERT_EQ(Copies("newField").size(), 1u);
    copies.Apply();
    const auto* applied = static_cast<const TUserEdit*>(User().UserEdits.FindByName("newField"));
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->CAPTION, "renamed");
    EXPECT_EQ(static_cast<const TUserEdit*>(User().UserEdits.FindByName("userField"))->ENABLED, false);

    // The model's editors of either layout go to the model's copies.
    Import(Export("<MODELEDITORS>" + Editor("fromModel") + "</MODELEDITORS>"));
    ASSERT_EQ(Copies("fromModel").size(), 1u);
    EXPECT_EQ(Copies("fromModel")[0]->Origin, TUserEdit::kFromModel);
    copies.Apply();
    EXPECT_NE(p.model.UserEditors.FindByName("fromModel"), nullptr);
}

TEST_F(TemplateImportTest, APackageFileBecomesAPackageOnceAndStampsEverythingItBrings) {
    settings.equalNames = EqualNames::Replace;
    const std::string file =
        Export(Package() + UserSet(100, Template("userCreate")) + EditorSet("USEREDITORS", 100, Editor("userField")));
    EXPECT_TRUE(Import(file).imported);
    TList_Packages& packages = p.global.definitions.CustomTypeSets.Packages;
    ASSERT_EQ(packages.Count(), 1);
    const TPackage& package = *packages.GetItem(0);
    EXPECT_EQ(GuidToString(package.GUID), "{11111111-2222-3333-4444-555555555555}");
    EXPECT_EQ(package.NAME, "Pack");
    EXPECT_EQ(package.AUTHOR, "Ann");
    EXPECT_EQ(package.COMPANY, "Firm");
    EXPECT_EQ(package.VERSION, "2.0");
    EXPECT_EQ(package.FILENAME, "file.te2");
    EXPECT_EQ(package.DESCRIPTION, "What it does");
    EXPECT_TRUE(package.ENABLED);
    // Templates ignore "Replace" in a package, editors follow it.
    const auto templates = Named(User().Templates, "userCreate");
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_EQ(templates[1]->PACKAGEGUID, package.GUID);
    ASSERT_EQ(Copies("userField").size(), 1u);
    EXPECT_EQ(Copies("userField")[0]->PACKAGEGUID, package.GUID);

    prompt.shown.clear();
    EXPECT_FALSE(Import(file).imported);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "The package \"Pack\" already exists \r\nnamed as \"Pack\".");
    EXPECT_EQ(Named(User().Templates, "userCreate").size(), 2u);
    EXPECT_EQ(packages.Count(), 1);
}

TEST_F(TemplateImportTest, FilesForAnotherDatabaseAskWhereAndUnknownDatabasesAreReported) {
    const std::string file = Export(Older(200, "<SERVERUSER>" + Template("far") + "</SERVERUSER>"));
    const struct {
        ImportPlace answer;
        TTemplateList* target;
    } cases[] = {
        {ImportPlace::FileDatabase, &p.global.Customisation(200).Templates},
        {ImportPlace::ModelDatabase, &User().Templates},
        {ImportPlace::Nothing, nullptr},
    };
    for (const auto& c : cases) {
        answer = c.answer;
        asked.clear();
        EXPECT_EQ(Import(file).imported, c.target != nullptr);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], std::make_pair(std::string("Other SQL"), std::string("Test SQL")));
        for (TTemplateList* list : {&p.global.Customisation(200).Templates, &User().Templates}) {
            EXPECT_EQ(Named(*list, "far").size(), list == c.target ? 1u : 0u);
        }
        for (TTemplateList* list : {&p.global.Customisation(200).Templates, &User().Templates}) {
            while (!Named(*list, "far").empty()) {
                list->DeleteAndFree(list->IndexOf(const_cast<TTemplate*>(Named(*list, "far")[0])));
            }
        }
    }

    const ImportReport report = Import(Export(UserSet(999, Template("lost")) + UserSet(100, Template("kept"))));
    ASSERT_EQ(report.notImported.size(), 1u);
    EXPECT_EQ(report.notImported[0], "The templates of the database with ID 999: no such database definition");
    EXPECT_EQ(Named(User().Templates, "kept").size(), 1u);

    // A file for a database no definition has imports nothing.
    EXPECT_THROW(Import(Export(Older(999, "<MODEL>" + Template("m") + "</MODEL>")), true), std::exception);
    EXPECT_TRUE(Named(p.model.ModelTemplates, "m").empty());
}

TEST_F(TemplateImportTest, StartScriptsRunOnlyWhenTheUserSaysSo) {
    const std::string start = "<LANGUAGE>1</LANGUAGE><MAINSCRIPT>1</MAINSCRIPT><EVENTSCRIPTTYPE>1</EVENTSCRIPTTYPE>";
    const std::string file = Export(UserSet(100, Template("Boot", start) + Template("plain"), Template("boot", start)));
    // The setting question (Yes), then the run question (No).
    prompt.answers = {PromptAnswer::Yes, PromptAnswer::No};
    const ImportReport report = Import(file);
    EXPECT_EQ(report.startScripts, (StringList{"BOOT"}));
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].text, kStartEventQuestion);
    EXPECT_TRUE(globalSettings.StartEventEnabled);
    EXPECT_EQ(settingsSaved, 1);
    EXPECT_EQ(prompt.shown[1].text,
              "The imported templates run on application start:\r\nBOOT\r\n\r\nDo you want to run them now?");
    EXPECT_TRUE(ran.empty());

    prompt.shown.clear();
    prompt.answers = {PromptAnswer::Yes};
    Import(file);
    EXPECT_EQ(prompt.shown.size(), 1u);  // the setting is on now
    EXPECT_EQ(ran, (StringList{"BOOT"}));
}

TEST_F(TemplateImportTest, MarksWhatExistsAlready) {
    ExchangeFile file =
        ReadExchangeText(Export(UserSet(100, Template("userCreate") + Template("fresh"), Template("userReport")) +
                                EditorSet("USEREDITORS", 100, Editor("userField") + Editor("other"))),
                         "f", false, &p.model);
    const auto marked = importer.MarkDuplicates(file, settings);
    EXPECT_EQ(marked.size(), 3u);
    EXPECT_TRUE(marked.count(file.userSets[0].templates[0].get()));
    EXPECT_FALSE(marked.count(file.userSets[0].templates[1].get()));
    EXPECT_TRUE(marked.count(file.userSystemTemplates[0].get()));
    EXPECT_TRUE(marked.count(file.userSets[1].editors[0].get()));

    ExchangeFile older = ReadExchangeText(Export(Older(100, "<SYSTEMUSER>" + Template("userReport") + "</SYSTEMUSER>",
                                                       "<MODEL>" + Editor("modelField") + "</MODEL>")),
                                          "f", false, &p.model);
    EXPECT_EQ(importer.MarkDuplicates(older, settings).size(), 2u);
    settings.userSystemTemplates = TTemplate::kModel;
    EXPECT_EQ(importer.MarkDuplicates(older, settings).size(), 1u);
}

TEST_F(TemplateImportTest, WhatTheExportWroteComesBackWithItsFields) {
    TempFolder folder;
    const fs::path file = folder / "all.te2";
    SaveExportFile(file, "<?xml version=\"1.0\"?>", p.global.definitions, p.model, {});

    TestProject target;
    target.global.AddDefinition(200, "Other SQL");
    target.model.DATABASEID = kTestDatabaseId;
    UserEditorCopies targetCopies{target.model};
    TemplateImport into{target.global.definitions, target.model, targetCopies, services};
    ExchangeFile read = ReadExchangeFile(file, false, &target.model);
    ASSERT_TRUE(into.RunImport(read, settings, false).imported);
    targetCopies.Apply();

    const auto same = [](const TBase& a, const TBase& b) {
        StringList left;
        StringList right;
        a.WriteXmlFields(left);
        b.WriteXmlFields(right);
        // ID and LEVEL are the receiver's.
        const auto drop = [](StringList& lines) {
            std::erase_if(lines,
                          [](const std::string& l) { return l.starts_with("<ID>") || l.starts_with("<LEVEL>"); });
        };
        drop(left);
        drop(right);
        return left == right;
    };
    const struct {
        const TListCleared& from;
        const TListCleared& to;
        const char* name;
    } cases[] = {
        {User().Templates, target.global.Customisation(kTestDatabaseId).Templates, "userCreate"},
        {p.global.Customisation(200).Templates, target.global.Customisation(200).Templates, "otherCreate"},
        {p.global.definitions.CustomTypeSets.SystemTemplates, target.global.definitions.CustomTypeSets.SystemTemplates,
         "userReport"},
        {p.model.ModelTemplates, target.model.ModelTemplates, "modelReport"},
        {p.model.UserEditors, target.model.UserEditors, "modelField"},
        {User().UserEdits, target.global.Customisation(kTestDatabaseId).UserEdits, "userField"},
    };
    for (const auto& c : cases) {
        const TBase* original = c.from.FindByName(c.name);
        const TBase* copy = c.to.FindByName(c.name);
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_TRUE(same(*original, *copy)) << c.name;
    }
    EXPECT_EQ(target.model.ModelTemplates.FindByName("entityTemplate"), nullptr);
}

TEST_F(TemplateImportTest, BulkImportReportsEveryFileAndStopsAtADamagedOne) {
    TempFolder folder;
    SaveTextFileAtomically(folder / "a.te2", Export(UserSet(100, Template("a"))));
    SaveTextFileAtomically(folder / "b.te2", Export(UserSet(100, Template("b"))));
    SaveTextFileAtomically(folder / "c.te2", Export(UserSet(100, Template("c"))));
    settings.systemPackage = false;
    prompt.answers = {PromptAnswer::Yes};
    const std::string report = importer.BulkImport(folder.Path(), {"a.te2", "", "b.te2", "c.te2"}, settings, false);
    EXPECT_EQ(report, "Imported \r\n" + (folder / "a.te2").string() + "\r\n" + (folder / "b.te2").string() + "\r\n" +
                          (folder / "c.te2").string() + "\r\n");
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_EQ(Named(User().Templates, name).size(), 1u) << name;
    }

    SaveTextFileAtomically(folder / "b.te2", "<EXPORT><TEMPLATES><![CDATA[");
    prompt.answers = {PromptAnswer::Yes};
    const std::string damaged = importer.BulkImport(folder.Path(), {"a.te2", "b.te2", "c.te2"}, settings, false);
    EXPECT_NE(damaged.find((folder / "a.te2").string()), std::string::npos);
    EXPECT_NE(damaged.find("Not imported: " + (folder / "b.te2").string()), std::string::npos);
    EXPECT_EQ(damaged.find((folder / "c.te2").string()), std::string::npos);
    EXPECT_EQ(Named(User().Templates, "c").size(), 1u);

    prompt.answers = {PromptAnswer::No};
    EXPECT_EQ(importer.BulkImport(folder.Path(), {"a.te2"}, settings, false), "");
}

// An exchange file of the earlier writer, which kept a zero byte that a text held, is imported
// without it, and the report says so under its file.
TEST_F(TemplateImportTest, AZeroByteInATextIsLeftOutAndReportedUnderItsFile) {
    using namespace std::string_literals;
    TempFolder folder;
    SaveTextFileAtomically(folder / "a.te2", Export(UserSet(100, Template("a\0b"s, "<VALUE>x\0</VALUE>"s))));
    settings.systemPackage = false;
    prompt.answers = {PromptAnswer::Yes};
    const std::string report = importer.BulkImport(folder.Path(), {"a.te2"}, settings, false);
    EXPECT_EQ(report, "Imported \r\n" + (folder / "a.te2").string() + "\r\n  The file \"" +
                          (folder / "a.te2").string() +
                          "\" held 2 zero bytes in texts, which were left out: NAME (1), VALUE (1).\r\n");
    ASSERT_EQ(Named(User().Templates, "ab").size(), 1u);
    EXPECT_EQ(Named(User().Templates, "ab")[0]->VALUE, StringList{"x"});
}

// A FIFO or endless input is refused at once with the file's name.
TEST_F(TemplateImportTest, InputWithoutEndIsRefused) {
    TempFolder folder;
    ExpectEndlessInputsRefused(ReadEndlessInputs(folder.Path(), "templates.te2", kMaxTagFileBytes,
                                                 [&](const std::filesystem::path& file) -> std::string {
                                                     try {
                                                         ReadExchangeFile(file, false, &p.model);
                                                     } catch (const std::exception& e) {
                                                         return e.what();
                                                     }
                                                     return "";
                                                 }),
                               "templates.te2");
}

}  // namespace
}  // namespace zentaro::testing
