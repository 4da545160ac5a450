/*
 * Checks how dictionary types go out to a tagged text file and come back through DictListLogic.
 * The list starts with the fixture's two types, Money and Code, and a load appends to them, so the
 * first loaded type stands at index 2. Successful loads are judged by the working types, whose
 * names, data types and widths are adapted where they clash or come from another database. Refused
 * files are judged by the messages collected in the prompt and by a list that still holds just the
 * two starting types, unchanged.
 */
#include <cstdlib>

#include "editors/logic/dictionary/DictListLogic.h"
#include "editors/logic/dictionary/DictionaryFile.h"
#include "editors/logic/dictionary/DictionaryFixture.h"
#include "project/files/TextFile.h"
#include "support/EndlessInput.h"
#include "support/SourceFolder.h"

namespace zentaro::testing {
namespace {

class DictFile : public DictionaryFixture {
protected:
    // The name in the temporary folder is fixed, so a second call in one test reuses the path of
    // the first; a test that loops over texts has to load each one before it writes the next.
    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path file = folder / "in.dd2";
        WriteFile(file, text);
        return file;
    }
    // Joins both names of a type as "NAME/DICTNAME", so one comparison covers the order of the
    // list and the renaming of either name.
    static std::vector<std::string> Names(const DictListLogic& list) {
        std::vector<std::string> names;
        for (const auto& type : list.WorkingTypes()) {
            names.push_back(type->NAME + "/" + type->DICTNAME);
        }
        return names;
    }
};

TEST_F(DictFile, TheFileLaysOutOneElementPerLine) {
    // Distinct values in the optional fields make a swapped or dropped element show up as a
    // difference from the golden text. The description spans two lines to pin how a line break
    // inside a value is laid out.
    code.DEFAULT = "'x'";
    code.CHECK = "value <> ''";
    code.DEF = "d1";
    code.DEF2 = "d2";
    code.USERDATATYPE = "t_code";
    code.DESCRIPTION = "line 1\r\nline 2";
    code.NOTES = "n";
    code.UserVariables().AddString("Owner", "me");
    const std::string text = WriteDictionaryFile({&code}, kTestDatabaseId);
    const std::filesystem::path golden = SourceFolder() / "tests/editors/logic/dictionary/golden/Dictionary.dd2";
    // With the variable set, the golden file is replaced first and the comparison below reads back
    // the text just written. Such a run cannot catch a changed layout; the difference in the
    // golden file has to be looked at instead.
    if (std::getenv("ZENTARO_WRITE_SAMPLES") != nullptr) {
        WriteFile(golden, text);
    }
    EXPECT_EQ(text, ReadFile(golden));
}

TEST_F(DictFile, SavingAndLoadingIntoTheSameModelAddsEveryTypeAgain) {
    // The values mix markup characters with "]]>", the sequence that ends a CDATA section. Written
    // as it stands inside such a section, it would cut the text short on loading.
    money.NAME = "Money <&>";
    money.DEFAULT = "a]]>b";
    money.CHECK = "x < 1 & y > 2";
    money.USERDATATYPE = "<t&>";
    money.DESCRIPTION = "first\r\nsecond ]]> third";
    money.NOTES = "]]>";
    money.DEF3 = "kept";
    money.UserVariables().AddString("Owner", "a]]>b <&>");
    DictListLogic list(p.model, false, 0);
    ASSERT_TRUE(list.SaveToFile(folder / "Dictionary.dd2"));
    ASSERT_TRUE(list.LoadFromFile(folder / "Dictionary.dd2"));
    ASSERT_TRUE(list.LoadFromFile(folder / "Dictionary.dd2"));
    EXPECT_TRUE(list.Changed());
    // Both names get the first free number. The first load finds Money taken and makes Money1; the
    // second finds Money and Money1 taken and makes Money2. Code goes the same way, which gives 2
    // + 2 + 2 types.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Money <&>/Money", "Code/Code", "Money <&>1/Money1", "Code1/Code1",
                                                     "Money <&>2/Money2", "Code2/Code2"}));
    std::vector<int32_t> ids;
    std::vector<std::string> guids;
    for (const auto& type : list.WorkingTypes()) {
        ids.push_back(type->ID);
        guids.push_back(type->GetGuidString());
    }
    // std::unique drops only neighbouring repeats, so the values are sorted first; it then returns
    // end() exactly when no value occurs twice. The file carries the same types both times, so
    // this shows that loaded types do not share an ID or GUID with those already listed.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    std::sort(guids.begin(), guids.end());
    EXPECT_EQ(std::unique(guids.begin(), guids.end()), guids.end());
    // Indexes 0 and 1 are the starting types, so index 2 is Money as the first load brought it in.
    TDict_item& loaded = *list.WorkingTypes()[2];
    EXPECT_EQ(loaded.DEFAULT, money.DEFAULT);
    EXPECT_EQ(loaded.CHECK, money.CHECK);
    EXPECT_EQ(loaded.USERDATATYPE, money.USERDATATYPE);
    EXPECT_EQ(loaded.DESCRIPTION, money.DESCRIPTION);
    EXPECT_EQ(loaded.NOTES, money.NOTES);
    EXPECT_EQ(loaded.DEF3, "kept");
    EXPECT_EQ(loaded.DATATYPEID, kNumberType);
    EXPECT_EQ(loaded.LENGTH, 12);
    EXPECT_EQ(loaded.DECIMAL, 2);
    EXPECT_EQ(loaded.UserVariables().GetString("Owner"), "a]]>b <&>");
    EXPECT_TRUE(Prompt().shown.empty());
}

