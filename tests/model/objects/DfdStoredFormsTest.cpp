#include <gtest/gtest.h>

#include <algorithm>

#include "model/objects/TDataFlow.h"
#include "model/objects/TDataStore.h"
#include "model/objects/TProces.h"
#include "model/objects/TTerminator.h"
#include "support/StoredForms.h"

namespace zentaro::testing {
namespace {

TEST(DfdStoredFormsTest, ProcessFixtureHoldsTheRecordAndElementOrder) {
    TProces process(nullptr);
    SetFixtureFrame(process);
    process.PROCESSID = 2;
    process.POSITION = {10, -1};
    process.CORRECTION = {5, 6};
    process.LOWESTLEVEL = true;
    process.SPECIFICATION = {"s"};
    process.DESCRIPTION = {"d"};
    process.NOTES = {"n"};
    process.PROCESSNO = 4;
    process.COLOR = 0xFF8040;
    ExpectFixture(
        process,
        std::string("7E 00 ") + kFixtureFrameHex +
            " E8 03 02 00 00 00"                    // 1000 PROCESSID
            " E9 03 0A 00 00 00 FF FF FF FF"        // 1001 POSITION
            " EA 03 00 00 00 00"                    // 1002 PARENTID
            " EB 03 05 00 00 00 06 00 00 00"        // 1003 CORRECTION
            " EC 03 01"                             // 1004 LOWESTLEVEL, the flag itself
            " ED 03 01 00 00 00 02 00 00 00 73 00"  // 1005 SPECIFICATION
            " EE 03 01 00 00 00 02 00 00 00 64 00"  // 1006 DESCRIPTION
            " F0 03 01 00 00 00 02 00 00 00 6E 00"  // 1008 NOTES before 1007
            " EF 03 04 00 00 00"                    // 1007 PROCESSNO
            " F1 03 40 80 FF 00"                    // 1009 COLOR
            " F5 01",
        FixtureXml("PROCESS", {"<PROCESSID>2</PROCESSID>", "<PARENTID>0</PARENTID>",
                               "<POSITION><X>10</X><Y>-1</Y></POSITION>", "<CORRECTION><X>5</X><Y>6</Y></CORRECTION>",
                               "<LOWESTLEVEL>0</LOWESTLEVEL>",  // negated
                               "<DESCRIPTION><![CDATA[d\r\n]]></DESCRIPTION>", "<NOTES><![CDATA[n\r\n]]></NOTES>",
                               "<SPECIFICATION><![CDATA[s\r\n]]></SPECIFICATION>", "<PROCESSNO>4</PROCESSNO>",
                               "<COLOR>16744512</COLOR>"}));
}

TEST(DfdStoredFormsTest, DataStoreFixtureKeepsSkipEntityCheckInBothForms) {
    TDataStore store(nullptr);
    SetFixtureFrame(store);
    store.PROCESSID = 2;
    store.POSITION = {1, 2};
    store.PARENTID = 5;
    store.ENTITYID = 12;
    store.CORRECTION = {3, 4};
    store.DESCRIPTION = "d";
    store.NOTES = "n";
    store.SkipEntityCheck = true;
    ExpectFixture(
        store,
        std::string("7F 00 ") + kFixtureFrameHex +
            " E8 03 02 00 00 00"              // 1000 PROCESSID
            " E9 03 01 00 00 00 02 00 00 00"  // 1001 POSITION
            " EA 03 05 00 00 00"              // 1002 PARENTID
            " EB 03 0C 00 00 00"              // 1003 ENTITYID
            " EC 03 03 00 00 00 04 00 00 00"  // 1004 CORRECTION
            " ED 03 02 00 00 00 64 00"        // 1005 DESCRIPTION
            " EF 03 02 00 00 00 6E 00"        // 1007 NOTES before 1006
            " EE 03 01"                       // 1006 SkipEntityCheck
            " F0 03 FF FF FF 00"              // 1008 COLOR
            " F5 01",
        FixtureXml("DATASTORE", {"<PROCESSID>2</PROCESSID>", "<PARENTID>5</PARENTID>", "<ENTITYID>12</ENTITYID>",
                                 "<DESCRIPTION><![CDATA[d]]></DESCRIPTION>", "<NOTES><![CDATA[n]]></NOTES>",
                                 "<POSITION><X>1</X><Y>2</Y></POSITION>", "<CORRECTION><X>3</X><Y>4</Y></CORRECTION>",
                                 "<COLOR>16777215</COLOR>", "<SKIPENTITYCHECK>1</SKIPENTITYCHECK>"}));
}

TEST(DfdStoredFormsTest, TerminatorFixtureHoldsTheRecordAndElementOrder) {
    TTerminator terminator(nullptr);
    SetFixtureFrame(terminator);
    terminator.PROCESSID = 2;
    terminator.POSITION = {1, 2};
    terminator.CORRECTION = {3, 4};
    terminator.DESCRIPTION = "d";
    terminator.NOTES = "n";
    terminator.COLOR = 0;
    ExpectFixture(terminator,
                  std::string("80 00 ") + kFixtureFrameHex +
                      " E8 03 02 00 00 00"              // 1000 PROCESSID
                      " E9 03 01 00 00 00 02 00 00 00"  // 1001 POSITION
                      " EA 03 00 00 00 00"              // 1002 PARENTID
                      " EB 03 03 00 00 00 04 00 00 00"  // 1003 CORRECTION
                      " EC 03 02 00 00 00 64 00"        // 1004 DESCRIPTION
                      " ED 03 02 00 00 00 6E 00"        // 1005 NOTES
                      " EE 03 00 00 00 00"              // 1006 COLOR
                      " F5 01",
                  FixtureXml("TERMINATOR", {"<PROCESSID>2</PROCESSID>", "<PARENTID>0</PARENTID>",
                                            "<DESCRIPTION><![CDATA[d]]></DESCRIPTION>", "<NOTES><![CDATA[n]]></NOTES>",
                                            "<POSITION><X>1</X><Y>2</Y></POSITION>",
                                            "<CORRECTION><X>3</X><Y>4</Y></CORRECTION>", "<COLOR>0</COLOR>"}));
}

TEST(DfdStoredFormsTest, DataFlowFixtureHoldsTheRecordAndElementOrder) {
    TDataFlow flow(nullptr);
    SetFixtureFrame(flow);
    flow.FROMID = 1;
    flow.TOID = 2;
    flow.FROMOBJTYPE = TDataFlow::kEndProcess;
    flow.TOOBJTYPE = TDataFlow::kEndDataStore;
    flow.PROCESSID = 4;
    flow.FROMPOSITION = {5, 6};
    flow.TOPOSITION = {7, 8};
    flow.PARENTID = 9;
    flow.CORRECTION = {-1, -2};
    flow.TYPE = TDataFlow::kControlFlow;
    flow.DESCRIPTION = "d";
    flow.NOTES = "n";
    flow.COLOR = 255;
    flow.POINTS = {{10, 11}, {12, 13}};
    ExpectFixture(
        flow,
        std::string("83 00 ") + kFixtureFrameHex +
            " E8 03 01 00 00 00"                                                  // 1000 FROMID
            " E9 03 02 00 00 00"                                                  // 1001 TOID
            " EA 03 01 00 00 00"                                                  // 1002 FROMOBJTYPE as 32 bits
            " EB 03 03 00 00 00"                                                  // 1003 TOOBJTYPE
            " EC 03 04 00 00 00"                                                  // 1004 PROCESSID
            " ED 03 05 00 00 00 06 00 00 00"                                      // 1005 FROMPOSITION
            " EE 03 07 00 00 00 08 00 00 00"                                      // 1006 TOPOSITION
            " EF 03 09 00 00 00"                                                  // 1007 PARENTID
            " F0 03 FF FF FF FF FE FF FF FF"                                      // 1008 CORRECTION
            " F1 03 01 00 00 00"                                                  // 1009 TYPE
            " F2 03 02 00 00 00 64 00"                                            // 1010 DESCRIPTION
            " F4 03 FF 00 00 00"                                                  // 1012 COLOR before 1011
            " F3 03 02 00 00 00 6E 00"                                            // 1011 NOTES
            " F5 03 02 00 00 00 0A 00 00 00 0B 00 00 00 0C 00 00 00 0D 00 00 00"  // 1013 POINTS
            " F5 01",
        FixtureXml("DATAFLOW",
                   {"<PROCESSID>4</PROCESSID>", "<PARENTID>9</PARENTID>", "<FROMID>1</FROMID>",
                    "<FROMOBJTYPE>1</FROMOBJTYPE>", "<TOID>2</TOID>", "<TOOBJTYPE>3</TOOBJTYPE>", "<TYPE>1</TYPE>",
                    "<DESCRIPTION><![CDATA[d]]></DESCRIPTION>", "<NOTES><![CDATA[n]]></NOTES>",
                    "<FROMPOSITION><X>5</X><Y>6</Y></FROMPOSITION>", "<TOPOSITION><X>7</X><Y>8</Y></TOPOSITION>",
                    "<CORRECTION><X>-1</X><Y>-2</Y></CORRECTION>", "<COLOR>255</COLOR>", "<POINTS>",
                    "<POINT><X>10</X><Y>11</Y></POINT>", "<POINT><X>12</X><Y>13</Y></POINT>", "</POINTS>"}));
}

TEST(DfdStoredFormsTest, EveryFieldSurvivesBothForms) {
    TProces process(nullptr);
    process.ID = 256;
    process.NAME = "Zpracov\xE1n\xED \x8A\xF8";
    process.POSITION = {-2147483647 - 1, 2147483647};
    process.PROCESSID = -1;
    process.PARENTID = 255;
    process.CORRECTION = {1, -1};
    process.LOWESTLEVEL = true;
    process.SPECIFICATION = {"if a < b", "", "then ]]> c"};
    process.DESCRIPTION = {"\xE8"};
    process.NOTES = {"n1", "n2"};
    process.PROCESSNO = -7;
    process.COLOR = 0x80000005;  // a system colour
    ExpectStoredFormsKeepEveryField(process);

    TDataStore store(nullptr);
    store.ID = 255;
    store.NAME = "S\xF8";
    store.POSITION = {3, -3};
    store.PROCESSID = 256;
    store.PARENTID = -2;
    store.ENTITYID = 12;
    store.DESCRIPTION = "two\r\nlines";
    store.NOTES = "<n>";
    store.SkipEntityCheck = true;
    store.CORRECTION = {-9, 9};
    store.COLOR = 0;
    ExpectStoredFormsKeepEveryField(store);

    TTerminator terminator(nullptr);
    terminator.ID = -1;
    terminator.NAME = "T&T";
    terminator.POSITION = {7, 8};
    terminator.PROCESSID = 3;
    terminator.PARENTID = 4;
    terminator.DESCRIPTION = "\x9A";
    terminator.NOTES = "a\r\nb";
    terminator.CORRECTION = {1, 2};
    terminator.COLOR = 0x00123456;
    ExpectStoredFormsKeepEveryField(terminator);

    TDataFlow flow(nullptr);
    flow.ID = 1;
    flow.NAME = "flow \xE8";
    flow.FROMID = -5;
    flow.TOID = 256;
    flow.FROMOBJTYPE = 255;
    flow.TOOBJTYPE = 2;
    flow.PROCESSID = 7;
    flow.FROMPOSITION = {20, 219};
    flow.TOPOSITION = {-20, -219};
    flow.PARENTID = 8;
    flow.CORRECTION = {0, 1};
    flow.TYPE = 255;
    flow.DESCRIPTION = "d\r\n";
    flow.NOTES = "]]>";
    flow.COLOR = 0xFFFFFFFF;
    flow.POINTS = {{1, 2}, {-3, 4}, {5, -6}};
    ExpectStoredFormsKeepEveryField(flow);
}

TEST(DfdStoredFormsTest, LowestLevelIsNegatedOnlyInTheElement) {
    for (bool lowest : {true, false}) {
        TProces process(nullptr);
        process.LOWESTLEVEL = lowest;
        const StringList lines = XmlLinesOf(process);
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            lowest ? "<LOWESTLEVEL>0</LOWESTLEVEL>" : "<LOWESTLEVEL>1</LOWESTLEVEL>"),
                  lines.end());
        TProces back(nullptr);
        back.LOWESTLEVEL = !lowest;
        ReadXmlLines(back, lines);
        EXPECT_EQ(back.LOWESTLEVEL, lowest);
    }
    // An element without LOWESTLEVEL leaves the flag alone.
    TProces process(nullptr);
    process.LOWESTLEVEL = true;
    ReadXmlText(process, "<PROCESS><PROCESSNO>2</PROCESSNO></PROCESS>");
    EXPECT_TRUE(process.LOWESTLEVEL);
}

