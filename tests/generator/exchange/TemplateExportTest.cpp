#include "generator/exchange/TemplateExport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ExportFixture.h"
#include "model/xml/XmlElement.h"
#include "model/xml/XmlParser.h"
#include "project/files/TextFile.h"
#include "support/SourceFolder.h"
#include "support/TempFolder.h"

// tests/generator/golden/export/*.te2 are written by these tests with ZENTARO_WRITE_SAMPLES=1.
namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

const Guid kPackageGuid{0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};

class TemplateExportTest : public ExportFixture {
protected:
    std::string Written(const TemplateExportOptions& options) {
        const fs::path file = folder / "export.te2";
        SaveExportFile(file, "<?xml version=\"1.0\" encoding=\"windows-1250\"?>", p.global.definitions, p.model,
                       options);
        return ReadFile(file);
    }
    void ExpectGolden(const std::string& name, const std::string& text) {
        const fs::path file = SourceFolder() / "tests/generator/golden/export" / name;
        if (std::getenv("ZENTARO_WRITE_SAMPLES") != nullptr) {
            SaveFileAtomically(file, text);
        }
        EXPECT_TRUE(ReadFile(file) == text) << file << " differs; the export now is:\n" << text;
    }

    TempFolder folder;
};

// The element paths of every TEMPLATE named name below element.
void PathsOf(const TXmlElement& element, const std::string& path, const std::string& name,
             std::vector<std::string>& paths) {
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TXmlElement& child = *element.Child(i);
        if (child.GetKind() != TXmlElement::kElement) {
            continue;
        }
        const TXmlElement* nameElement = child.ChildByName("NAME");
        if (child.Name() == "TEMPLATE" && nameElement != nullptr && nameElement->AsText() == name) {
            paths.push_back(path);
        } else {
            PathsOf(child, path.empty() ? child.Name() : path + "/" + child.Name(), name, paths);
        }
    }
}

std::vector<std::string> PathsOf(const std::string& text, const std::string& name) {
    TXmlParser parser;
    parser.SetText(text);
    parser.Parse();
    std::vector<std::string> paths;
    PathsOf(parser.Root(), "", name, paths);
    return paths;
}

TEST_F(TemplateExportTest, APlainExportWritesTheTickedTemplatesAndEditorsWithTheModelsOwn) {
    TemplateExportOptions options;
    options.notes = "First line\r\nsecond line";
    const std::string text = Written(options);
    ExpectGolden("plain.te2", text);
    EXPECT_EQ(PathsOf(text, "modelReport"), std::vector<std::string>{"EXPORT/MODELTEMPLATES"});
    EXPECT_TRUE(PathsOf(text, "entityTemplate").empty());
    EXPECT_TRUE(PathsOf(text, "sysReport").empty());  // no expert mode
    EXPECT_TRUE(PathsOf(text, "notTicked").empty());
    EXPECT_EQ(text.find("<PACKAGE>"), std::string::npos);
    EXPECT_NE(text.find("\r\n<DESCRIPTION><![CDATA[First line\r\nsecond line]]></DESCRIPTION>\r\n<MODELTEMPLATES>"),
              std::string::npos);
}

TEST_F(TemplateExportTest, APackageExportHasItsHeaderAndNoModelElements) {
    TemplateExportOptions options;
    options.package = ExportPackage{kPackageGuid, "Reports & more", "Firm", "Author", "1.2"};
    const std::string text = Written(options);
    ExpectGolden("package.te2", text);
    EXPECT_EQ(text.find("<MODELTEMPLATES>"), std::string::npos);
    EXPECT_EQ(text.find("<MODELEDITORS>"), std::string::npos);
}

TEST_F(TemplateExportTest, NothingTickedLeavesEmptyBlocks) {
    Untick();
    TemplateExportOptions options;
    options.expert = true;
    ExpectGolden("nothing.te2", Written(options));
}

// Each ticked model template once, in the place chosen, even where nothing else of that list is
// ticked; built-in places only in expert mode.
TEST_F(TemplateExportTest, PackageModelTemplatesGoWhereTheyAreToBeSavedAndOnlyThere) {
    struct Case {
        ModelTemplatesPlace place;
        bool expert;
        std::string path;
    };
    const Case cases[] = {
        {ModelTemplatesPlace::UserSystem, false, "EXPORT/USERTEMPLATES/SERVERS/SYSTEM/TEMPLATES"},
        {ModelTemplatesPlace::UserDatabase, false, "EXPORT/USERTEMPLATES/SERVERS/SERVER/TEMPLATES"},
        {ModelTemplatesPlace::UserDatabase, true, "EXPORT/USERTEMPLATES/SERVERS/SERVER/TEMPLATES"},
        {ModelTemplatesPlace::Database, true, "EXPORT/SYSTEMTEMPLATES/SERVERS/SERVER/TEMPLATES"},
        {ModelTemplatesPlace::System, true, "EXPORT/SYSTEMTEMPLATES/SERVERS/SYSTEM/TEMPLATES"},
        {ModelTemplatesPlace::System, false, "EXPORT/USERTEMPLATES/SERVERS/SYSTEM/TEMPLATES"},
    };
    Untick();
    p.model.ModelTemplates.FindByName("modelReport")->Selected = true;
    p.model.ModelTemplates.FindByName("entityTemplate")->Selected = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.place) * 2 + c.expert);
        TemplateExportOptions options;
        options.expert = c.expert;
        options.package = ExportPackage{kPackageGuid, "P", "", "", ""};
        options.modelTemplatesAs = c.place;
        const std::string text = Written(options);
        EXPECT_EQ(PathsOf(text, "modelReport"), std::vector<std::string>{c.path});
        EXPECT_EQ(PathsOf(text, "entityTemplate"), std::vector<std::string>{c.path});
        if (c.path.ends_with("SERVER/TEMPLATES")) {
            EXPECT_NE(text.find("<DATABASEID>100</DATABASEID>"), std::string::npos);
        }
    }
}

TEST_F(TemplateExportTest, MarkupInNamesAndTextsSurvivesTheTagParser) {
    Untick();
    TTemplate& odd = Add(p.global.definitions.CustomTypeSets.SystemTemplates, TTemplate::kUserSystem, "a & b <c>",
                         "if (a < b && c]]>d) {\r\n  x = \"<&>\";\r\n}");
    odd.DESCRIPTION = "note ]]> & <b>";
    TXmlParser parser;
    parser.SetText(Written({}));
    parser.Parse();
    const TXmlElement* element = parser.Root().ChildByName("EXPORT");
    for (const char* name : {"USERTEMPLATES", "SERVERS", "SYSTEM", "TEMPLATES", "TEMPLATE"}) {
        ASSERT_NE(element, nullptr) << name;
        element = element->ChildByName(name);
    }
    ASSERT_NE(element, nullptr);
    TTemplate read(nullptr);
    read.ReadXmlFields(*element);
    EXPECT_EQ(read.NAME, odd.NAME);
    EXPECT_EQ(read.VALUE, odd.VALUE);
    EXPECT_EQ(read.DESCRIPTION, odd.DESCRIPTION);
}

TEST_F(TemplateExportTest, AFileThatCannotBeWrittenIsNamedInTheError) {
    const fs::path file = folder / "export.te2";
    fs::create_directories(file);  // a folder where the file should go
    try {
        SaveExportFile(file, "<?xml?>", p.global.definitions, p.model, {});
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
    EXPECT_TRUE(fs::is_directory(file));
}

}  // namespace
}  // namespace zentaro::testing