// A file of the earlier writer, which kept a zero byte that a text held, loads without it and the
// user is told once.
TEST_F(DictFile, AZeroByteInATextIsLeftOutAndTheUserToldOnce) {
    using namespace std::string_literals;
    // The s suffix builds the string from the literal's full length. A plain character pointer
    // would end at the first \0 and the file would break off inside NAME.
    const std::filesystem::path file =
        Write("<DICTLIST>\r\n<SERVERID>"s + std::to_string(kTestDatabaseId) +
              "</SERVERID>\r\n<DICTTYPE>\r\n<NAME>Te\0xt</NAME>\r\n<DICTNAME>text</DICTNAME>\r\n"
              "<DEFAULT><![CDATA[no\0ne]]></DEFAULT>\r\n</DICTTYPE>\r\n</DICTLIST>\r\n"s);
    DictListLogic list(p.model, false, 0);
    ASSERT_TRUE(list.LoadFromFile(file));
    ASSERT_EQ(list.WorkingTypes().size(), 3u);
    EXPECT_EQ(list.WorkingTypes()[2]->NAME, "Text");
    EXPECT_EQ(list.WorkingTypes()[2]->DEFAULT, "none");
    // Both elements share one message: the total of 2 comes first, then a count for each element
    // in the order of the file.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"The file \"" + file.string() +
                                                 "\" held 2 zero bytes in texts, which were left out: NAME (1), "
                                                 "DEFAULT (1)."}));
}

TEST_F(DictFile, AFileOfAnotherDatabaseConvertsThroughTheTransformLists) {
    ttyp_sady& other = p.global.AddDefinition(200, "Other SQL");
    // TRANSFORMTO names a code to look for among the TRANSFORMCODE values of the model's own
    // database, here with a width after the comma.
    other.DataTypes.AddType(21, "Text", true, false, 4000, 1, 30, 0, 0, 0)->TRANSFORMTO = "VCHAR,500";
    // Entries are separated by semicolons and tried in turn: NOPE matches no code of the target,
    // so INT decides.
    other.DataTypes.AddType(22, "Whole", false, false, 0, 0, 0, 0, 0, 0)->TRANSFORMTO = "NOPE;INT";
    other.DataTypes.AddType(23, "Blob", false, false, 0, 0, 0, 0, 0, 0);
    p.definition.DataTypes.FindById(kStringType)->TRANSFORMCODE = "VCHAR";
    p.definition.DataTypes.FindById(kIntegerType)->TRANSFORMCODE = "INT";
    // The form older programs write: raw CDATA, the user type unescaped, older element names.
    const std::filesystem::path file = Write(
        "<DICTLIST>\r\n<SERVERID>200</SERVERID>\r\n"
        "<DICTTYPE>\r\n<NAME>Text</NAME>\r\n<ID>1</ID>\r\n<DICTNAME>text</DICTNAME>\r\n<DATATYPEID>21</DATATYPEID>\r\n"
        "<LENGTH>40</LENGTH>\r\n<DECIMAL>0</DECIMAL>\r\n<DEFAULT><![CDATA[none]]></DEFAULT>\r\n"
        "<USERDATATYPE>t_text</USERDATATYPE>\r\n</DICTTYPE>\r\n"
        "<DICT>\r\n<NAME>Whole</NAME>\r\n<ID>2</ID>\r\n<PHNAME>whole</PHNAME>\r\n<IDTYPE>22</IDTYPE>\r\n"
        "<DESCR><![CDATA[old]]></DESCR>\r\n</DICT>\r\n"
        "<DICTTYPE>\r\n<NAME>Blob</NAME>\r\n<ID>3</ID>\r\n<DATATYPEID>23</DATATYPEID>\r\n<LENGTH>7</LENGTH>\r\n"
        "</DICTTYPE>\r\n</DICTLIST>\r\n");
    DictListLogic list(p.model, false, 0);
    ASSERT_TRUE(list.LoadFromFile(file));
    ASSERT_EQ(list.WorkingTypes().size(), 5u);
    struct Expected {
        const char* name;
        const char* physicalName;
        int32_t dataTypeId;
        int32_t length;
    };
    // Text has LENGTH 40 in the file, but the 500 of "VCHAR,500" replaces it and is cut to 255.
    // Blob loses its 7 along with its type and gets the default width of 20. Whole names no length
    // and ends with 0.
    const Expected expected[] = {
        {"Text", "text", kStringType, 255},  // the transform width, clamped
        {"Whole", "whole", kIntegerType, 0},
        {"Blob", "", kStringType, 20},  // no counterpart: the default type and width
    };
    for (size_t i = 0; i < 3; ++i) {
        const TDict_item& type = *list.WorkingTypes()[i + 2];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(type.NAME, expected[i].name);
        EXPECT_EQ(type.DICTNAME, expected[i].physicalName);
        EXPECT_EQ(type.DATATYPEID, expected[i].dataTypeId);
        EXPECT_EQ(type.LENGTH, expected[i].length);
    }
    // The older element names fill the same fields as the newer ones: DESCR arrives in
    // DESCRIPTION, as PHNAME did in DICTNAME and IDTYPE in DATATYPEID above.
    EXPECT_EQ(list.WorkingTypes()[2]->USERDATATYPE, "t_text");
    EXPECT_EQ(list.WorkingTypes()[3]->DESCRIPTION, "old");
}

