#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/Text.h"
#include "reveng/access/odbc/OdbcData.h"

namespace zentaro::access {

class TOdbcConnect;

// A result column with the cache of the current row's value.
struct TMyField {
    std::string Name;      // Windows-1250
    int16_t Number = 0;    // 1-based
    int16_t DataType = 0;  // the SQL data type code the driver describes
    std::string Text;
    int64_t Integer = 0;
    bool Boolean = false;
    bool IsNull = true;
};

using TListFields = std::vector<TMyField>;

// One statement on a connection: runs the SQL lines and reads each row into the columns'
// caches. Driver messages about a statement go to the connection's prompt as warning boxes; a
// failed statement then raises EOdbcError with the driver's text.
class TOdbcSTMT {
public:
    explicit TOdbcSTMT(TOdbcConnect* connect = nullptr);
    ~TOdbcSTMT();
    TOdbcSTMT(const TOdbcSTMT&) = delete;
    TOdbcSTMT& operator=(const TOdbcSTMT&) = delete;

    TOdbcConnect* Odbcconnect() const { return connect_; }
    void SetOdbcconnect(TOdbcConnect* connect);

    bool Active() const { return handle_ != nullptr; }
    // true: activates and opens the connection when needed and allocates a statement handle
    // (nothing without a connection); false: frees it.
    void SetActive(bool active);

    StringList SQL;

    // Runs the SQL lines; with a result set stands on its first row, without one is at its end.
    void Execute();
    // The same for a call on the statement handle in place of SQL text (a catalogue function).
    void ExecuteCall(const std::function<SQLRETURN(const OdbcApi&, SQLHSTMT)>& call);
    // The next row; EOdbcConnectError when the driver fails. At the end the last row's values stay.
    void Fetch();
    bool Eof() const { return eof_; }

    const TListFields& Fields() const { return fields_; }
    // The first column whose name matches, both trimmed and ASCII upper-cased; raises
    // "ODBC - %s not found".
    int ColumnIndex(std::string_view name) const;
    const TMyField& Column(int index) const { return fields_.at(static_cast<size_t>(index)); }

    std::string GetRawString(std::string_view name) const;
    std::string GetString(std::string_view name) const;  // trimmed
    int64_t GetInteger(std::string_view name) const;
    bool GetBoolean(std::string_view name) const;

private:
    void DescribeColumns();
    void ReadRow();

    TOdbcConnect* connect_ = nullptr;
    std::unique_ptr<OdbcHandle> handle_;
    TListFields fields_;
    bool eof_ = false;
};

}  // namespace zentaro::access
