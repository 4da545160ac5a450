/*
 * Turns the values of the wizard's connection forms into the connection strings of DB2, Informix,
 * InterBase and Firebird, and reads such strings back. The DB2 and Informix readers cut the text
 * at semicolons and look values up by name, while InterBase and Firebird share one splitter that
 * finds where the server part ends. The port and the ODBC version live in a list of "name=value"
 * lines that belongs to the caller. Nothing is kept between calls, so the computer's name is
 * passed in wherever a local host has to be recognised.
 */
#include "reveng/wizard/SetUpStrings.h"

#include <unistd.h>

#include <algorithm>
#include <array>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "reveng/connections/CommaText.h"

namespace zentaro::reveng {

namespace {

constexpr size_t kComputerNameMax = 15;

// The name=value parts of a "NAME=value;NAME=value;" text, by upper-case name.
struct KeyValues {
    StringList lines;
    std::string Get(std::string_view name) const { return ValueOfName(lines, name); }
    // Tells a missing part from one with an empty value: "PROTOCOL=" counts as present. The length
    // is tested first so that the index stays inside the line.
    bool Has(std::string_view name) const {
        return std::any_of(lines.begin(), lines.end(), [name](const std::string& line) {
            return line.size() > name.size() && line[name.size()] == '=' &&
                   cp1250::SameTextAscii(std::string_view(line).substr(0, name.size()), name);
        });
    }
};

KeyValues SplitSemicolons(std::string_view text) {
    KeyValues parts;
    size_t start = 0;
    // In "A=1;B=2;" the last semicolon moves start to the text's size, which yields one more,
    // empty part. That part is dropped below, and start then passes the size and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string part(text.substr(start, end - start));
        if (!part.empty()) {
            parts.lines.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

// An empty value leaves its name out too, so the finished string has no such part at all.
void AddPart(std::string& text, const char* name, const std::string& value) {
    if (!value.empty()) {
        text += std::string(name) + "=" + value + ";";
    }
}

bool IsNumber(std::string_view text) {
    int32_t value = 0;
    return TryStrToInt(text, value);
}

// The host as the string names it: a local host becomes "localhost" on TCP/IP and this
// computer's name on the others.
std::string HostFor(const std::string& server, IbProtocol protocol, std::string_view computerName) {
    const std::string upper = cp1250::UpperCase(server);
    if (upper == cp1250::UpperCase(computerName) || upper == "LOCALHOST") {
        return protocol == IbProtocol::Tcp ? "localhost" : std::string(computerName);
    }
    return server;
}

// Where the server part ends in a NetBEUI text (two backslashes, server, backslash, file), an SPX/IPX one (server@file)
// or a TCP/IP one (server:file).
struct IbServerPart {
    IbProtocol protocol = IbProtocol::Tcp;
    // A view into the caller's text, which must therefore outlive this struct.
    std::string_view text;  // without the leading backslashes
    size_t end = 0;         // the end mark's position, or the text's size
};

IbServerPart SplitServerPart(std::string_view text, bool withSpx) {
    IbServerPart part;
    // The order of the tests decides the protocol: leading backslashes first, then any '@' where
    // SPX/IPX is allowed, else TCP/IP. In "srv:C:\a.gdb" the server part ends at position 3, the
    // first colon, so the drive's colon stays with the file.
    if (text.substr(0, 2) == "\\\\") {
        part.protocol = IbProtocol::NetBeui;
        text.remove_prefix(2);
        part.end = text.find('\\');
    } else if (withSpx && text.find('@') != std::string_view::npos) {
        part.protocol = IbProtocol::Spx;
        part.end = text.find('@');
    } else {
        part.end = text.find(':');
    }
    part.text = text;
    // Without an end mark find returns npos, the largest size_t, and the minimum turns it into the
    // text's size: the whole text is then the server part.
    part.end = std::min(part.end, text.size());
    return part;
}

}  // namespace

// The first matching line is replaced where it stands, so the order of the list stays; a new name
// goes to the end. The '=' must follow the name directly, so "Port" does not match "PortName=1".
void SetParamValue(StringList& params, std::string_view name, const std::string& value) {
    auto line = std::find_if(params.begin(), params.end(), [name](const std::string& l) {
        return l.size() > name.size() && l[name.size()] == '=' &&
               cp1250::SameTextAscii(std::string_view(l).substr(0, name.size()), name);
    });
    if (value.empty()) {
        if (line != params.end()) {
            params.erase(line);
        }
    } else if (line != params.end()) {
        *line = std::string(name) + "=" + value;
    } else {
        params.push_back(std::string(name) + "=" + value);
    }
}

std::string ComputerName() {
    std::array<char, 256> name{};
    // One byte less than the array is offered because gethostname need not end a cut name with a
    // zero; the last byte stays zero from the initialisation.
    if (gethostname(name.data(), name.size() - 1) != 0) {
        return "localhost";
    }
    return std::string(name.data()).substr(0, kComputerNameMax);
}

bool IsLocalHost(std::string_view host, std::string_view computerName) {
    const std::string upper = cp1250::UpperCase(host);
    return upper == "LOCALHOST" || upper == "127.0.0.1" || upper == cp1250::UpperCase(computerName);
}

PortSetup LoadPortSetup(const StringList& params) {
    PortSetup setup;
    setup.port = ValueOfName(params, "Port");
    setup.defaultPort = setup.port.empty();
    return setup;
}

void SavePortSetup(const PortSetup& setup, StringList& params) {
    // The default port is passed as an empty value, which removes the line, and LoadPortSetup
    // reads the missing line as the default again.
    SetParamValue(params, "Port", setup.defaultPort ? std::string() : setup.port);
}

std::string BuildDb2String(const Db2Setup& setup) {
    // Blanks count as no host, and the result is then the bare name that ParseDb2String recognises
    // by its lack of '='. The trimming serves the test alone: the values are written untrimmed.
    if (TrimBlanks(setup.host).empty()) {
        return setup.database;
    }
    std::string text;
    if (!TrimBlanks(setup.database).empty()) {
        text += "DATABASE=" + setup.database + ";";
    }
    text += "HOSTNAME=" + setup.host + ";";
    if (!setup.useServiceName) {
        AddPart(text, "PORT", setup.port);
    } else {
        AddPart(text, "SERVICENAME", setup.serviceName);
    }
    AddPart(text, "PROTOCOL", setup.protocol);
    return text;
}

Db2Setup ParseDb2String(std::string_view text, Db2Setup defaults) {
    Db2Setup setup = std::move(defaults);
    if (text.empty()) {
        return setup;
    }
    if (text.find('=') == std::string_view::npos) {
        setup.database = std::string(text);
        return setup;
    }
    const KeyValues parts = SplitSemicolons(text);
    setup.database = parts.Get("DATABASE");
    setup.host = parts.Get("HOSTNAME");
    setup.serviceName = parts.Get("SERVICENAME");
    const std::string port = parts.Get("PORT");
    // A missing or non-numeric port becomes the default, which the choice of the service name
    // below relies on.
    setup.port = IsNumber(port) ? port : "50000";
    // A text without this part keeps the protocol of the defaults, while the fields above are
    // overwritten even when their part is missing.
    if (parts.Has("PROTOCOL")) {
        setup.protocol = parts.Get("PROTOCOL");
    }
    // BuildDb2String writes either the port or the service name. For "HOSTNAME=h;SERVICENAME=s;"
    // the port was set to "50000" above, so the service name is used; with "PORT=50001;" added,
    // the port wins.
    setup.useServiceName = !setup.serviceName.empty() && setup.port == "50000";
    return setup;
}

std::string BuildInformixString(const InformixSetup& setup) {
    std::string text;
    AddPart(text, "SERVER", setup.server);
    AddPart(text, "HOST", setup.host);
    AddPart(text, "SERVICE", setup.service);
    AddPart(text, "PROTOCOL", setup.protocol);
    AddPart(text, "DATABASE", setup.database);
    return text;
}

InformixSetup ParseInformixString(std::string_view text) {
    const KeyValues parts = SplitSemicolons(text);
    // The values fill the struct by position, so their order must match the order of its fields.
    return {parts.Get("SERVER"), parts.Get("HOST"), parts.Get("SERVICE"), parts.Get("PROTOCOL"), parts.Get("DATABASE")};
}

std::string BuildInterbaseString(const IbSetup& setup, std::string_view computerName) {
    std::string host = HostFor(setup.server, setup.protocol, computerName);
    // The port joins the host before the file is added: "srv", "3051" and "/a.gdb" give
    // "srv/3051:/a.gdb" on TCP/IP. SPX/IPX ignores a port, as its '@' already separates the file.
    if (setup.usePort && !setup.port.empty()) {
        if (setup.protocol == IbProtocol::Tcp) {
            host += "/" + setup.port;
        } else if (setup.protocol == IbProtocol::NetBeui) {
            host += "@" + setup.port;
        }
    }
    switch (setup.protocol) {
        case IbProtocol::Tcp:
            return host + ":" + setup.file;
        case IbProtocol::NetBeui:
            return "\\\\" + host + "\\" + setup.file;
        case IbProtocol::Spx:
            return host + "@" + setup.file;
    }
    return setup.file;
}

IbSetup ParseInterbaseString(std::string_view text, std::string_view computerName) {
    IbSetup setup;
    const IbServerPart part = SplitServerPart(text, true);
    setup.protocol = part.protocol;
    const size_t end = part.end;
    text = part.text;
    std::string server(text.substr(0, end));
    setup.file = end < text.size() ? std::string(text.substr(end + 1)) : std::string();
    // The mark that BuildInterbaseString puts before the port; 0 on SPX/IPX skips the search.
    const char portMark = setup.protocol == IbProtocol::Tcp ? '/' : setup.protocol == IbProtocol::NetBeui ? '@' : 0;
    if (size_t mark = portMark != 0 ? server.find(portMark) : std::string::npos; mark != std::string::npos) {
        // The port must be copied before the server is cut at the mark. "srv/3051" gives port
        // "3051" and server "srv"; a mark with nothing behind it leaves usePort false.
        setup.port = server.substr(mark + 1);
        setup.usePort = !setup.port.empty();
        server.resize(mark);
    }
    setup.server = IsLocalHost(server, computerName) ? "localhost" : server;
    return setup;
}

IbFormRules InterbaseRules(int32_t databaseId) {
    constexpr int32_t kInterbase7 = 270;
    IbFormRules rules;
    // Exactly one of the two is allowed for a given id. An id without a case below keeps the plain
    // caption.
    rules.spxAllowed = databaseId != kInterbase7;
    rules.portAllowed = databaseId == kInterbase7;
    rules.caption = "Interbase";
    switch (databaseId) {
        case 10:
            rules.caption += " 4";
            break;
        case 80:
            rules.caption += " 5";
            break;
        case 120:
            rules.caption += " 6 SQL 3";
            break;
        case 130:
            rules.caption += " 6 SQL 1";
            break;
        case kInterbase7:
            rules.caption += " 7";
            break;
        default:
            break;
    }
    return rules;
}

std::string BuildFirebirdString(const std::string& server, IbProtocol protocol, const std::string& file,
                                std::string_view computerName) {
    const std::string host = HostFor(server, protocol, computerName);
    return protocol == IbProtocol::NetBeui ? "\\\\" + host + "\\" + file : host + ":" + file;
}

IbSetup ParseFirebirdString(std::string_view text) {
    // Without SPX/IPX an '@' has no special meaning and stays in the server or file part. The
    // server is kept as written, with no mapping to "localhost".
    const IbServerPart part = SplitServerPart(text, false);
    IbSetup setup;
    setup.protocol = part.protocol;
    setup.server = std::string(part.text.substr(0, part.end));
    if (part.end < part.text.size()) {
        setup.file = std::string(part.text.substr(part.end + 1));
    }
    return setup;
}

OdbcVersionChoice LoadOdbcVersion(const StringList& params) {
    const std::string version = ValueOfName(params, "Version");
    // The text must match exactly, so a value such as "03" falls through to 3 and is marked as
    // changed.
    if (version == "2" || version == "3") {
        return {version == "2" ? 2 : 3, false};
    }
    return {3, true};
}

int OdacHomeId(int position, bool homesListed) {
    return homesListed ? position : -1;
}

bool AddFolder(StringList& folders, const std::string& folder) {
    // Folders are compared exactly, so two spellings that differ in case are both listed.
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) {
        return false;
    }
    folders.push_back(folder);
    return true;
}

}  // namespace zentaro::reveng
