#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/common/Text.h"

namespace zentaro::reveng {

// Sets the line "name=value" of a parameter list; an empty value removes the line.
void SetParamValue(StringList& params, std::string_view name, const std::string& value);

// This computer's name as the connection strings use it: the host name, at most 15 characters.
std::string ComputerName();

// A host that names this computer: "localhost", "127.0.0.1" or the computer's name (any case).
bool IsLocalHost(std::string_view host, std::string_view computerName);

// The native port form: no Port line means the server's default port.
struct PortSetup {
    bool defaultPort = true;
    std::string port;
};
PortSetup LoadPortSetup(const StringList& params);
void SavePortSetup(const PortSetup& setup, StringList& params);

// DB2: a bare database name without host, else DATABASE=..;HOSTNAME=..;PORT=..|SERVICENAME=..;PROTOCOL=..;
struct Db2Setup {
    std::string database;
    std::string host;
    std::string port = "50000";
    bool useServiceName = false;
    std::string serviceName;
    std::string protocol = "TCPIP";
};
std::string BuildDb2String(const Db2Setup& setup);
// Reads a stored string over the defaults; an empty text leaves them.
Db2Setup ParseDb2String(std::string_view text, Db2Setup defaults = {});

// Informix: SERVER, HOST, SERVICE, PROTOCOL and DATABASE, each only when given.
struct InformixSetup {
    std::string server;
    std::string host;
    std::string service;
    std::string protocol;
    std::string database;
};
std::string BuildInformixString(const InformixSetup& setup);
InformixSetup ParseInformixString(std::string_view text);

// The protocols of an InterBase or Firebird connection string.
enum class IbProtocol { Tcp, NetBeui, Spx };

// InterBase: "host:file" (TCP/IP, "host/port:file" with a port), "\\host\file" (NetBEUI,
// "\\host@port\file"), "host@file" (SPX/IPX, no port). A local host is "localhost" on TCP/IP and
// this computer's name on the others.
struct IbSetup {
    std::string server;
    IbProtocol protocol = IbProtocol::Tcp;
    bool usePort = false;
    std::string port;
    std::string file;
};
std::string BuildInterbaseString(const IbSetup& setup, std::string_view computerName);
// The server part of a local host reads as "localhost".
IbSetup ParseInterbaseString(std::string_view text, std::string_view computerName);

// What the InterBase form allows for a target database: SPX/IPX except for InterBase 7, a port
// only for it; the caption names the version.
struct IbFormRules {
    bool spxAllowed = true;
    bool portAllowed = false;
    std::string caption;
};
IbFormRules InterbaseRules(int32_t databaseId);

// Firebird: "host:file" or "\\host\file", no port.
std::string BuildFirebirdString(const std::string& server, IbProtocol protocol, const std::string& file,
                                std::string_view computerName);
IbSetup ParseFirebirdString(std::string_view text);

// The ODBC version a stored Version selects: 2 or 3; anything else (missing, "x", "4") selects 3
// and counts as a change, so that the form writes what the connection will use.
struct OdbcVersionChoice {
    int version = 3;
    bool changed = false;
};
OdbcVersionChoice LoadOdbcVersion(const StringList& params);

// The HomeId of the chosen Oracle home: its position, or -1 (the default home) for the single
// "Default" item shown when no home is registered.
int OdacHomeId(int position, bool homesListed);

// Appends the folder unless listed already; false when it was.
bool AddFolder(StringList& folders, const std::string& folder);

}  // namespace zentaro::reveng
