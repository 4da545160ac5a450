#pragma once

#include <cstdint>
#include <string>

#include "model/common/Text.h"

namespace zentaro::mssql {

// The three catalogue readers: the native client link, the own ODBC layer, ADO (over ODBC here).
enum class ReaderKind : uint8_t { Native, Odbc, Ado };

// The catalogue statements, each reader with its own texts.
enum class CatalogQuery : uint8_t {
    Tables,
    Tables65,
    Columns,  // 7 and 2000
    Columns65,
    Types,
    Indexes,
    Constraints,
    Comments,
    Comments65,
    Users,  // 7
    Users2000,
    Members,
    Protects,
    Properties,
};

// The statement text of the query as the reader sends it.
StringList QueryText(ReaderKind reader, CatalogQuery query);

// The per-table procedure calls; every value between apostrophes, inner apostrophes doubled.
std::string PrimaryKeysCall(const std::string& table, const std::string& owner, const std::string& qualifier);
std::string StatisticsCall(const std::string& table, const std::string& owner, const std::string& qualifier,
                           const std::string& index);
std::string ForeignKeysCall(const std::string& table, const std::string& owner, const std::string& qualifier);

}  // namespace zentaro::mssql