TEST(DfdStoredFormsTest, DataStoreWithoutTheAddedElementReadsAsChecked) {
    TDataStore store(nullptr);
    ReadXmlText(store, "<DATASTORE><ENTITYID>4</ENTITYID></DATASTORE>");
    EXPECT_FALSE(store.SkipEntityCheck);
    EXPECT_EQ(store.ENTITYID, 4);
}

TEST(DfdStoredFormsTest, FlowPointsElementOnlyWithPoints) {
    TDataFlow flow(nullptr);
    for (const std::string& line : XmlLinesOf(flow)) {
        EXPECT_EQ(line.find("POINTS"), std::string::npos) << line;
    }
    flow.POINTS = {{1, 1}, {2, 2}, {3, 3}};
    TDataFlow back(nullptr);
    ReadXmlLines(back, XmlLinesOf(flow));
    EXPECT_EQ(back.POINTS, flow.POINTS);
    // Other children of POINTS are skipped.
    TDataFlow mixed(nullptr);
    ReadXmlText(mixed, "<DATAFLOW><POINTS><X>9</X><POINT><X>4</X><Y>5</Y></POINT>text</POINTS></DATAFLOW>");
    EXPECT_EQ(mixed.POINTS, (std::vector<Point>{{4, 5}}));
}

TEST(DfdStoredFormsTest, ByteFieldsStoredBeyondAByteReadAsTheirLowByte) {
    TDataFlow flow(nullptr);
    ReadRecord(flow, HexBytes(std::string("83 00 ") + kFixtureFrameHex +
                              " EA 03 03 01 00 00"  // FROMOBJTYPE 259
                              " EB 03 FF FF FF FF"  // TOOBJTYPE -1
                              " F1 03 01 02 00 00"  // TYPE 513
                              " F5 01"));
    EXPECT_EQ(flow.FROMOBJTYPE, TDataFlow::kEndDataStore);
    EXPECT_EQ(flow.TOOBJTYPE, 255);
    EXPECT_EQ(flow.TYPE, TDataFlow::kControlFlow);
}

