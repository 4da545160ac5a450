#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "model/common/Text.h"

// What the DBISAM connection kinds need of a DBISAM engine. This system has none; tests give a
// fake one.
namespace zentaro::reveng {

// The engine's code for a table whose password the session does not hold.
inline constexpr int32_t kDbisamInvalidPassword = 10498;

class EDbisamError : public std::runtime_error {
public:
    EDbisamError(int32_t code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int32_t Code() const { return code_; }

private:
    int32_t code_;
};

struct DbisamTableInfo {
    uint16_t blobBlockSize = 0;
    std::string description;
    uint16_t userMinorVersion = 0;
    uint16_t userMajorVersion = 0;
    std::string password;
};

struct DbisamField {
    int32_t number = 0;
    std::string name;
    int32_t dataType = 0;
    uint16_t size = 0;
    bool required = false;
    std::string defaultValue;
    std::string minValue;
    std::string maxValue;
    int32_t charCase = 0;
    std::string description;
};

struct DbisamIndex {
    std::string name;
    std::string fields;  // ";"-separated
    bool primary = false;
    bool unique = false;
    bool descending = false;
    bool caseInsensitive = false;
    int32_t compression = 0;
};

struct DbisamFullText {
    std::string fields;  // ";"-separated; empty without a full-text index
    StringList stopWords;
    std::string spaceChars;
    std::string includeChars;
};

// An open table.
class DbisamTable {
public:
    virtual ~DbisamTable() = default;
    virtual DbisamTableInfo Info() = 0;
    virtual std::vector<DbisamField> Fields() = 0;
    virtual std::vector<DbisamIndex> Indexes() = 0;
    virtual DbisamFullText FullText() = 0;
};

// Where the session goes: local tables, or a database of a DBISAM server.
struct DbisamSessionSettings {
    bool local = true;
    std::string host;
    std::string user;
    std::string password;
    std::string database;
};

// One session with its database. Engine failures raise EDbisamError.
class DbisamEngine {
public:
    virtual ~DbisamEngine() = default;
    virtual void OpenSession(const DbisamSessionSettings& settings) = 0;
    virtual void CloseSession() = 0;
    virtual StringList RemoteTableNames() = 0;
    // Whether the table is encrypted; raises kDbisamInvalidPassword when it is and the session
    // holds no valid password for it.
    virtual bool IsEncrypted(const std::string& table) = 0;
    virtual void AddPassword(const std::string& password) = 0;
    virtual void RemovePassword(const std::string& password) = 0;
    virtual void RemoveAllPasswords() = 0;
    virtual std::unique_ptr<DbisamTable> OpenTable(const std::string& table) = 0;
};

// The table-password dialog ("DBISAM table password"): shows the table name with an empty
// password; false unless the user pressed OK.
class DbisamLoginPrompt {
public:
    virtual ~DbisamLoginPrompt() = default;
    virtual bool PrepareAndAsk(const std::string& table, std::string& password) = 0;
};

}  // namespace zentaro::reveng
