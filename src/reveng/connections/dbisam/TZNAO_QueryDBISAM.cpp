/*
 * Answers the SHOW commands by copying engine metadata into an in-memory result that is then read
 * row by row. SetSQLText parses the command, and SetActive(true) checks the table password where
 * needed, opens the table and lets one of the Build methods fill results_. SHOW TABLES opens no
 * table, so its active state is kept in open_, while for the other commands it is table_ that
 * tells. The session object, with its typed and good passwords, is shared through connection_.
 */
#include "reveng/connections/dbisam/TZNAO_QueryDBISAM.h"

#include <algorithm>
#include <filesystem>

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Cp1250.h"
#include "reveng/connections/CommaText.h"

namespace zentaro::reveng {

namespace {

Variant Int(int64_t value) {
    return Variant::FromI4(static_cast<int32_t>(value));
}

Variant Text(std::string value) {
    return Variant::FromString(std::move(value));
}

Variant Bool(bool value) {
    return Variant::FromBool(value);
}

// The "*.DAT" files of a folder (any case), sorted; none when the folder cannot be read.
std::vector<std::string> TableFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(cp1250::ToUtf8(folder), ec)) {
        const std::string name = cp1250::FromUtf8(entry.path().filename().string());
        // More than four characters are required so that substr cannot start before the name and a
        // bare extension is not taken for a table. "a.dat" has five and passes; names that start
        // with a dot are left out.
        if (entry.is_regular_file(ec) && name.size() > 4 && name.front() != '.' &&
            cp1250::UpperCase(name.substr(name.size() - 4)) == ".DAT") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The engine separates field names by semicolons: "ID;NAME" becomes "ID,NAME" and then a list of
// two.
StringList FieldList(const std::string& fields) {
    return FromCommaText(ReplaceTextAll(fields, ";", ","));
}

}  // namespace

void TZNAO_QueryDBISAM::SetSQLText(const std::string& text) {
    statement_ = ParseDbisamStatement(text);
    connection_.CheckPasswords = statement_.command != DbisamCommand::ShowTables;
}

// The answer depends on the current command, because only SHOW TABLES works without an open table.
bool TZNAO_QueryDBISAM::GetActive() {
    return statement_.command == DbisamCommand::ShowTables ? open_ : table_ != nullptr;
}

void TZNAO_QueryDBISAM::SetActive(bool active) {
    if (!active) {
        // Closing SHOW TABLES only drops the flag and leaves its rows in results_ until the next
        // activation. The other commands release the table together with the rows.
        if (statement_.command == DbisamCommand::ShowTables) {
            open_ = false;
        } else {
            table_.reset();
            results_.Clear();
        }
        return;
    }
    if (statement_.command == DbisamCommand::None) {
        throw ZNAO_Exception(
            "Only SHOW TABLES, SHOW TABLE INFO FROM, SHOW COLUMNS FROM and SHOW INDEX FROM are understood.");
    }
    if (!open_) {
        results_.Clear();
    }
    row_ = 0;
    if (statement_.command == DbisamCommand::ShowTables) {
        BuildShowTables();
        open_ = true;
        return;
    }
    // The password has to be known to the engine before OpenTable. A cancelled dialog returns
    // normally from the check, so the open is still tried and any error comes from there.
    if (connection_.CheckPasswords) {
        CheckTablePassword(statement_.table);
    }
    table_ = connection_.Engine().OpenTable(statement_.table);
    switch (statement_.command) {
        case DbisamCommand::ShowTableInfo:
            BuildTableInfo();
            break;
        case DbisamCommand::ShowColumns:
            BuildColumns();
            break;
        default:
            BuildIndexes();
            break;
    }
}

// The column is checked before the row, so a wrong name is reported as such even when the result
// is empty.
Variant TZNAO_QueryDBISAM::ReadFieldValue(const std::string& name) {
    if (!results_.HasColumn(name)) {
        throw ZNAO_Exception("Unknown column name '" + name + "'.");
    }
    if (row_ >= results_.RowCount()) {
        throw ZNAO_Exception("No current row.");
    }
    return results_.GetValue(name, row_);
}

void TZNAO_QueryDBISAM::AddColumns(std::initializer_list<const char*> names) {
    // Clearing first makes every Build method start from an empty result, with columns_ and
    // results_ holding the same names in the same order.
    results_.Clear();
    columns_.assign(names.begin(), names.end());
    for (const std::string& name : columns_) {
        results_.AddColumn(name);
    }
}

// The list must be exactly as long as columns_. The iterator is not checked against the end, and a
// shorter list would leave the columns with different lengths.
void TZNAO_QueryDBISAM::AddRow(std::initializer_list<Variant> values) {
    auto column = columns_.begin();
    for (const Variant& value : values) {
        results_.AddValue(*column++, value);
    }
}

void TZNAO_QueryDBISAM::BuildShowTables() {
    AddColumns({"PATH", "TABLE_NAME", "ENCRYPTED"});
    DbisamEngine& engine = connection_.Engine();
    std::vector<std::pair<std::string, std::string>> tables;
    if (connection_.Local()) {
        for (const std::string& folder : connection_.Paths) {
            // The path ends in a slash so that path + name below is a full table name: folder
            // "data" and table "ORDERS" give "data/ORDERS".
            const std::string path = folder.empty() || folder.back() != '/' ? folder + "/" : folder;
            for (const std::string& file : TableFiles(folder)) {
                // Cuts the four characters of the extension: "ORDERS.DAT" has ten, so six remain.
                tables.emplace_back(path, file.substr(0, file.size() - 4));
            }
        }
    } else {
        for (const std::string& name : engine.RemoteTableNames()) {
            tables.emplace_back("", name);
        }
    }
    for (const auto& [path, name] : tables) {
        bool encrypted = false;
        try {
            // The call is made for its error only. The invalid-password code marks the table as
            // encrypted and the listing goes on; another engine error ends the whole listing.
            engine.IsEncrypted(path + name);
        } catch (const EDbisamError& e) {
            if (e.Code() != kDbisamInvalidPassword) {
                throw;
            }
            encrypted = true;
        }
        AddRow({Text(path), Text(name), Bool(encrypted)});
    }
}

void TZNAO_QueryDBISAM::BuildTableInfo() {
    AddColumns({"B_B_SIZE", "DESCRIPTION", "U_MIN_VERS", "U_MAJ_VERS", "PASSWORD"});
    const DbisamTableInfo info = table_->Info();
    AddRow({Int(info.blobBlockSize), Text(info.description), Int(info.userMinorVersion), Int(info.userMajorVersion),
            Text(info.password)});
}

void TZNAO_QueryDBISAM::BuildColumns() {
    AddColumns({"ORD", "NAME", "DATA_TYPE", "LENGTH", "NOT_NULL", "DEFAULT", "MIN_VALUE", "MAX_VALUE", "CHAR_CASE",
                "DESCRIPTION"});
    for (const DbisamField& f : table_->Fields()) {
        AddRow({Int(f.number), Text(f.name), Int(f.dataType), Int(f.size), Bool(f.required), Text(f.defaultValue),
                Text(f.minValue), Text(f.maxValue), Int(f.charCase), Text(f.description)});
    }
}

void TZNAO_QueryDBISAM::BuildIndexes() {
    AddColumns({"ORD", "NAME", "COLUMN_NAME", "TYPE", "DESC", "CASE_SENSITIVE", "COUNT", "UNIQUE", "COMPRESSION",
                "FULL_TEXT", "TI_STOP_WORDS", "TI_SPACE_CHARS", "TI_INCL_CHARS"});
    for (const DbisamIndex& index : table_->Indexes()) {
        const StringList columns = FieldList(index.fields);
        // A primary index is "P" even if it is also unique. "U" is kept for unique indexes on a
        // single column, so a unique index on two columns gets "I" while its UNIQUE value stays
        // true.
        const char* type = index.primary ? "P" : index.unique && columns.size() == 1 ? "U" : "I";
        // An index gives one row per column: "ID;NAME" yields ORD 0 and 1, both with COUNT 2 and
        // the same index name.
        for (size_t i = 0; i < columns.size(); ++i) {
            AddRow({Int(static_cast<int64_t>(i)), Text(index.name), Text(columns[i]), Text(type),
                    Bool(index.descending), Bool(!index.caseInsensitive), Int(static_cast<int64_t>(columns.size())),
                    Bool(index.unique), Int(index.compression), Bool(false), Text(""), Text(""), Text("")});
        }
    }
    // The full-text index is appended in the same row layout under a fixed name, with FULL_TEXT
    // true and an empty TYPE to tell it from the ordinary indexes.
    const DbisamFullText fullText = table_->FullText();
    const StringList columns = FieldList(fullText.fields);
    std::string stopWords;
    for (const std::string& word : fullText.stopWords) {
        // A blank follows the last word too: "a" and "the" give "a the ".
        stopWords += word + " ";
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        AddRow({Int(static_cast<int64_t>(i)), Text("Full_Text_Index"), Text(columns[i]), Text(""), Bool(false),
                Bool(false), Int(static_cast<int64_t>(columns.size())), Bool(false), Int(0), Bool(true),
                Text(stopWords), Text(CharsToLiteral(fullText.spaceChars)),
                Text(CharsToLiteral(fullText.includeChars))});
    }
}

void TZNAO_QueryDBISAM::CheckTablePassword(const std::string& table) {
    DbisamEngine& engine = connection_.Engine();
    // Pass 0 tries the passwords the session already holds. Passes 0 to 2 can each end in a
    // dialog, and pass 3 only tests the third answer, which makes four tests for three prompts.
    for (int attempt = 0; attempt <= 3; ++attempt) {
        try {
            if (engine.IsEncrypted(table)) {
                // Reached when the table is encrypted and the session can already open it. The
                // password is remembered as good so that a later failure on another table does not
                // remove it.
                connection_.GoodPasswords.push_back(connection_.TypedPassword);
            }
            return;
        } catch (const EDbisamError& e) {
            if (e.Code() != kDbisamInvalidPassword) {
                throw;
            }
        }
        // From the second pass on, the password just typed has failed. It is taken out of the
        // engine unless it is on the good list, where another table may still need it.
        if (attempt >= 1) {
            const StringList& good = connection_.GoodPasswords;
            if (std::find(good.begin(), good.end(), connection_.TypedPassword) == good.end()) {
                engine.RemovePassword(connection_.TypedPassword);
            }
            connection_.Prompt().Ask("Invalid password !", PromptIcon::Error, PromptButtons::Cancel);
        }
        std::string typed;
        // Giving up is not an error here: after the third wrong answer, without a login dialog or
        // on cancel, the method just returns and leaves the outcome to the caller's open.
        if (attempt > 2 || connection_.Login() == nullptr || !connection_.Login()->PrepareAndAsk(table, typed)) {
            return;
        }
        connection_.TypedPassword = typed;
        engine.AddPassword(typed);
    }
}

}  // namespace zentaro::reveng
