/*
 * Checks the XML form of a model file from both sides: the text the writer lays out, and what the
 * reader makes of that text, of older files, of broken ones and of fields in unusual layouts. Many
 * tests build a model in a TestProject or take a text by hand, load it into a new model and
 * compare by writing it again or by looking at single objects. Where the streamed reader is under
 * test, TXmlParser with ReadXmlFields gives the second opinion. Messages to the user collect in
 * the project's prompt, which several tests count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "ModelFileTesting.h"
#include "model/base/FieldTable.h"
#include "model/xml/XmlParser.h"
#include "model/xml/XmlWriter.h"
#include "project/modelfile/ListOrder.h"
#include "project/modelfile/ModelFile.h"
#include "project/modelfile/ModelFileError.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The element names of the lines between "<PROPERTIES>" and "</PROPERTIES>", in order.
StringList PropertyNames(const std::string& xml) {
    // Reads the first PROPERTIES block only: the flag keeps a later open tag from restarting it
    // and the first close tag ends the loop. Each line of the block is taken for the start of a
    // field, so a property text of several lines would add names that are none.
    StringList names;
    const StringList lines = SplitLines(xml);
    bool inside = false;
    for (std::string line : lines) {
        if (line.rfind("<PROPERTIES>", 0) == 0 && !inside) {
            inside = true;
            // The first property stands on the same line as the open tag, whose 12 characters are
            // cut off here; otherwise PROPERTIES would be listed in place of it.
            line = line.substr(12);
        }
        if (!inside) {
            continue;
        }
        if (line == "</PROPERTIES>") {
            break;
        }
        names.push_back(line.substr(1, line.find('>') - 1));
    }
    return names;
}

// The lines that hold one open or close tag and nothing else: the tree's skeleton.
StringList Skeleton(const std::string& xml) {
    StringList lines;
    for (const std::string& line : SplitLines(xml)) {
        // A second "<" means the line also holds a field, so
        // "<PROPERTIES><PROJECTNAME>Shop</PROJECTNAME>" is left out while the submodel's bare
        // "<PROPERTIES>" is kept. The check for a question mark drops the XML declaration.
        const bool tagOnly = line.size() > 2 && line.front() == '<' && line.back() == '>' &&
                             line.find('<', 1) == std::string::npos && line[1] != '?';
        if (tagOnly) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The text is written, read and written again, and both texts must match to the byte. This finds
// fields the reader loses or changes, but a field the writer leaves out would be missing from
// both; the test through the binary form covers that.
TEST(XmlModelFile, AModelUsingEveryListWritesReadsAndWritesTheSameText) {
    TestProject p;
    BuildFullModel(p);
    const std::string xml = XmlOf(p.model);
    TempFolder folder;
    auto read = Reloaded(p.global, folder / "full.DMX", xml);
    EXPECT_EQ(ShownTexts(p.global.prompt), "");
    EXPECT_EQ(XmlOf(*read), xml);
    // The XML reader names no file and takes no lock.
    EXPECT_TRUE(read->FileName.empty());
    EXPECT_FALSE(read->IsModified());
}

TEST(XmlModelFile, BinaryToXmlToBinaryLosesNothing) {
    TestProject p;
    BuildFullModel(p);
    const std::vector<uint8_t> bytes = BinaryOf(p.model);
    TempFolder folder;
    auto fromBinary = Reloaded(p.global, folder / "a.dm2", AsText(bytes));
    const std::string xml = XmlOf(*fromBinary);
    auto fromXml = Reloaded(p.global, folder / "a.dmx", xml);
    // The same bytes after the way through XML show that the XML text carried whatever the binary
    // form stores.
    EXPECT_EQ(BinaryOf(*fromXml), bytes);
    EXPECT_EQ(ShownTexts(p.global.prompt), "");

    // What the XML file's original content left out is all there.
    EXPECT_EQ(fromXml->ModelGuid, p.model.ModelGuid);
    // These checks look at the model itself: equal bytes would not show a value that both forms
    // lose.
    EXPECT_EQ(fromXml->DfdFont, p.model.DfdFont);
    EXPECT_EQ(fromXml->TreeWidth, 256);
    EXPECT_EQ(fromXml->RtfFileName, p.model.RtfFileName);
    EXPECT_EQ(fromXml->Checks, p.model.Checks);
    EXPECT_EQ(fromXml->ModelTemplates.Count(), 2);
    EXPECT_EQ(fromXml->CheckDicts.Count(), 1);
    EXPECT_EQ(fromXml->DefaultDicts.Count(), 1);
    EXPECT_EQ(fromXml->UserEditors.Count(), 2);
    EXPECT_EQ(fromXml->ToDoItems.Count(), 1);
    // The procedure of an entity, which only LISTTRIGGERS holds, came back in its place.
    EXPECT_EQ(fromXml->Triggers.GetItem(0)->NAME, "p_order");

    // Every switch the other way: none of them is lost or read into another.
    FlipModelSwitches(p.model);
    // A switch that the XML form lost would come back with one fixed value and match by chance in
    // one of the two runs, but not in both.
    const std::vector<uint8_t> flipped = BinaryOf(p.model);
    EXPECT_EQ(BinaryOf(*Reloaded(p.global, folder / "flipped.dmx", XmlOf(p.model))), flipped);
}

TEST(XmlModelFile, TheFileIsLaidOutAsOtherProgramsExpect) {
    TestProject p;
    // The model is kept small so that its whole skeleton can be listed below, with the lists it
    // leaves empty showing as an open and a close tag.
    TEntita& customer = p.build.Entity("Customer");
    TAtribut& id = p.build.Key(customer, "Id");
    p.build.AlterKey(customer, "ak", {&id});
    p.build.Index(customer, "ix", {&id});
    p.build.Relation(customer, customer, TRelace::kInformative);
    // An entity's trigger is written twice, inside its entity and again under LISTTRIGGERS, while
    // the TRIGGERS list of the ERD stays empty.
    p.build.Trigger(customer, "t", "x");
    TSubmodel& main = *p.model.CreateMainSubmodel();
    p.build.Place(main, p.build.Note("n"));
    TProces& top = p.build.Process("P", 0);
    p.build.Terminator("T", top.ID);
    p.model.TitleBlock.PROJECTNAME = "Shop";

    const std::string xml = XmlOf(p.model);
    const StringList lines = SplitLines(xml);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"windows-1250\"?>");
    EXPECT_EQ(lines[1], "<MODEL>");
    EXPECT_EQ(lines[2], "<PROPERTIES><PROJECTNAME>Shop</PROJECTNAME>");
    EXPECT_EQ(lines.back(), "</MODEL>");
    // The last ten bytes are the 8 of the close tag and CR LF; lines.back() above shows that
    // SplitLines gives no empty line after that.
    EXPECT_EQ(xml.substr(xml.size() - 10), "</MODEL>\r\n");

    // The order counts as much as the names: the comparison fails when a property is added,
    // dropped or moved.
    EXPECT_EQ(PropertyNames(xml),
              (StringList{"PROJECTNAME", "MODELNAME", "AUTHOR", "COMPANY", "VERSION", "FILEVERSION", "CREATED",
                          "MODIFIED", "DESCRIPTION", "STORAGE", "DATABASEID", "SCRIPTBEFORE", "SCRIPTAFTER", "FONT",
                          "ZOOM", "COLOR", "LSHADOW", "LFULLROLENAME", "RULETABLENAME", "RULECOLNAME", "RULEDICTNAME",
                          "RULEPKCONSTRAINTNAME", "RULERELNAME", "IDSUBMOD", "LDRIPARUPDRESTRICT", "LDRIPARUPDCASCADE",
                          "LDRIPARUPDSETNULL", "LDRIPARUPDSETDEFAULT", "LDRIPARDELRESTRICT", "LDRIPARDELCASCADE",
                          "LDRIPARDELSETNULL", "LDRIPARDELSETDEFAULT", "LDRICHILDINSRESTRICT", "LDRICHILDUPDRESTRICT",
                          "LDROPTABLESGENER", "LTRIGGERSGENER", "LINDEXESGENER", "LTABLESGENER", "LDROPDOMAINSGENER",
                          "LDOMAINSGENER", "LDICTASDOMAINSGENER", "LDRIGENER", "LDROPINDEXESGENER",
                          "LDROPTRIGGERSGENER", "LTRIGGERSUSERGENER", "LPKGENER", "LSCRIPTBEFOREGENER",
                          "LSCRIPTAFTERGENER", "LPKASCONSTRAINTGENER", "LFKASCONSTRAINTGENER", "LALTERKEYGENER",
                          "LPROCEDURESGENER", "LVIEWSGENER", "LENTITYOTHERSGENER", "SCRIPTFILENAME", "DISPLAYLEVEL",
                          "DATATYPE", "SYNCHRONIZATION", "DEFAULTPHRELNAME", "SYNCHPARCIALITY", "VARIABLES",
                          // What the binary file keeps beyond the original list.
                          "MODELGUID", "DFDCOLOR", "DFDFONT", "DFDZOOM", "TREEVISIBLE", "TREEWIDTH", "LVALIDBASIC",
                          "LVALIDDFD", "LVALIDERD", "LVALIDERDDFD", "VALIDWARNING", "VALIDHINT", "VALIDDUPLREL",
                          "VALIDDUPLENT", "NAMECASE", "DROPPROCEDURESGENER", "DROPUSERTRIGGERSGENER", "DROPVIEWSGENER",
                          "ROLESGENER", "ROLEPERMISSGENER", "USERPERMISSGENER", "USERSINROLESGENER", "SELECTEDONLY",
                          "GENERSUBMODELID", "FORMATVERSION", "TITLEBLOCKID", "TITLEBLOCKNAME", "TITLEBLOCKGUID"}));

    // Lists and nesting: every line that is an open or close tag alone.
    EXPECT_EQ(Skeleton(xml), (StringList{"<MODEL>",
                                         "</PROPERTIES>",
                                         "<ERD>",
                                         "<SUBMODELS>",
                                         "<SUBMODEL>",
                                         "<PROPERTIES>",
                                         "</PROPERTIES>",
                                         "<SUBMODELITEMS>",
                                         "<SUBMODELITEM>",
                                         "</SUBMODELITEM>",
                                         "</SUBMODELITEMS>",
                                         "</SUBMODEL>",
                                         "</SUBMODELS>",
                                         "<DICTTYPES>",
                                         "</DICTTYPES>",
                                         "<ENTITIES>",
                                         "<ENTITY>",
                                         "<ATTRIBUTES>",
                                         "<ATTRIBUTE>",
                                         "<RELATIONFKIDS>",
                                         "</RELATIONFKIDS>",
                                         "<ENTITYFKIDS>",
                                         "</ENTITYFKIDS>",
                                         "<ATTRFKIDS>",
                                         "</ATTRFKIDS>",
                                         "</ATTRIBUTE>",
                                         "</ATTRIBUTES>",
                                         "<ALTERKEY>",
                                         "<ALTERKEYITEM>",
                                         "</ALTERKEYITEM>",
                                         "</ALTERKEY>",
                                         "<RELATIONS>",
                                         "<RELATION>",
                                         "</RELATION>",
                                         "</RELATIONS>",
                                         "<INDEXES>",
                                         "<INDEX>",
                                         "<INDEXITEM>",
                                         "</INDEXITEM>",
                                         "</INDEX>",
                                         "</INDEXES>",
                                         "<TRIGGERS>",
                                         "<TRIGGER>",
                                         "</TRIGGER>",
                                         "</TRIGGERS>",
                                         "</ENTITY>",
                                         "</ENTITIES>",
                                         "<TRIGGERS>",
                                         "</TRIGGERS>",
                                         "<TEXTOBJECTS>",
                                         "</TEXTOBJECTS>",
                                         "<USERS>",
                                         "</USERS>",
                                         "<USERROLES>",
                                         "</USERROLES>",
                                         "<USERROLEUSERS>",
                                         "</USERROLEUSERS>",
                                         "<USERPERMISSIONS>",
                                         "</USERPERMISSIONS>",
                                         "<TEXTES>",
                                         "<FREETEXT>",
                                         "</FREETEXT>",
                                         "</TEXTES>",
                                         "<STAMPS>",
                                         "</STAMPS>",
                                         "<LISTTRIGGERS>",
                                         "<TRIGGER>",
                                         "</TRIGGER>",
                                         "</LISTTRIGGERS>",
                                         "</ERD>",
                                         "<DFD>",
                                         "<PROCESS>",
                                         "<TERMINATOR>",
                                         "</TERMINATOR>",
                                         "</PROCESS>",
                                         "</DFD>",
                                         "<TEMPLATES>",
                                         "</TEMPLATES>",
                                         "<CHECKDICTS>",
                                         "</CHECKDICTS>",
                                         "<DEFAULTDICTS>",
                                         "</DEFAULTDICTS>",
                                         "<USEREDITS>",
                                         "</USEREDITS>",
                                         "<TODOITEMS>",
                                         "</TODOITEMS>",
                                         "<LISTORDER>",
                                         "</LISTORDER>",
                                         "</MODEL>"}));
    // SUBMODELITEMS and ATTRIBUTES hold one object each, so each entry is a single 1. The entries
    // are whole fields on one line, which is why the skeleton shows nothing between the LISTORDER
    // tags.
    EXPECT_NE(xml.find("<LISTORDER>\r\n<SUBMODELITEMS>1</SUBMODELITEMS>\r\n<ATTRIBUTES>1</ATTRIBUTES>\r\n"),
              std::string::npos);
}

// A file as the program wrote it before the additions: no LISTORDER, a procedure of an entity
// only in LISTTRIGGERS, the older DEFAUTPHRELNAME, a zero zoom, three nested process levels.
constexpr const char* kOlderFile = R"(<?xml version="1.0" encoding="iso-8859-1"?>
<MODEL>
<DFD>
<PROCESS><NAME>A</NAME><ID>1</ID><PROCESSID>0</PROCESSID>
<PROCESS><NAME>B</NAME><ID>2</ID><PROCESSID>1</PROCESSID>
<PROCESS><NAME>C</NAME><ID>3</ID><PROCESSID>2</PROCESSID></PROCESS>
<TERMINATOR><NAME>T</NAME><ID>4</ID><PROCESSID>2</PROCESSID></TERMINATOR>
</PROCESS>
</PROCESS>
</DFD>
<PROPERTIES><DATABASEID>100</DATABASEID>
<ZOOM>0</ZOOM>
<SYNCHRONIZATION>2</SYNCHRONIZATION>
<DEFAUTPHRELNAME>fk_%relname%</DEFAUTPHRELNAME>
<FILEVERSION>2.8.5</FILEVERSION>
<UNKNOWN>ignored</UNKNOWN>
</PROPERTIES>
<ERD>
<ENTITIES>
<ENTITY><NAME>E</NAME><ID>5</ID>
<TRIGGERS><TRIGGER><NAME>t</NAME><ID>2</ID><ENTITYID>5</ENTITYID><TYPE>0</TYPE></TRIGGER></TRIGGERS>
</ENTITY>
</ENTITIES>
<TRIGGERS><TRIGGER><NAME>v</NAME><ID>3</ID><ENTITYID>0</ENTITYID><TYPE>2</TYPE></TRIGGER></TRIGGERS>
<LISTTRIGGERS>
<TRIGGER><NAME>p</NAME><ID>1</ID><ENTITYID>5</ENTITYID><TYPE>1</TYPE></TRIGGER>
<TRIGGER><NAME>t</NAME><ID>2</ID><ENTITYID>5</ENTITYID><TYPE>0</TYPE></TRIGGER>
<TRIGGER><NAME>v</NAME><ID>3</ID><ENTITYID>0</ENTITYID><TYPE>2</TYPE></TRIGGER>
</LISTTRIGGERS>
</ERD>
</MODEL>
)";

TEST(XmlModelFile, OlderFilesLoadAsTheyWereMeant) {
    TestProject p;
    auto read = NewModel(p.global);
    // The text puts DFD before PROPERTIES and ERD last, so this also shows that the sections need
    // not come in the order the writer uses.
    LoadFromXmlText(*read, kOlderFile);
    EXPECT_EQ(read->ZOOM, 0);  // no correction to 100 here
    EXPECT_EQ(read->SYNCHRONIZATION, 2);
    // Filled from the element DEFAUTPHRELNAME, the older spelling; the writer uses
    // DEFAULTPHRELNAME.
    EXPECT_EQ(read->DEFAULTPHRELNAME, "fk_%relname%");
    EXPECT_EQ(read->FILEVERSION, "2.8.5");
    // Procedures of an entity come from LISTTRIGGERS, once, and the list keeps that order.
    ASSERT_EQ(read->Triggers.Count(), 3);
    // The file holds five TRIGGER elements for three objects, as t and v stand both in their own
    // place and in LISTTRIGGERS. The same ID must not make a second object, and p, found in
    // LISTTRIGGERS alone, comes first as it does there.
    EXPECT_EQ(read->Triggers.GetItem(0)->NAME, "p");
    EXPECT_EQ(read->Triggers.GetItem(1)->NAME, "t");
    EXPECT_EQ(read->Triggers.GetItem(2)->NAME, "v");
    // Levels come from PROCESSID, not from the nesting; a process follows its own level's objects.
    ASSERT_EQ(read->Processes.Count(), 3);
    // The innermost process comes first, since each one is placed behind those inside it: C stands
    // in B and B in A.
    EXPECT_EQ(read->Processes.GetItem(0)->NAME, "C");
    EXPECT_EQ(read->Processes.FindById(3)->PROCESSID, 2);
    EXPECT_EQ(read->Processes.FindById(2)->PROCESSID, 1);
    EXPECT_EQ(read->Terminators.GetItem(0)->PROCESSID, 2);

    // Written again, the file is this program's: its version and nesting.
    const std::string xml = XmlOf(*read);
    // The version read above was 2.8.5; the writer puts its own in instead of handing the old one
    // on.
    EXPECT_NE(xml.find("<FILEVERSION>2.16.0</FILEVERSION>"), std::string::npos);
    const size_t a = xml.find("<PROCESS>\r\n<NAME>A</NAME>");
    const size_t b = xml.find("<PROCESS>\r\n<NAME>B</NAME>");
    const size_t c = xml.find("<PROCESS>\r\n<NAME>C</NAME>");
    const size_t closes = xml.find("</TERMINATOR>\r\n</PROCESS>\r\n</PROCESS>\r\n</DFD>");
    // A find that fails gives npos, the largest value, so a missing A, B or C breaks the chain of
    // comparisons by itself; only closes, at the end of it, needs its own check.
    EXPECT_TRUE(a < b && b < c && c < closes && closes != std::string::npos) << xml;
}

// The writer starts from the entities and from process level 0 and works inwards, so an object
// whose owner does not exist is not reached. Such objects must be named to the caller and to the
// user.
TEST(XmlModelFile, ObjectsTheTreeHasNoPlaceForAreReportedNotDroppedSilently) {
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    p.build.Relation(entity, entity, TRelace::kInformative);  // written once, inside E
    TAtribut& orphan = p.build.Attribute(entity, "Orphan");
    // No entity has this ID, so no ENTITY element can hold the attribute.
    orphan.ENTITYID = 42;
    TProces& a = p.build.Process("A", 0);
    TProces& b = p.build.Process("B", a.ID);
    a.PROCESSID = b.ID;  // a cycle: no level 0 leads to it
    p.build.Terminator("Lost", 77);
    // A repeated process ID must not make the nesting go round either.
    TProces& top = p.build.Process("Top", 0);
    TProces& child = p.build.Process("Child", top.ID);
    // Again takes the ID of Top, so Child's PROCESSID now fits both of them. A writer that only
    // followed IDs would go from Again to Child and back to Again without end.
    p.build.Process("Again", child.ID).ID = top.ID;

    StringList lines;
    StringList notWritten;
    // The third argument is optional, as the call without it further down shows; given, it
    // receives a line for each object left out.
    WriteXml(p.model, lines, &notWritten);
    const std::string xml = JoinLines(lines);
    size_t relations = 0;
    for (size_t at = xml.find("<RELATION>"); at != std::string::npos; at = xml.find("<RELATION>", at + 1)) {
        ++relations;
    }
    EXPECT_EQ(relations, 1u);
    // IDs are counted per kind, which is why an attribute, a process and a terminator all have ID
    // 1. Top, Child and Again are absent: the repeated ID does not keep them from being written.
    EXPECT_EQ(notWritten, (StringList{"Attribute \"Orphan\" (ID 1)", "Process \"A\" (ID 1)", "Process \"B\" (ID 2)",
                                      "Terminator \"Lost\" (ID 1)"}));

    // The save says so after writing.
    TempFolder folder;
    // The save still returns true: objects without a place are a matter for a warning, not a
    // failure.
    EXPECT_TRUE(SaveModelToFile(p.model, folder / "m.dmx"));
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(p.global.prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_NE(p.global.prompt.shown[0].text.find("they were not written:\r\nAttribute \"Orphan\" (ID 1)\r\n"),
              std::string::npos)
        << p.global.prompt.shown[0].text;
}

TEST(XmlModelFile, ProcessesNestedBeyondWhatTheReaderTakesAreRefused) {
    TestProject p;
    int32_t level = 0;
    // Each process is put into the one before it: level starts at 0, the top, and then carries the
    // ID just made.
    for (int i = 0; i < 1000; ++i) {
        level = p.build.Process("P", level).ID;
    }
    // The line already there shows that a refused write leaves the list as it was, so a caller is
    // not handed half a file.
    StringList lines{"kept"};
    EXPECT_THROW(WriteXml(p.model, lines), EModelFileError);
    EXPECT_EQ(lines, StringList{"kept"});

    // Neither form saves what its reader would refuse: the model would be lost with the next close.
    TempFolder folder;
    for (const char* name : {"deep.dmx", "deep.dm2"}) {
        SCOPED_TRACE(name);
        // Both rounds use the same project, so the first round's message has to go before the
        // second is counted.
        p.global.prompt.shown.clear();
        // Set by hand so that a save which fails but clears the mark would be noticed.
        p.model.SetModified(true);
        EXPECT_FALSE(SaveModelToFile(p.model, folder / name));
        EXPECT_TRUE(p.model.IsModified());
        EXPECT_FALSE(fs::exists(folder / name));
        ASSERT_EQ(p.global.prompt.shown.size(), 1u);
        EXPECT_NE(p.global.prompt.shown[0].text.find("levels deep"), std::string::npos);
    }
}

// A process chain the XML form cannot hold is refused by both readers with the same message,
// however it would fail otherwise (the tag-text reader's own limit, or nothing in the binary form).
// Chains that never reach the top level count too: every process's number walks them.
TEST(XmlModelFile, AProcessChainDeeperThanTheXmlFormHoldsIsRefusedOnLoadInBothForms) {
    // Nests the elements themselves: xmlChain(2) opens process 1 with PROCESSID 0, opens process 2
    // with PROCESSID 1 inside it, then closes both. The nesting of the text and the chain of IDs
    // have the same depth here.
    const auto xmlChain = [](int depth) {
        std::string text =
            "<MODEL><PROPERTIES><DATABASEID>" + std::to_string(kTestDatabaseId) + "</DATABASEID></PROPERTIES><DFD>";
        for (int i = 1; i <= depth; ++i) {
            text += "<PROCESS><ID>" + std::to_string(i) + "</ID><PROCESSID>" + std::to_string(i - 1) + "</PROCESSID>";
        }
        for (int i = 0; i < depth; ++i) {
            text += "</PROCESS>";
        }
        return text + "</DFD></MODEL>";
    };
    // Processes side by side, each inside the next; the last inside `top`: missing, or the first.
    const auto flatChain = [](int depth, int top) {
        // The elements are not nested, so only the IDs form the chain: with depth 3, process 1
        // lies in 2, 2 in 3 and 3 in top. A top of 99999 names no process, and a top of 1 closes a
        // circle.
        std::string text =
            "<MODEL><PROPERTIES><DATABASEID>" + std::to_string(kTestDatabaseId) + "</DATABASEID></PROPERTIES><DFD>";
        for (int i = 1; i <= depth; ++i) {
            text += "<PROCESS><ID>" + std::to_string(i) + "</ID><PROCESSID>" + std::to_string(i < depth ? i + 1 : top) +
                    "</PROCESSID></PROCESS>";
        }
        return text + "</DFD></MODEL>";
    };
    const auto binaryChain = [](int depth) {
        // BinaryOf gives the bytes even of a chain that SaveModelToFile would refuse, so a file
        // beyond the limit can be made with it.
        TestProject source;
        int32_t level = 0;
        for (int i = 0; i < depth; ++i) {
            level = source.build.Process("P", level).ID;
        }
        return AsText(BinaryOf(source.model));
    };
    struct Case {
        const char* file;
        std::string content;
        bool loads;
    };
    // Limits are tested from both sides: kMaxProcessDepth levels load, and one level more is
    // refused in the flat and the binary form. far-beyond.dmx also passes the depth the XML parser
    // itself takes, yet has to give the same message.
    const Case cases[] = {
        {"limit.dmx", xmlChain(kMaxProcessDepth), true},
        {"beyond.dmx", xmlChain(kMaxProcessDepth + 3), false},
        {"far-beyond.dmx", xmlChain(TXmlParser::kMaxDepth + 5), false},
        {"off-tree-limit.dmx", flatChain(kMaxProcessDepth, 99999), true},
        {"off-tree-beyond.dmx", flatChain(kMaxProcessDepth + 1, 99999), false},
        {"circle-beyond.dmx", flatChain(kMaxProcessDepth + 1, 1), false},
        {"limit.dm2", binaryChain(kMaxProcessDepth), true},
        {"beyond.dm2", binaryChain(kMaxProcessDepth + 1), false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestProject p;
        WriteFile(folder / c.file, c.content);
        auto model = NewModel(p.global);
        EXPECT_EQ(LoadModelFile(*model, folder / c.file), c.loads) << ShownTexts(p.global.prompt);
        if (c.loads) {
            // Each file that loads was built with exactly this many processes, so none may be
            // dropped on the way.
            EXPECT_EQ(model->Processes.Count(), kMaxProcessDepth);
            continue;
        }
        ASSERT_EQ(p.global.prompt.shown.size(), 1u);
        EXPECT_NE(p.global.prompt.shown[0].text.find(ProcessDepthMessage()), std::string::npos)
            << p.global.prompt.shown[0].text;
    }
}

// Each text is loaded twice: through LoadModelFile, which returns false and shows one message, and
// in parts, where the error reaches the caller as an exception. Both must hold the same fragment.
TEST(XmlModelFile, FailedLoadsAreShownOnce) {
    using namespace std::string_literals;
    // The second member is a part of the message expected. The text with the zero byte carries the
    // s suffix, since a plain literal would end at that byte; its place, 42, is the sum of 7 + 5 +
    // 10 + 8 for the tags before it and 12 for "<DESCRIPTION".
    const std::pair<std::string, const char*> cases[] = {
        {"<MODEL><PROPERTIES><ZOOM>1", "Abnormally terminated"},
        {"<MODEL><ERD></MODEL>", "Invalid suffix, is MODEL, should be ERD"},
        {"<FILE><MODEL></MODEL></FILE>", "holds no MODEL element"},
        {"<MODEL><PROPERTIES><ZOOM>big</ZOOM></PROPERTIES></MODEL>", "'big' is not a valid integer value"},
        {"<MODEL><PROPERTIES><DATABASEID>7</DATABASEID></PROPERTIES></MODEL>",
         "Templates for database with ID 7 doesn't exist."},
        {"<MODEL><PROPERTIES><MODELGUID>{1}</MODELGUID></PROPERTIES></MODEL>", "not a valid GUID in element MODELGUID"},
        // The whole text is checked before anything is read.
        {"<MODEL><PROPERTIES><ZOOM>big</ZOOM></PROPERTIES><ERD></MODEL>", "Invalid suffix, is MODEL, should be ERD"},
        // An object's own fields count before the objects nested in it, wherever they stand.
        {"<MODEL><ERD><ENTITIES><ENTITY><ATTRIBUTES><ATTRIBUTE><ID>a</ID></ATTRIBUTE></ATTRIBUTES><ID>e</ID>"
         "</ENTITY></ENTITIES></ERD></MODEL>",
         "'e' is not a valid integer value"},
        {"<MODEL><ERD><ENTITIES><ENTITY><ATTRIBUTES><ATTRIBUTE><ID>a</ID></ATTRIBUTE></ATTRIBUTES><ID>1</ID>"
         "</ENTITY></ENTITIES></ERD></MODEL>",
         "'a' is not a valid integer value"},
        {"<MODEL><DFD><PROCESS><PROCESS><ID>q</ID></PROCESS><TERMINATOR><ID>t</ID></TERMINATOR><ID>p</ID>"
         "</PROCESS></DFD></MODEL>",
         "'p' is not a valid integer value"},
        // No writer put a zero byte into a tag.
        {"<MODEL><ERD><ENTITIES><ENTITY><DESCRIPTION\0><![CDATA[x]]></DESCRIPTION></ENTITY></ENTITIES></ERD></MODEL>"s,
         "The element ENTITY holds a zero byte in a tag (at byte 42), which no tag may hold"},
    };
    TempFolder folder;
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(ShownText(text));
        TestProject p;
        const fs::path file = folder / "bad.dmx";
        WriteFile(file, text);
        EXPECT_FALSE(LoadModelFile(*NewModel(p.global), file));
        ASSERT_EQ(p.global.prompt.shown.size(), 1u);
        EXPECT_NE(p.global.prompt.shown[0].text.find(message), std::string::npos) << p.global.prompt.shown[0].text;
        EXPECT_NE(p.global.prompt.shown[0].text.find(file.string()), std::string::npos);
        EXPECT_EQ(p.global.prompt.shown[0].buttons, PromptButtons::Cancel);
        // Read in parts, the file fails the same way.
        try {
            // With 5 bytes to a part every tag longer than that is split, and the checks must
            // still see the text as a whole.
            LoadFromXmlFileInParts(*NewModel(p.global), file, 5);
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// A file of 15 GB (sparse: all zero bytes after its head) is refused at the scanner's bound for a
// text instead of being read into memory.
TEST(XmlModelFile, AHugeFileIsRefusedWithoutReadingItIntoMemory) {
    TempFolder folder;
    const fs::path file = folder / "huge.dmx";
    // The head is 21 bytes of declaration, CR LF, then tags of 7, 12 and 13 bytes: 55 in all, the
    // byte where the open CDATA section starts and which the message names.
    WriteFile(file, "<?xml version=\"1.0\"?>\r\n<MODEL><PROPERTIES><DESCRIPTION><![CDATA[");
    // The new bytes are zeros, so no "]]>" ever ends the section. The type must be wide: 15
    // shifted by 30 does not fit a 32-bit int.
    fs::resize_file(file, std::uintmax_t{15} << 30);
    TestProject p;
    EXPECT_FALSE(LoadModelFile(*NewModel(p.global), file));
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    EXPECT_NE(p.global.prompt.shown[0].text.find("A text of more than 256 MB at byte 55"), std::string::npos)
        << p.global.prompt.shown[0].text;
}

// A text can hold a zero byte where the model came from elsewhere (a comment read from a
// database): the file written leaves it out, as the reader does.
TEST(XmlModelFile, ZeroBytesOfTheModelsTextsAreLeftOutOfTheFileSoThatItLoads) {
    using namespace std::string_literals;
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    // The s suffix keeps the zero byte and what follows; without it the text would end at
    // "before".
    entity.DESCRIPTION = {"before\0after"s};
    TAtribut& attribute = p.build.Attribute(entity, "A");
    attribute.NAME = "A\0B"s;
    attribute.DEFAULT = "\0"s;
    TempFolder folder;
    ASSERT_TRUE(SaveModelToFile(p.model, folder / "m.dmx")) << ShownTexts(p.global.prompt);
    auto read = NewModel(p.global);
    ASSERT_TRUE(LoadModelFile(*read, folder / "m.dmx")) << ShownTexts(p.global.prompt);
    ASSERT_EQ(read->Entities.Count(), 1);
    EXPECT_EQ(read->Entities.GetItem(0)->DESCRIPTION, StringList{"beforeafter"});
    ASSERT_EQ(read->Attributes.Count(), 1);
    EXPECT_EQ(read->Attributes.GetItem(0)->NAME, "AB");
    EXPECT_EQ(read->Attributes.GetItem(0)->DEFAULT, "");
}

// The earlier writer kept a zero byte that a text held: such a file loads without it, whole or in
// parts, and one warning names the elements and how many each held. The code objects' list, read
// after the rest, counts where it stands in the file.
TEST(XmlModelFile, ZeroBytesInTheTextsOfAnEarlierFileAreLeftOutWithOneWarning) {
    using namespace std::string_literals;
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    entity.DESCRIPTION = {"before", "after"};
    p.build.Attribute(entity, "AB");
    p.build.Trigger(entity, "T", "code");
    const std::string clean = XmlOf(p.model);
    std::string earlier = clean;
    // Takes a place that was searched for and an offset from it. Each call makes the text one byte
    // longer, so the places are searched again for each call instead of being worked out once.
    const auto insertZero = [&earlier](size_t found, size_t at) {
        ASSERT_NE(found, std::string::npos);
        earlier.insert(found + at, 1, '\0');
    };
    // The offsets count from the start of the match: 3 splits before into bef and ore, 7 is behind
    // "<NAME>" and A, and 9 is behind "<NAME>", A, the zero byte and B. The attribute's name thus
    // holds two.
    insertZero(earlier.find("before"), 3);
    insertZero(earlier.find("<NAME>AB</NAME>"), 7);
    insertZero(earlier.find("<NAME>A\0B</NAME>"s), 9);
    // The trigger's copy in the list of code objects, and the list's own text.
    ASSERT_LT(earlier.find("<LISTTRIGGERS>"), earlier.rfind("<NAME>T</NAME>"));
    // The trigger's name also stands inside its entity, earlier in the file; rfind picks the copy
    // in LISTTRIGGERS. Offset 6 is right behind "<NAME>", and the 14 below right behind
    // "<LISTTRIGGERS>", outside any object.
    insertZero(earlier.rfind("<NAME>T</NAME>"), 6);
    insertZero(earlier.find("<LISTTRIGGERS>"), 14);
    TempFolder folder;
    const fs::path file = folder / "earlier.dmx";
    WriteFile(file, earlier);

    auto read = NewModel(p.global);
    ASSERT_TRUE(LoadModelFile(*read, file)) << ShownTexts(p.global.prompt);
    EXPECT_EQ(XmlOf(*read), clean);
    EXPECT_FALSE(read->IsModified());
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    // NAME adds up to 3 from two objects: two in the attribute's name and one in the trigger's.
    EXPECT_EQ(p.global.prompt.shown[0].text,
              "The file \"" + file.string() +
                  "\" held 5 zero bytes in texts, which were left out: DESCRIPTION (1), NAME (3), "
                  "LISTTRIGGERS (1).");
    EXPECT_EQ(p.global.prompt.shown[0].icon, PromptIcon::Warning);
    for (const size_t chunk : {1, 3, 4096}) {
        SCOPED_TRACE(chunk);
        auto inParts = NewModel(p.global);
        // Here the counts come back as the return value, with the same total of 5 for each size of
        // part.
        EXPECT_EQ(LoadFromXmlFileInParts(*inParts, file, chunk).Count(), 5u);
        EXPECT_EQ(XmlOf(*inParts), clean);
    }
}

// Read in parts smaller than most tags, texts and CDATA sections, so that many of each lie across
// the end of a part (the whole list of code objects too, which is kept for later), a file loads as
// it does in one: no name or text is used after a further read moved the part it was in.
TEST(XmlModelFile, AFileReadInSmallPartsLoadsAsInOne) {
    TestProject p;
    BuildFullModel(p);
    const std::string xml = XmlOf(p.model);
    // Without a CDATA section and a list of code objects in the text the test would pass and prove
    // little.
    ASSERT_NE(xml.find("<![CDATA["), std::string::npos);
    ASSERT_NE(xml.find("<LISTTRIGGERS>"), std::string::npos);
    TempFolder folder;
    WriteFile(folder / "full.dmx", xml);
    // Parts of 1 byte put a cut between any two bytes; the other sizes let the cuts fall at
    // changing places within the tags.
    for (const size_t chunk : {1, 2, 3, 5, 7, 61, 4096}) {
        SCOPED_TRACE(chunk);
        auto read = NewModel(p.global);
        LoadFromXmlFileInParts(*read, folder / "full.dmx", chunk);
        EXPECT_EQ(XmlOf(*read), xml);
    }
}

// A field's value is read from its text where the file holds it as one text or CDATA section, and
// from its element otherwise (several sections, a text beside an element, a field whose reader
// takes the element): each form gives what the element's reader gives, and a value that is no
// number fails alike.
TEST(XmlModelFile, EachFormOfAFieldsElementReadsAsItsElement) {
    struct Case {
        std::string fields;
        std::function<std::string(const TAtribut&)> value;
        std::string expected;
    };
    // These two build a getter from a member pointer, so that a case can name the member. number
    // takes auto because the members differ in type; to_string turns each into digits, a set
    // NOTNULL into 1.
    const auto text = [](CompactText TAtribut::*member) {
        return [member](const TAtribut& a) { return std::string(a.*member); };
    };
    const auto number = [](auto TAtribut::*member) {
        return [member](const TAtribut& a) { return std::to_string(a.*member); };
    };
    // Some rows need a second look. In ab]]>cd the second section is empty and the "]]>" behind it
    // is plain text between two sections; x drops the text of the inner element B; col loses the
    // blanks before it but keeps the one behind.
    const std::vector<Case> cases = {
        {"<DEFAULT>a &amp; b &lt;c&gt;</DEFAULT>", text(&TAtribut::DEFAULT), "a & b <c>"},
        {"<DEFAULT><![CDATA[x < y & z]]></DEFAULT>", text(&TAtribut::DEFAULT), "x < y & z"},
        {"<DEFAULT><![CDATA[ab]]><![CDATA[]]>]]><![CDATA[cd]]></DEFAULT>", text(&TAtribut::DEFAULT), "ab]]>cd"},
        {"<DEFAULT>x<B>y</B></DEFAULT>", text(&TAtribut::DEFAULT), "x"},
        {"<DEFAULT><![CDATA[]]></DEFAULT>", text(&TAtribut::DEFAULT), ""},
        {"<COLNAME>\r\n  col </COLNAME>", text(&TAtribut::COLNAME), "col "},
        {"<NOTES><![CDATA[one\r\ntwo]]></NOTES>", text(&TAtribut::NOTES), "one\r\ntwo"},
        {"<LENGTH>12</LENGTH>", number(&TAtribut::LENGTH), "12"},
        {"<LENGTH></LENGTH>", number(&TAtribut::LENGTH), "0"},
        {"<LENGTH><![CDATA[7]]></LENGTH>", number(&TAtribut::LENGTH), "7"},
        {"<IDTYPE>5</IDTYPE>", number(&TAtribut::DATATYPEID), "5"},
        {"<NOTNULL>1</NOTNULL>", number(&TAtribut::NOTNULL), "1"},
        {"<NAME>A&amp;B</NAME>", [](const TAtribut& a) { return a.NAME; }, "A&B"},
        {"<GUID>{01234567-89AB-CDEF-0123-456789ABCDEF}</GUID>", [](const TAtribut& a) { return a.GetGuidString(); },
         "{01234567-89AB-CDEF-0123-456789ABCDEF}"},
        {"<VARIABLES><![CDATA[Owner=me]]></VARIABLES>",
         [](const TAtribut& a) { return JoinLines(a.UserVariables().Lines()); }, "Owner=me\r\n"},
    };
    TestProject p;
    // An attribute as the writer writes it, each field on a line of its own.
    StringList written;
    {
        auto model = NewModel(p.global);
        TAtribut attribute(model.get());
        attribute.NAME = "A";
        attribute.ID = 3;
        attribute.ENTITYID = 1;
        XmlLines out(written);
        WriteTableXmlFields(attribute, out);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Among a few fields, most of them not where the class writes them; and in place of its
        // field's element among all the others, where the reader expects it.
        const std::string element = c.fields.substr(1, c.fields.find('>') - 1);
        // IDTYPE is read into DATATYPEID but written under the field's own name, so the line to
        // replace has to be looked up under that name.
        const std::string field = element == "IDTYPE" ? "DATATYPEID" : element;
        std::string inPlace;
        for (const std::string& line : written) {
            inPlace += line.starts_with("<" + field + ">") ? c.fields : line;
            inPlace += "\r\n";
        }
        // If the writer named the field otherwise, nothing would have been replaced and the case
        // would test the plain attribute.
        ASSERT_NE(inPlace.find(c.fields), std::string::npos);
        for (const std::string& attribute : {"<NAME>A</NAME><ID>3</ID><ENTITYID>1</ENTITYID>" + c.fields, inPlace}) {
            auto read = NewModel(p.global);
            LoadFromXmlText(*read,
                            "<MODEL><PROPERTIES><DATABASEID>100</DATABASEID></PROPERTIES><ERD><ENTITIES><ENTITY><NAME>"
                            "E</NAME><ID>1</ID><ATTRIBUTES><ATTRIBUTE>" +
                                attribute + "</ATTRIBUTE></ATTRIBUTES></ENTITY></ENTITIES></ERD></MODEL>");
            ASSERT_EQ(read->Attributes.Count(), 1);
            // In the short form the NAME case has two NAME elements, A and then A&amp;B; the later
            // one wins.
            EXPECT_EQ(c.value(*read->Attributes.GetItem(0)), c.expected);

            TXmlParser parser;
            parser.SetText("<ATTRIBUTE>" + attribute + "</ATTRIBUTE>");
            parser.Parse();
            TAtribut fromElement(read.get());
            // The parser's root is not the ATTRIBUTE itself but holds it as its first child.
            fromElement.ReadXmlFields(*parser.Root().Child(0));
            EXPECT_EQ(c.value(fromElement), c.expected);
        }
    }

    // The same mistake as in the short text, but in the place where the writer puts LENGTH, so
    // both ways of reading a field meet it.
    std::string lengthInPlace;
    for (const std::string& line : written) {
        lengthInPlace += (line.starts_with("<LENGTH>") ? "<LENGTH>x1</LENGTH>" : line) + "\r\n";
    }
    for (const std::string& notANumber :
         {"<NAME>A</NAME><ID>3</ID><ENTITYID>1</ENTITYID><LENGTH>x1</LENGTH>"s, lengthInPlace}) {
        // Stays empty if the load throws nothing, and then cannot equal the element reader's
        // message below.
        std::string streamed;
        try {
            auto read = NewModel(p.global);
            LoadFromXmlText(*read,
                            "<MODEL><PROPERTIES><DATABASEID>100</DATABASEID></PROPERTIES><ERD><ENTITIES><ENTITY><ID>1</"
                            "ID><ATTRIBUTES><ATTRIBUTE>" +
                                notANumber + "</ATTRIBUTE></ATTRIBUTES></ENTITY></ENTITIES></ERD></MODEL>");
        } catch (const std::exception& error) {
            streamed = error.what();
        }
        TXmlParser parser;
        parser.SetText("<ATTRIBUTE>" + notANumber + "</ATTRIBUTE>");
        parser.Parse();
        // Reading these fields from an element works without a model, so none is made.
        TAtribut fromElement(nullptr);
        try {
            fromElement.ReadXmlFields(*parser.Root().Child(0));
            ADD_FAILURE() << "no error from the element";
        } catch (const std::exception& error) {
            EXPECT_EQ(streamed, error.what());
        }
    }
}

// An object's fields are read one after the other where they stand as its class writes them, and
// by name wherever they stand otherwise: every layout of the same fields reads as the element's
// reader reads it, whole or in small parts.
TEST(XmlModelFile, AnObjectsFieldsReadAlikeInEveryLayout) {
    TestProject p;
    StringList written;
    {
        auto model = NewModel(p.global);
        TAtribut attribute(model.get());
        attribute.NAME = "A";
        attribute.ID = 3;
        attribute.ENTITYID = 1;
        attribute.COLNAME = "col";
        attribute.DEFAULT = "a & b < c";
        attribute.LENGTH = 12;
        attribute.NOTNULL = 1;
        attribute.NOTES = "one\r\ntwo";
        attribute.SetUserVariableLines({"Owner=me", "Size=2"});
        XmlLines out(written);
        WriteTableXmlFields(attribute, out);
    }
    // Puts the separator behind each line, the last one too, so the fields are also parted from
    // the close tag that follows.
    const auto joined = [](const StringList& lines, const std::string& between) {
        std::string text;
        for (const std::string& line : lines) {
            text += line + between;
        }
        return text;
    };
    const auto replaced = [](const std::string& text, const char* pattern, const char* by) {
        return std::regex_replace(text, std::regex(pattern), by);
    };
    const std::string asWritten = joined(written, "\r\n");
    // The elements, each with its lines (a list or a text of several lines), last first.
    StringList reversed;
    for (size_t i = 0; i < written.size();) {
        // Gathers lines until the close tag of the first one's element turns up: NOTES with its
        // text one, CR LF, two takes two lines and has to move as one piece. Inserting at the
        // front turns the order round.
        const std::string close = "</" + written[i].substr(1, written[i].find('>') - 1) + ">";
        std::string element = written[i];
        while (element.find(close) == std::string::npos && ++i < written.size()) {
            element += "\r\n" + written[i];
        }
        reversed.insert(reversed.begin(), element);
        ++i;
    }
    std::string swapped = asWritten;  // two neighbours in each other's place
    const size_t def = swapped.find("<DEF>");
    const size_t def2 = swapped.find("<DEF2>");
    const size_t afterDef2 = swapped.find("\r\n", def2) + 2;
    ASSERT_LT(def, def2);
    // Puts the DEF2 line before the DEF line: everything up to DEF, then DEF2 with its line end,
    // then DEF, then the rest. The search for "<DEF>" cannot hit "<DEFAULT>", because the bracket
    // is part of it.
    swapped = swapped.substr(0, def) + swapped.substr(def2, afterDef2 - def2) + swapped.substr(def, def2 - def) +
              swapped.substr(afterDef2);
    // Each layout states the same values in another form; in the references row, 111 is the code
    // of o, so the name still reads col.
    const std::vector<std::pair<std::string, std::string>> layouts = {
        {"as written", asWritten},
        {"LF", joined(written, "\n")},
        {"one line", joined(written, "")},
        {"blanks", joined(written, " \t\r\n ")},
        {"reversed", joined(reversed, "\r\n")},
        {"swapped", swapped},
        {"blank in tags", replaced(asWritten, "<(/?[A-Z][A-Z0-9]*)>", "<$1 >")},
        {"empty tags", replaced(asWritten, "<([A-Z][A-Z0-9]*)></\\1>", "<$1/>")},
        {"CDATA split", replaced(asWritten, "\\]\\]></", "]]><![CDATA[]]></")},
        {"references", replaced(asWritten, "<COLNAME>col<", "<COLNAME>c&#111;l<")},
    };
    TempFolder folder;
    for (const auto& [layout, fields] : layouts) {
        SCOPED_TRACE(layout);
        if (layout != "as written") {
            ASSERT_NE(fields, asWritten);  // the layout changed the text
        }
        TXmlParser parser;
        parser.SetText("<ATTRIBUTE>" + fields + "</ATTRIBUTE>");
        parser.Parse();
        auto elementModel = NewModel(p.global);
        TAtribut fromElement(elementModel.get());
        fromElement.ReadXmlFields(*parser.Root().Child(0));
        StringList expected;
        XmlLines expectedOut(expected);
        WriteTableXmlFields(fromElement, expectedOut);
        // The element reader is held to the written lines too, so the two readers cannot agree on
        // a wrong result.
        EXPECT_EQ(expected, written);

        const std::string text =
            "<MODEL><PROPERTIES><DATABASEID>100</DATABASEID></PROPERTIES><ERD><ENTITIES><ENTITY>"
            "<NAME>E</NAME><ID>1</ID><ATTRIBUTES><ATTRIBUTE>" +
            fields + "</ATTRIBUTE></ATTRIBUTES></ENTITY></ENTITIES></ERD></MODEL>";
        WriteFile(folder / "f.dmx", text);
        for (const size_t chunk : {size_t{0}, size_t{5}}) {
            SCOPED_TRACE(chunk);
            auto read = NewModel(p.global);
            if (chunk == 0) {
                LoadFromXmlText(*read, text);
            } else {
                LoadFromXmlFileInParts(*read, folder / "f.dmx", chunk);
            }
            ASSERT_EQ(read->Attributes.Count(), 1);
            StringList streamed;
            XmlLines out(streamed);
            WriteTableXmlFields(*read->Attributes.GetItem(0), out);
            EXPECT_EQ(streamed, written);
        }
    }
}

// The foreign-key reference lists are gathered while an attribute is read and applied after its
// other fields: wherever they stand, missing, doubled or beside unknown elements, the streamed load
// gives what the element's reader gives, and each attribute gets its own lists only.
TEST(XmlModelFile, AnAttributesReferenceListsReadAsFromItsElement) {
    // Each character is one ID: lists("78", "11", "56") gives relationships 7 and 8, entity 1
    // twice and attributes 5 and 6. The three lists belong together by position, hence 5/7/1 and
    // 6/8/1.
    const auto lists = [](const std::string& relation, const std::string& entity, const std::string& attr) {
        const auto list = [](const std::string& name, const std::string& ids) {
            std::string text = "<" + name + "S>\r\n";
            for (const char id : ids) {
                text += "<" + name + ">" + id + "</" + name + ">\r\n";
            }
            return text + "</" + name + "S>\r\n";
        };
        return list("RELATIONFKID", relation) + list("ENTITYFKID", entity) + list("ATTRFKID", attr);
    };
    const std::string head = "<NAME>B</NAME>\r\n<ID>4</ID>\r\n<ENTITYID>1</ENTITYID>\r\n";
    // These fields stand behind the lists in several cases; reading them shows that the reader
    // finds its way out of the lists again.
    const std::string after = "<OVERRIDEDEFAULT>1</OVERRIDEDEFAULT>\r\n<RESERVEDINT1008>8</RESERVEDINT1008>\r\n";
    struct Case {
        std::string attribute;
        std::string references;  // attribute/relationship/entity IDs, or the error's start
    };
    // Doubled sets of lists are appended, so 7, 1, 5 and 8, 2, 6 give two references. Lists of
    // unequal length are an error, as a reference needs all three IDs; an ATTRFKIDS inside UNKNOWN
    // does not count, nor does the X among the entity IDs.
    const std::vector<Case> cases = {
        {head + lists("78", "11", "56") + after, "5/7/1 6/8/1"},
        {head + lists("", "", "") + after, ""},
        {head + after, ""},
        {lists("7", "1", "5") + after + head, "5/7/1"},
        {head + "<ATTRFKIDS><ATTRFKID>5</ATTRFKID></ATTRFKIDS>" + after +
             "<ENTITYFKIDS><X>2</X><ENTITYFKID>1</ENTITYFKID></ENTITYFKIDS><UNKNOWN>u</UNKNOWN>"
             "<RELATIONFKIDS><RELATIONFKID>7</RELATIONFKID></RELATIONFKIDS>",
         "5/7/1"},
        {head + lists("7", "1", "5") + "<UNKNOWN><ATTRFKIDS><ATTRFKID>9</ATTRFKID></ATTRFKIDS></UNKNOWN>" + after,
         "5/7/1"},
        {head + lists("7", "1", "5") + lists("8", "2", "6") + after, "5/7/1 6/8/2"},
        {head + lists("7", "1", "5") + "<ATTRFKIDS><ATTRFKID>6</ATTRFKID></ATTRFKIDS>" + after,
         "The foreign-key references"},
        {head + lists("7", "1", "") + after, "The foreign-key references"},
    };
    const auto references = [](const TAtribut& a) {
        std::string text;
        for (const ForeignKeyRef& ref : a.ExtraForeignKeys) {
            text += (text.empty() ? "" : " ") + std::to_string(ref.attrId) + "/" + std::to_string(ref.relationId) +
                    "/" + std::to_string(ref.entityId);
        }
        return text;
    };
    TestProject p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        // After an entity's list of its own and an attribute with references, on the levels above
        // and beside the one read.
        std::string streamed;
        bool overridden = false;
        int32_t reserved = 0;
        try {
            auto read = NewModel(p.global);
            LoadFromXmlText(*read,
                            "<MODEL><PROPERTIES><DATABASEID>100</DATABASEID></PROPERTIES><ERD><ENTITIES>"
                            "<ENTITY><NAME>E</NAME><ID>1</ID><ATTRFKIDS><ATTRFKID>9</ATTRFKID></ATTRFKIDS>"
                            "<ATTRIBUTES><ATTRIBUTE><NAME>A</NAME><ID>3</ID><ENTITYID>1</ENTITYID>" +
                                lists("2", "3", "4") + "</ATTRIBUTE><ATTRIBUTE>" + c.attribute +
                                "</ATTRIBUTE></ATTRIBUTES></ENTITY></ENTITIES></ERD></MODEL>");
            ASSERT_EQ(read->Attributes.Count(), 2);
            // The neighbour read first keeps its own 4/2/3, and the 9 from the entity's stray list
            // must turn up in neither attribute.
            EXPECT_EQ(references(*read->Attributes.GetItem(0)), "4/2/3");
            const TAtribut& b = *read->Attributes.GetItem(1);
            streamed = references(b);
            overridden = b.OVERRIDEDEFAULT;
            reserved = b.ReservedInt1008;
            EXPECT_EQ(b.NAME, "B");
        } catch (const std::exception& error) {
            streamed = error.what();
        }
        // The error cases give only the start of their message, so the start is compared here and
        // the whole text against the element reader's below.
        EXPECT_TRUE(streamed.starts_with(c.references)) << streamed;

        TXmlParser parser;
        parser.SetText("<ATTRIBUTE>" + c.attribute + "</ATTRIBUTE>");
        parser.Parse();
        TAtribut fromElement(nullptr);
        std::string element;
        try {
            fromElement.ReadXmlFields(*parser.Root().Child(0));
            element = references(fromElement);
        } catch (const std::exception& error) {
            element = error.what();
        }
        EXPECT_EQ(streamed, element);
        // A refused attribute leaves these two at their starting values, so they are looked at
        // only where the load went through.
        if (!c.references.starts_with("The")) {
            EXPECT_TRUE(overridden);
            EXPECT_EQ(reserved, 8);
        }
    }
}

TEST(XmlModelFile, FieldsAfterTheNestedObjectsAreRead) {
    TestProject p;
    auto read = NewModel(p.global);
    // E's NAME comes after its ATTRIBUTES and P's NAME after the process inside it, so the reader
    // has to return to the outer object's fields once the nested ones are done.
    LoadFromXmlText(*read,
                    "<MODEL><PROPERTIES><DATABASEID>100</DATABASEID></PROPERTIES><ERD><ENTITIES><ENTITY><ID>1</ID>"
                    "<ATTRIBUTES><ATTRIBUTE><NAME>A</NAME><ID>3</ID><ENTITYID>1</ENTITYID></ATTRIBUTE></ATTRIBUTES>"
                    "<NAME>E</NAME></ENTITY></ENTITIES></ERD><DFD><PROCESS><ID>2</ID><PROCESS><ID>4</ID>"
                    "<PROCESSID>2</PROCESSID></PROCESS><NAME>P</NAME></PROCESS></DFD></MODEL>");
    ASSERT_EQ(read->Entities.Count(), 1);
    EXPECT_EQ(read->Entities.GetItem(0)->NAME, "E");
    ASSERT_EQ(read->Attributes.Count(), 1);
    EXPECT_EQ(read->Attributes.GetItem(0)->NAME, "A");
    // A process still follows the processes inside it.
    ASSERT_EQ(read->Processes.Count(), 2);
    EXPECT_EQ(read->Processes.GetItem(0)->ID, 4);
    EXPECT_EQ(read->Processes.GetItem(1)->NAME, "P");
}

TEST(XmlModelFile, AnAttributeOfAMissingEntityIsALoadWarning) {
    TestProject p;
    TempFolder folder;
    // The attribute stands inside entity 1, but its ENTITYID names 9, which does not exist. The
    // field counts, not the place; the attribute is kept and one warning is shown.
    auto read = Reloaded(p.global, folder / "w.dmx",
                         "<MODEL><PROPERTIES><DATABASEID>100</DATABASEID></PROPERTIES><ERD><ENTITIES><ENTITY>"
                         "<NAME>E</NAME><ID>1</ID><ATTRIBUTES><ATTRIBUTE><NAME>A</NAME><ID>3</ID>"
                         "<ENTITYID>9</ENTITYID></ATTRIBUTE></ATTRIBUTES></ENTITY></ENTITIES></ERD></MODEL>");
    EXPECT_EQ(read->Attributes.Count(), 1);
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(p.global.prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_NE(p.global.prompt.shown[0].text.find("Attribute \"A\" (ID 3) belongs to the missing entity 9"),
              std::string::npos);
}

// The order of a list restored from recorded IDs is a stable sort by each ID's first place there,
// unnamed items last, whether the IDs lie close together or far apart.
TEST(XmlModelFile, AListOrderIsRestoredAsAStableSortByFirstMention) {
    struct Case {
        std::vector<int32_t> listIds;
        std::vector<int32_t> recorded;
    };
    // For IDs 5, 1, 5, 2 and the record 2, 5, 1, 5 the first places are 2 at 0, 5 at 1 and 1 at 2,
    // so the items P0 to P3 end as P3, P0, P2, P1. With 3, 1 recorded for 1 to 4 the result is 3,
    // 1, 2, 4. The IDs at plus and minus 2000000000 lie farther apart than a 32-bit int can hold.
    const Case cases[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, {4, 3, 2, 1}},
        {{1, 2, 3, 4}, {}},
        {{5, 1, 5, 2}, {2, 5, 1, 5}},
        {{1, 2, 3}, {3, 9, 1, 3, 2}},
        {{1, 2, 3, 4}, {3, 1}},
        {{-7, 0, 7}, {7, -7, 0}},
        {{2000000000, 1, -2000000000, 5}, {5, -2000000000, 2000000000}},
        {{10, 20000, 30}, {30, 10, 20000}},
    };
    for (const Case& c : cases) {
        TestProject p;
        for (const int32_t id : c.listIds) {
            // The ID is set by hand, so the list may hold repeated and negative ones; the name
            // tells such items apart.
            p.build.Process("P" + std::to_string(p.model.Processes.Count()), 0).ID = id;
        }
        // What the order must be: each item's first place among the recorded IDs.
        std::vector<std::pair<size_t, std::string>> expected;
        for (const TBase* item : p.model.Processes) {
            const auto at = std::find(c.recorded.begin(), c.recorded.end(), item->ID);
            // An ID that was not recorded gets the end of the record, its size, as its place and
            // so sorts behind all others.
            expected.emplace_back(static_cast<size_t>(at - c.recorded.begin()), item->NAME);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Called only after expected is complete, because it changes the order of the list that
        // expected is worked out from.
        RestoreOrder(p.model.Processes, c.recorded);
        std::string order, wanted;
        for (int i = 0; i < p.model.Processes.Count(); ++i) {
            order += p.model.Processes.GetItem(i)->NAME + " ";
            wanted += expected[static_cast<size_t>(i)].second + " ";
        }
        EXPECT_EQ(order, wanted) << "case " << (&c - cases);
    }
}

}  // namespace
}  // namespace zentaro::testing