TEST_F(DictFile, ABadFileIsReportedAndAddsNothing) {
    // Names a database, so that the cases built on it are reported for the fault inside their type
    // and not for a missing SERVERID.
    const std::string head = "<DICTLIST>\r\n<SERVERID>100</SERVERID>\r\n";
    struct Case {
        std::string text;
        // Needs to be only a part of the text shown, so a case does not pin the words around it.
        std::string message;
    };
    const Case cases[] = {
        {head + "<DICTTYPE><NAME>A</NAMX></DICTTYPE></DICTLIST>", "Invalid suffix, is NAMX, should be NAME"},
        {head + "<DICTTYPE><NAME>A</NAME><ID>x1</ID></DICTTYPE></DICTLIST>", "'x1' is not a valid integer value"},
        {head + "<DICTTYPE><NAME>A</NAME><GUID>{nope}</GUID></DICTTYPE></DICTLIST>", "GUID"},
        {"<DICTLIST><DICTTYPE><NAME>A</NAME></DICTTYPE></DICTLIST>", "The file names no database; nothing was loaded."},
        {"<DICTLIST><SERVERID>0</SERVERID><DICTTYPE><NAME>A</NAME></DICTTYPE></DICTLIST>",
         "The file names no database; nothing was loaded."},
        {"<DICTLIST><SERVERID>555</SERVERID><DICTTYPE><NAME>A</NAME></DICTTYPE></DICTLIST>",
         "Templates for database with ID 555 doesn't exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The prompt outlives the loop pass; without clearing it, the count of one message below
        // would include those of earlier cases.
        Prompt().shown.clear();
        DictListLogic list(p.model, false, 0);
        EXPECT_FALSE(list.LoadFromFile(Write(c.text)));
        ASSERT_EQ(Prompt().shown.size(), 1u);
        EXPECT_NE(Prompt().shown[0].text.find(c.message), std::string::npos) << Prompt().shown[0].text;
        EXPECT_EQ(Prompt().shown[0].icon, PromptIcon::Error);
        // Several cases hold a readable type A before or beside the fault, so this also rules out
        // a partly loaded file.
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Money/Money", "Code/Code"}));
        EXPECT_FALSE(list.Changed());
    }
}

TEST_F(DictFile, AFileThatCannotBeWrittenIsReported) {
    DictListLogic list(p.model, false, 0);
    // The target is the folder itself, which cannot be opened as a file for writing.
    EXPECT_FALSE(list.SaveToFile(folder.Path()));
    ASSERT_EQ(Prompt().shown.size(), 1u);
    EXPECT_FALSE(list.LoadFromFile(folder / "missing.dd2"));
    // The messages add up: the failed save left one, so 2 means that the failed load reported
    // exactly one more.
    EXPECT_EQ(Prompt().shown.size(), 2u);
}

// A FIFO or endless input is refused at once, named in the error box; nothing is added.
TEST_F(DictFile, InputWithoutEndIsRefused) {
    DictListLogic list(p.model, false, 0);
    // The callback turns one load into its message text. It clears the prompt first, so an earlier
    // input's message is not taken for this one, and an empty string means that nothing was
    // reported.
    ExpectEndlessInputsRefused(ReadEndlessInputs(folder.Path(), "types.dd2", kMaxTagFileBytes,
                                                 [&](const std::filesystem::path& file) -> std::string {
                                                     Prompt().shown.clear();
                                                     list.LoadFromFile(file);
                                                     return Prompt().shown.empty() ? "" : Prompt().shown[0].text;
                                                 }),
                               "types.dd2");
    // One list served all the inputs, so checking it once at the end covers each of them.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Money/Money", "Code/Code"}));
    EXPECT_FALSE(list.Changed());
}

}  // namespace
}  // namespace zentaro::testing
