#pragma once

#include <string>
#include <string_view>

namespace zentaro::reveng {

enum class DbisamCommand { None, ShowTables, ShowTableInfo, ShowColumns, ShowIndex };

struct DbisamStatement {
    DbisamCommand command = DbisamCommand::None;
    std::string table;
};

// Upper-cased ASCII letters, tabs as blanks, single blanks, trimmed, blanks turned into ";".
std::string NormalizeDbisamStatement(std::string_view sql);

// One of the pseudo-commands SHOW TABLES, SHOW TABLE INFO FROM, SHOW COLUMNS FROM and SHOW INDEX
// FROM (keywords without regard to case) with the table name written after its last keyword:
// blanks outside quotes dropped, a part in double or single quotes taken as written. Anything
// else is DbisamCommand::None.
DbisamStatement ParseDbisamStatement(std::string_view sql);

// Characters as a literal: codes 32 and below and the double quote as "#" and the decimal code,
// runs of other characters in double quotes, the parts joined with "+".
std::string CharsToLiteral(std::string_view chars);

}  // namespace zentaro::reveng
