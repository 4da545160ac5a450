#include "reveng/support/FakeDbLibrary.h"

#include <sybdb.h>
#include <syberror.h>

#include <cstring>
#include <map>
#include <stdexcept>

#include "reveng/access/sqlserver/SqlServerLink.h"

namespace zentaro::testing {

namespace {

// The calls of a C library carry no context of ours: the fake in use and the handlers it was given.
FakeDbLibrary* gFakeSyb = nullptr;
EHANDLEFUNC gFakeSybErrors = nullptr;
MHANDLEFUNC gFakeSybMessages = nullptr;

struct FakeSybLogin {
    std::map<int, std::string> names;
    std::string protocol;
};

struct FakeSybProcess {
    std::string command;
    bool executed = false;
    std::vector<FakeSybResult> results;
    size_t next = 0;  // the result dbresults gives next
    const FakeSybResult* current = nullptr;
    size_t row = 0;
    std::vector<std::optional<std::vector<BYTE>>> cells;
};

FakeSybProcess& Process(DBPROCESS* process) {
    return *reinterpret_cast<FakeSybProcess*>(process);
}

int TypeCode(FakeSybType type) {
    switch (type) {
        case FakeSybType::Int1:
            return SYBINT1;
        case FakeSybType::Int2:
            return SYBINT2;
        case FakeSybType::Int4:
            return SYBINT4;
        case FakeSybType::Int8:
            return SYBINT8;
        case FakeSybType::Float8:
            return SYBFLT8;
        case FakeSybType::Bit:
            return SYBBIT;
        case FakeSybType::Char:
        case FakeSybType::VarChar:
            return SYBCHAR;  // the library names both so; only dbvarylen tells them apart
        case FakeSybType::Text:
            return SYBTEXT;
        case FakeSybType::Decimal:
            return SYBDECIMAL;
        case FakeSybType::DateTime:
            return SYBDATETIME;
        case FakeSybType::Binary:
            return SYBBINARY;
    }
    return SYBCHAR;
}

template <class T>
std::vector<BYTE> Bytes(T value) {
    std::vector<BYTE> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

std::vector<BYTE> Encode(FakeSybType type, const std::string& text) {
    switch (type) {
        case FakeSybType::Int1:
            return Bytes(static_cast<uint8_t>(std::stoi(text)));
        case FakeSybType::Int2:
            return Bytes(static_cast<int16_t>(std::stoi(text)));
        case FakeSybType::Int4:
            return Bytes(static_cast<int32_t>(std::stol(text)));
        case FakeSybType::Int8:
            return Bytes(static_cast<int64_t>(std::stoll(text)));
        case FakeSybType::Float8:
            return Bytes(std::stod(text));
        case FakeSybType::Bit:
            return Bytes(static_cast<uint8_t>(text == "1" ? 1 : 0));
        case FakeSybType::DateTime: {
            DBDATETIME value{};
            const size_t blank = text.find(' ');
            value.dtdays = std::stoi(text.substr(0, blank));
            value.dttime = std::stoi(text.substr(blank + 1));
            return Bytes(value);
        }
        default:
            return std::vector<BYTE>(text.begin(), text.end());
    }
}

// A server message and the client error that goes with it, as the library reports them.
void Report(DBPROCESS* process, int severity, const std::string& message, int dberr, const char* dberrstr) {
    if (gFakeSybMessages != nullptr) {
        gFakeSybMessages(process, 50000, 1, severity, const_cast<char*>(message.c_str()), const_cast<char*>("fake"),
                         const_cast<char*>(""), 1);
    }
    if (gFakeSybErrors != nullptr) {
        gFakeSybErrors(process, EXINFO, dberr, DBNOERR, const_cast<char*>(dberrstr), nullptr);
    }
}

RETCODE FakeInit() {
    return SUCCEED;
}
EHANDLEFUNC FakeErrHandle(EHANDLEFUNC handler) {
    std::swap(handler, gFakeSybErrors);
    return handler;
}
MHANDLEFUNC FakeMsgHandle(MHANDLEFUNC handler) {
    std::swap(handler, gFakeSybMessages);
    return handler;
}
LOGINREC* FakeLogin() {
    return reinterpret_cast<LOGINREC*>(new FakeSybLogin());
}
void FakeLoginFree(LOGINREC* login) {
    delete reinterpret_cast<FakeSybLogin*>(login);
}
RETCODE FakeSetLName(LOGINREC* login, const char* value, int which) {
    reinterpret_cast<FakeSybLogin*>(login)->names[which] = value;
    return SUCCEED;
}
RETCODE FakeSetLVersion(LOGINREC* login, BYTE version) {
    static const std::map<BYTE, std::string> versions{
        {DBVERSION_UNKNOWN, "auto"}, {DBVERSION_42, "4.2"}, {DBVERSION_46, "4.6"},
        {DBVERSION_100, "5.0"},      {DBVERSION_70, "7.0"}, {DBVERSION_71, "7.1"},
        {DBVERSION_72, "7.2"},       {DBVERSION_73, "7.3"}, {DBVERSION_74, "7.4"}};
    const auto found = versions.find(version);
    if (found == versions.end()) {
        return FAIL;
    }
    reinterpret_cast<FakeSybLogin*>(login)->protocol = found->second;
    return SUCCEED;
}
RETCODE FakeSetLoginTime(int) {
    return SUCCEED;
}
DBPROCESS* FakeOpen(LOGINREC* login, const char* server, int) {
    auto& fake = *reinterpret_cast<FakeSybLogin*>(login);
    auto& names = fake.names;
    gFakeSyb->logins.push_back({server, names[DBSETUSER], names[DBSETPWD], names[DBSETAPP], names[DBSETCHARSET],
                                names[DBSETDBNAME], fake.protocol});
    if (!gFakeSyb->refuseLogin.empty()) {
        Report(nullptr, 14, gFakeSyb->refuseLogin, SYBEFCON, "Adaptive Server connection failed");
        return nullptr;
    }
    ++gFakeSyb->openProcesses;
    return reinterpret_cast<DBPROCESS*>(new FakeSybProcess());
}
void FakeClose(DBPROCESS* process) {
    --gFakeSyb->openProcesses;
    delete &Process(process);
}
RETCODE FakeCmd(DBPROCESS* process, const char text[]) {
    FakeSybProcess& p = Process(process);
    if (p.executed) {
        p.command.clear();
        p.executed = false;
    }
    p.command += text;
    return SUCCEED;
}
RETCODE FakeSqlExec(DBPROCESS* process) {
    FakeSybProcess& p = Process(process);
    if (p.current != nullptr || p.next < p.results.size()) {
        // Results still pending: the library refuses a new batch until they are cancelled.
        Report(process, 0, "", SYBERPND, "Attempt to initiate a new Adaptive Server operation with results pending");
        return FAIL;
    }
    p.executed = true;
    gFakeSyb->batches.push_back(p.command);
    p.results.clear();
    p.next = 0;
    const std::string failure = gFakeSyb->error ? gFakeSyb->error(p.command) : std::string();
    if (!failure.empty()) {
        Report(process, 16, failure, SYBESMSG, "General SQL Server error: Check messages from the SQL Server");
        return FAIL;
    }
    if (gFakeSyb->answer) {
        p.results = gFakeSyb->answer(p.command);
    }
    return SUCCEED;
}
RETCODE FakeResults(DBPROCESS* process) {
    FakeSybProcess& p = Process(process);
    if (p.next >= p.results.size()) {
        p.current = nullptr;
        p.results.clear();
        p.next = 0;
        return NO_MORE_RESULTS;
    }
    p.current = &p.results[p.next++];
    p.row = 0;
    return SUCCEED;
}
int FakeNumCols(DBPROCESS* process) {
    const FakeSybProcess& p = Process(process);
    return p.current == nullptr ? 0 : static_cast<int>(p.current->columns.size());
}
const FakeSybColumn& Column(DBPROCESS* process, int column) {
    return Process(process).current->columns.at(static_cast<size_t>(column - 1));
}
char* FakeColName(DBPROCESS* process, int column) {
    return const_cast<char*>(Column(process, column).name.c_str());
}
int FakeColType(DBPROCESS* process, int column) {
    return TypeCode(Column(process, column).type);
}
DBINT FakeVaryLen(DBPROCESS* process, int column) {
    return Column(process, column).type == FakeSybType::Char ? 0 : 1;
}
STATUS FakeNextRow(DBPROCESS* process) {
    FakeSybProcess& p = Process(process);
    if (p.current == nullptr || p.row >= p.current->rows.size()) {
        return NO_MORE_ROWS;
    }
    const std::vector<FakeSybCell>& row = p.current->rows[p.row++];
    p.cells.clear();
    for (size_t i = 0; i < p.current->columns.size(); ++i) {
        const FakeSybCell cell = i < row.size() ? row[i] : std::nullopt;
        p.cells.push_back(cell ? std::optional(Encode(p.current->columns[i].type, *cell)) : std::nullopt);
    }
    return REG_ROW;
}
BYTE* FakeData(DBPROCESS* process, int column) {
    static BYTE empty = 0;
    auto& cell = Process(process).cells.at(static_cast<size_t>(column - 1));
    if (!cell) {
        return nullptr;
    }
    return cell->empty() ? &empty : cell->data();
}
DBINT FakeDatLen(DBPROCESS* process, int column) {
    const auto& cell = Process(process).cells.at(static_cast<size_t>(column - 1));
    return cell ? static_cast<DBINT>(cell->size()) : 0;
}
// Decimals are kept as their text: only that conversion is known, padded as the library pads.
DBINT FakeConvert(DBPROCESS*, int srctype, const BYTE* src, DBINT srclen, int desttype, BYTE* dest, DBINT destlen) {
    if (srctype != SYBDECIMAL || desttype != SYBCHAR || srclen > destlen) {
        return -1;
    }
    std::memcpy(dest, src, static_cast<size_t>(srclen));
    std::memset(dest + srclen, ' ', static_cast<size_t>(destlen - srclen));
    return srclen;
}
RETCODE FakeCancel(DBPROCESS* process) {
    FakeSybProcess& p = Process(process);
    p.results.clear();
    p.next = 0;
    p.current = nullptr;
    return SUCCEED;
}

const std::map<std::string, void*>& Calls() {
    static const std::map<std::string, void*> calls{
        {"dbinit", reinterpret_cast<void*>(&FakeInit)},
        {"dberrhandle", reinterpret_cast<void*>(&FakeErrHandle)},
        {"dbmsghandle", reinterpret_cast<void*>(&FakeMsgHandle)},
        {"dblogin", reinterpret_cast<void*>(&FakeLogin)},
        {"dbloginfree", reinterpret_cast<void*>(&FakeLoginFree)},
        {"dbsetlname", reinterpret_cast<void*>(&FakeSetLName)},
        {"dbsetlogintime", reinterpret_cast<void*>(&FakeSetLoginTime)},
        {"dbsetlversion", reinterpret_cast<void*>(&FakeSetLVersion)},
        {"tdsdbopen", reinterpret_cast<void*>(&FakeOpen)},
        {"dbclose", reinterpret_cast<void*>(&FakeClose)},
        {"dbcmd", reinterpret_cast<void*>(&FakeCmd)},
        {"dbsqlexec", reinterpret_cast<void*>(&FakeSqlExec)},
        {"dbresults", reinterpret_cast<void*>(&FakeResults)},
        {"dbnumcols", reinterpret_cast<void*>(&FakeNumCols)},
        {"dbcolname", reinterpret_cast<void*>(&FakeColName)},
        {"dbcoltype", reinterpret_cast<void*>(&FakeColType)},
        {"dbvarylen", reinterpret_cast<void*>(&FakeVaryLen)},
        {"dbnextrow", reinterpret_cast<void*>(&FakeNextRow)},
        {"dbdata", reinterpret_cast<void*>(&FakeData)},
        {"dbdatlen", reinterpret_cast<void*>(&FakeDatLen)},
        {"dbconvert", reinterpret_cast<void*>(&FakeConvert)},
        {"dbcancel", reinterpret_cast<void*>(&FakeCancel)},
    };
    return calls;
}

}  // namespace

FakeDbLibrary::FakeDbLibrary() {
    if (gFakeSyb != nullptr) {
        throw std::logic_error("one FakeDbLibrary at a time");
    }
    gFakeSyb = this;
}

FakeDbLibrary::~FakeDbLibrary() {
    gFakeSyb = nullptr;
    gFakeSybErrors = nullptr;
    gFakeSybMessages = nullptr;
}

void* FakeDbLibrary::Open(const std::string& file) {
    return file == access::kSybdbLibrary ? this : nullptr;
}

void* FakeDbLibrary::Symbol(void*, const char* name) {
    if (missing.count(name) != 0) {
        return nullptr;
    }
    const auto found = Calls().find(name);
    return found == Calls().end() ? nullptr : found->second;
}

}  // namespace zentaro::testing
