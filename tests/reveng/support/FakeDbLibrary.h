#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "reveng/access/LibraryLoader.h"

namespace zentaro::testing {

// The column types the fake's results use, as the client library names them to its caller.
enum class FakeSybType { Int1, Int2, Int4, Int8, Float8, Bit, Char, VarChar, Text, Decimal, DateTime, Binary };

struct FakeSybColumn {
    std::string name;
    FakeSybType type = FakeSybType::VarChar;
};

// One value: nullopt is NULL; numbers as decimal text, a DateTime as "days ticks" (days since
// 1900-01-01, 1/300 seconds since midnight), texts as the UTF-8 bytes the server sends.
using FakeSybCell = std::optional<std::string>;

struct FakeSybResult {
    std::vector<FakeSybColumn> columns;
    std::vector<std::vector<FakeSybCell>> rows;
};

// Stands in for the DB-Library client: Open gives it for the client's file name, Symbol its calls.
// A server is played by `answer` (the result sets of a batch), `error` (a server error for a
// batch) and `refuseLogin` (the server's text when it refuses the login). One fake at a time.
class FakeDbLibrary : public access::LibraryLoader {
public:
    FakeDbLibrary();
    ~FakeDbLibrary() override;
    FakeDbLibrary(const FakeDbLibrary&) = delete;
    FakeDbLibrary& operator=(const FakeDbLibrary&) = delete;

    std::function<std::vector<FakeSybResult>(const std::string& batch)> answer;
    std::function<std::string(const std::string& batch)> error;
    std::string refuseLogin;
    std::set<std::string> missing;  // calls the fake does not export

    struct Login {
        std::string server, user, password, app, charset, database;
        std::string protocol;  // the version dbsetlversion asked for ("5.0", "7.4" ...); empty without one
    };
    std::vector<Login> logins;
    std::vector<std::string> batches;
    int openProcesses = 0;

    void* Open(const std::string& file) override;
    void* Symbol(void* library, const char* name) override;
    void Close(void*) override {}
};

}  // namespace zentaro::testing
