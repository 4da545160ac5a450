#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "reveng/connections/dbisam/DbisamEngine.h"

// A DBISAM engine held in memory, and a table-password dialog that answers from a script.
namespace zentaro::testing {

struct FakeDbisamTable {
    reveng::DbisamTableInfo info;
    std::vector<reveng::DbisamField> fields;
    std::vector<reveng::DbisamIndex> indexes;
    reveng::DbisamFullText fullText;
    std::string password;  // empty: not encrypted
};

class FakeDbisamEngine : public reveng::DbisamEngine {
public:
    void OpenSession(const reveng::DbisamSessionSettings& s) override {
        settings = s;
        sessionOpen = true;
    }
    void CloseSession() override { sessionOpen = false; }
    StringList RemoteTableNames() override { return remoteTables; }

    bool IsEncrypted(const std::string& table) override {
        const auto it = tables.find(table);
        if (it == tables.end() || it->second.password.empty()) {
            return false;
        }
        if (!passwords.count(it->second.password)) {
            throw reveng::EDbisamError(reveng::kDbisamInvalidPassword, "Invalid password for " + table);
        }
        return true;
    }
    void AddPassword(const std::string& password) override { passwords.insert(password); }
    void RemovePassword(const std::string& password) override { passwords.erase(password); }
    void RemoveAllPasswords() override { passwords.clear(); }

    std::unique_ptr<reveng::DbisamTable> OpenTable(const std::string& name) override {
        const auto it = tables.find(name);
        if (it == tables.end()) {
            throw reveng::EDbisamError(11010, "Table '" + name + "' does not exist");
        }
        IsEncrypted(name);
        return std::make_unique<Table>(it->second);
    }

    std::map<std::string, FakeDbisamTable> tables;
    StringList remoteTables;
    std::set<std::string> passwords;  // held by the session
    reveng::DbisamSessionSettings settings;
    bool sessionOpen = false;

private:
    class Table : public reveng::DbisamTable {
    public:
        explicit Table(FakeDbisamTable data) : data_(std::move(data)) {}
        reveng::DbisamTableInfo Info() override { return data_.info; }
        std::vector<reveng::DbisamField> Fields() override { return data_.fields; }
        std::vector<reveng::DbisamIndex> Indexes() override { return data_.indexes; }
        reveng::DbisamFullText FullText() override { return data_.fullText; }

    private:
        FakeDbisamTable data_;
    };
};

// Answers each prompt with the next password; nullopt (or none left) is Cancel.
class ScriptedDbisamLogin : public reveng::DbisamLoginPrompt {
public:
    bool PrepareAndAsk(const std::string& table, std::string& password) override {
        asked.push_back(table);
        if (answers.empty() || !answers.front()) {
            return false;
        }
        password = *answers.front();
        answers.pop_front();
        return true;
    }

    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> asked;
};

}  // namespace zentaro::testing