TEST(DfdStoredFormsTest, NonNumericIntegerElementEndsTheRead) {
    TTerminator terminator(nullptr);
    EXPECT_ANY_THROW(ReadXmlText(terminator, "<TERMINATOR><PROCESSID>two</PROCESSID></TERMINATOR>"));
}

TEST(DfdStoredFormsTest, NewObjectsAreWhiteShapesAndBlackFlows) {
    EXPECT_EQ(TProces(nullptr).COLOR, 0xFFFFFFu);
    EXPECT_EQ(TDataStore(nullptr).COLOR, 0xFFFFFFu);
    EXPECT_EQ(TTerminator(nullptr).COLOR, 0xFFFFFFu);
    EXPECT_EQ(TDataFlow(nullptr).COLOR, 0u);
    EXPECT_TRUE(TDataFlow(nullptr).POINTS.empty());
}

TEST(DfdStoredFormsTest, AssignCopiesFieldsAndReplacesBreakPoints) {
    TProces process(nullptr);
    process.POSITION = {1, 2};
    process.PROCESSID = 3;
    process.PARENTID = 4;
    process.CORRECTION = {5, 6};
    process.LOWESTLEVEL = true;
    process.SPECIFICATION = {"s"};
    process.DESCRIPTION = {"d"};
    process.NOTES = {"n"};
    process.PROCESSNO = 7;
    process.NumberText = "1.7";
    process.COLOR = 8;
    TProces processCopy(nullptr);
    processCopy.Assign(process);
    EXPECT_EQ(RecordBytes(processCopy), RecordBytes(process));
    EXPECT_EQ(processCopy.NumberText, "1.7");

    TDataStore store(nullptr);
    store.ENTITYID = 3;
    store.SkipEntityCheck = true;
    store.CORRECTION = {1, 1};
    store.NOTES = "n";
    TDataStore storeCopy(nullptr);
    storeCopy.Assign(store);
    EXPECT_EQ(RecordBytes(storeCopy), RecordBytes(store));

    TDataFlow two(nullptr);
    two.POINTS = {{1, 1}, {2, 2}};
    two.FROMID = 3;
    two.TYPE = 1;
    two.CORRECTION = {4, 4};
    TDataFlow five(nullptr);
    five.POINTS = {{9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}};
    five.Assign(two);
    EXPECT_EQ(five.POINTS, two.POINTS);
    EXPECT_EQ(RecordBytes(five), RecordBytes(two));
}

TEST(DfdStoredFormsTest, TerminatorAssignKeepsTheTargetsSize) {
    TTerminator source(nullptr);
    source.POSITION = {1, 2};
    source.PROCESSID = 3;
    source.PARENTID = 4;
    source.DESCRIPTION = "d";
    source.NOTES = "n";
    source.CORRECTION = {50, 60};
    source.COLOR = 7;
    TTerminator target(nullptr);
    target.CORRECTION = {80, 90};
    target.Assign(source);
    EXPECT_EQ(target.CORRECTION, (Point{80, 90}));
    target.CORRECTION = source.CORRECTION;
    EXPECT_EQ(RecordBytes(target), RecordBytes(source));  // and everything else was copied
}

}  // namespace
}  // namespace zentaro::testing
