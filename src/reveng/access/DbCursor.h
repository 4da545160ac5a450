#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "reveng/access/TextBridge.h"

namespace zentaro::access {

// What a column holds, whatever the server calls it.
enum class ColumnClass { Integer, BigInt, Decimal, Float, Text, FixedText, Boolean, DateTime, Binary };

struct DbColumn {
    std::string name;  // Windows-1250, as the server names it
    ColumnClass type = ColumnClass::Text;
};

// One value of the current row, read by its column's class:
//   monostate  a database NULL
//   int64_t    Integer, BigInt
//   double     Float; DateTime as an OLE date
//   std::string Text, FixedText (pad blanks removed), Binary (the bytes), Decimal (its exact text)
//   bool       Boolean
using DbValue = std::variant<std::monostate, int64_t, double, std::string, bool>;

// A statement's result, walked forwards. Texts come in Windows-1250; a text with characters
// without a form there comes spelled out (TextBridge), and the link counts and keeps them.
class DbCursor {
public:
    virtual ~DbCursor() = default;

    // Runs the statement and stands on its first row. A statement without a result set (DDL,
    // an update) has no columns and is at its end. Errors raise EAccessError with the server's text.
    virtual void Open(const std::string& sql) = 0;
    // Sends the statement ahead where the link can, so that the server works on it meanwhile; an
    // Open of the same text then takes its result and raises its errors. Elsewhere nothing.
    virtual void Send(const std::string& /*sql*/) {}
    // Frees the result; harmless when closed.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    virtual const std::vector<DbColumn>& Columns() const = 0;
    // True when no row is current; a step past the last row keeps that row's values.
    virtual bool Eof() const = 0;
    virtual void Next() = 0;
    virtual const DbValue& Value(size_t column) const = 0;

    // The index of the column of that name (case-insensitive), -1 when none.
    int FindColumn(std::string_view name) const;
};

// The state a link's cursor keeps: the columns, the current row's values and where it stands.
class RowCursor : public DbCursor {
public:
    bool IsOpen() const override { return open_; }
    const std::vector<DbColumn>& Columns() const override { return columns_; }
    bool Eof() const override { return eof_; }
    const DbValue& Value(size_t column) const override { return values_.at(column); }

protected:
    // A result with these columns, before its first row; without columns it is at its end.
    void BeginResult(std::vector<DbColumn> columns);
    void EndResult();
    void AtEnd() { eof_ = true; }
    // Whether Next has a row to look for.
    bool CanMove() const { return open_ && !eof_; }
    DbValue& Cell(size_t column) { return values_.at(column); }

private:
    std::vector<DbColumn> columns_;
    std::vector<DbValue> values_;
    bool open_ = false;
    bool eof_ = true;
};

// One open connection. Its cursors must be destroyed before it.
class DbLink {
public:
    virtual ~DbLink() = default;
    virtual std::unique_ptr<DbCursor> NewCursor() = 0;
    // Characters read so far that have no Windows-1250 form.
    virtual size_t Replacements() const = 0;
    // The texts read in another form than the server's, with their originals; empty for a link
    // that reads none.
    virtual std::vector<LossyText> LossyTexts() const { return {}; }
    // Whether the server or the network ended the session, so that no statement can succeed on it
    // any more; false where the link cannot tell.
    virtual bool Lost() const { return false; }
};

// The values a link connects with, each passed on by itself (Windows-1250 texts).
struct ConnectValues {
    std::string host;      // empty: localhost
    std::string port;      // empty: the client's default
    std::string database;  // Firebird: the whole "host[/port]:path" text
    std::string user;
    std::string password;
};

}  // namespace zentaro::access
