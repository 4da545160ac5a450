/*
 * Tests the conversions between the fields of the wizard's setup forms and the connection texts or
 * parameter lines they are stored as. Most tests build a text from a setup, parse it back and
 * compare the parts that the text can carry. The Interbase, Firebird and local host functions take
 * the computer's name as an argument, which keeps their results the same on whatever machine runs
 * the tests.
 */
#include <gtest/gtest.h>

#include "reveng/wizard/SetUpStrings.h"

namespace zentaro::testing {
namespace {

using namespace reveng;

// Upper case, while several inputs say "workstation", so that matches also prove that case is
// ignored.
constexpr const char* kComputer = "WORKSTATION";

TEST(SetUpStrings, PortLineIsWrittenOnlyForAnOtherPortAndAnEmptyValueRemovesALine) {
    StringList params{"ConString=db", "Port=5433"};
    PortSetup loaded = LoadPortSetup(params);
    EXPECT_FALSE(loaded.defaultPort);
    EXPECT_EQ(loaded.port, "5433");
    SavePortSetup({false, "3307"}, params);
    EXPECT_EQ(params, (StringList{"ConString=db", "Port=3307"}));
    // The default port wins over the number still given: 3307 is ignored and the line goes away
    // instead of being left empty.
    SavePortSetup({true, "3307"}, params);
    EXPECT_EQ(params, (StringList{"ConString=db"}));
    EXPECT_TRUE(LoadPortSetup(params).defaultPort);
}

TEST(SetUpStrings, Db2StringsBothWays) {
    struct Case {
        Db2Setup setup;
        const char* text;
    };
    // Without a host the text is the bare database name and the port and protocol are lost. With a
    // service name the port is left out, and an empty database writes no DATABASE part.
    const Case cases[] = {
        {{"sample", "", "50000", false, "", "TCPIP"}, "sample"},
        {{"d", "h", "50000", false, "", "TCPIP"}, "DATABASE=d;HOSTNAME=h;PORT=50000;PROTOCOL=TCPIP;"},
        {{"d", "h", "50000", true, "s", "TCPIP"}, "DATABASE=d;HOSTNAME=h;SERVICENAME=s;PROTOCOL=TCPIP;"},
        {{"", "h", "50001", false, "", "IPC"}, "HOSTNAME=h;PORT=50001;PROTOCOL=IPC;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildDb2String(c.setup), c.text);
        const Db2Setup back = ParseDb2String(c.text);
        // Compares the rebuilt text and not the whole setup, because a text does not carry each
        // field: the third case has port 50000, which its text never mentions.
        EXPECT_EQ(BuildDb2String(back), c.text) << c.text;
        EXPECT_EQ(back.database, c.setup.database) << c.text;
        EXPECT_EQ(back.useServiceName, c.setup.useServiceName) << c.text;
    }
    // A port that is no number reads as the default; a service name with another port keeps the port.
    EXPECT_EQ(ParseDb2String("HOSTNAME=h;PORT=x;").port, "50000");
    const Db2Setup both = ParseDb2String("HOSTNAME=h;PORT=123;SERVICENAME=s;");
    EXPECT_FALSE(both.useServiceName);
    EXPECT_EQ(both.port, "123");
    EXPECT_EQ(ParseDb2String("HOSTNAME=h;").protocol, "TCPIP") << "no PROTOCOL keeps the form's";
}

TEST(SetUpStrings, InformixStringNamesOnlyTheGivenParts) {
    EXPECT_EQ(BuildInformixString({"ol1", "", "", "", "db"}), "SERVER=ol1;DATABASE=db;");
    EXPECT_EQ(BuildInformixString({"ol1", "h", "svc", "onsoctcp", "db"}),
              "SERVER=ol1;HOST=h;SERVICE=svc;PROTOCOL=onsoctcp;DATABASE=db;");
    // The last pair has no closing semicolon and must still be read.
    const InformixSetup read = ParseInformixString("SERVER=ol1;HOST=h;DATABASE=db");
    EXPECT_EQ(read.server, "ol1");
    EXPECT_EQ(read.host, "h");
    EXPECT_EQ(read.database, "db");
    EXPECT_EQ(read.protocol, "");
}

TEST(SetUpStrings, InterbaseStringsBothWays) {
    struct Case {
        IbSetup setup;
        const char* text;
        // The server expected after parsing, which can differ from the one given: this computer's
        // own name comes back as localhost.
        const char* serverRead;
    };
    // Tcp writes server/port:file, NetBeui \\server@port\file, and Spx server@file with no place
    // for a port, so 3051 disappears there. For the local machine Tcp writes localhost in lower
    // case, while NetBeui and Spx need the computer's name.
    const Case cases[] = {
        {{"h", IbProtocol::Tcp, true, "3051", "f"}, "h/3051:f", "h"},
        {{"h", IbProtocol::NetBeui, true, "3051", "f"}, "\\\\h@3051\\f", "h"},
        {{"h", IbProtocol::Spx, true, "3051", "f"}, "h@f", "h"},
        {{"LocalHost", IbProtocol::Tcp, false, "", "/db/e.gdb"}, "localhost:/db/e.gdb", "localhost"},
        {{"workstation", IbProtocol::NetBeui, false, "", "f"}, "\\\\WORKSTATION\\f", "localhost"},
        {{"localhost", IbProtocol::Spx, false, "", "f"}, "WORKSTATION@f", "localhost"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildInterbaseString(c.setup, kComputer), c.text);
        const IbSetup back = ParseInterbaseString(c.text, kComputer);
        EXPECT_EQ(back.protocol, c.setup.protocol) << c.text;
        EXPECT_EQ(back.server, c.serverRead) << c.text;
        EXPECT_EQ(back.file, c.setup.file) << c.text;
    }
    // The port is checked apart from the loop since only the first two cases have one in their
    // text.
    EXPECT_EQ(ParseInterbaseString("h/3051:f", kComputer).port, "3051");
    EXPECT_EQ(ParseInterbaseString("\\\\h@3051\\f", kComputer).port, "3051");

    // Ids 270 and 10 are opposites: the first allows a port but no Spx, the second Spx but no
    // port.
    EXPECT_FALSE(InterbaseRules(270).spxAllowed);
    EXPECT_TRUE(InterbaseRules(270).portAllowed);
    EXPECT_TRUE(InterbaseRules(10).spxAllowed);
    EXPECT_FALSE(InterbaseRules(10).portAllowed);
    EXPECT_EQ(InterbaseRules(130).caption, "Interbase 6 SQL 1");
}

TEST(SetUpStrings, FirebirdStringsNameThisComputerOnNetBeui) {
    EXPECT_EQ(BuildFirebirdString("workstation", IbProtocol::NetBeui, "f.fdb", kComputer), "\\\\WORKSTATION\\f.fdb");
    EXPECT_EQ(BuildFirebirdString("WORKSTATION", IbProtocol::Tcp, "/d/f.fdb", kComputer), "localhost:/d/f.fdb");
    EXPECT_EQ(BuildFirebirdString("db1", IbProtocol::Tcp, "/d/f.fdb", kComputer), "db1:/d/f.fdb");
    const IbSetup netbeui = ParseFirebirdString("\\\\h\\f.fdb");
    EXPECT_EQ(netbeui.protocol, IbProtocol::NetBeui);
    EXPECT_EQ(netbeui.server, "h");
    EXPECT_EQ(netbeui.file, "f.fdb");
    // Only the first colon separates the server, so the drive letter's colon stays in the file.
    const IbSetup tcp = ParseFirebirdString("h:C:/f.fdb");
    EXPECT_EQ(tcp.server, "h");
    EXPECT_EQ(tcp.file, "C:/f.fdb");
}

TEST(SetUpStrings, OdbcVersionAndOracleHomeAndFolders) {
    struct Case {
        StringList params;
        int version;
        bool changed;
    };
    // The changed flag reports that the version had to be filled in: a missing or unreadable value
    // becomes 3 and sets it, whereas a stored 3 does not.
    const Case cases[] = {
        {{"Version=2"}, 2, false}, {{"Version=3"}, 3, false}, {{}, 3, true}, {{"Version=x"}, 3, true}};
    for (const Case& c : cases) {
        const OdbcVersionChoice choice = LoadOdbcVersion(c.params);
        EXPECT_EQ(choice.version, c.version);
        EXPECT_EQ(choice.changed, c.changed);
    }
    EXPECT_EQ(OdacHomeId(0, false), -1) << "the single \"Default\" item is the default home";
    EXPECT_EQ(OdacHomeId(2, true), 2);

    StringList folders;
    EXPECT_TRUE(AddFolder(folders, "/data/a"));
    EXPECT_FALSE(AddFolder(folders, "/data/a"));
    EXPECT_EQ(folders, (StringList{"/data/a"}));

    // The real name depends on the machine, so only its length can be checked.
    EXPECT_LE(ComputerName().size(), 15u);
    EXPECT_TRUE(IsLocalHost("127.0.0.1", kComputer));
    EXPECT_TRUE(IsLocalHost("workstation", kComputer));
    EXPECT_FALSE(IsLocalHost("db1", kComputer));
}

}  // namespace
}  // namespace zentaro::testing
