#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/common/Text.h"

namespace zentaro::mssql {

// One statement of a catalogue reader: run a text, walk its rows, read columns by name (without
// regard to case). Errors of the database raise the access layer's exception.
class MssqlStatement {
public:
    virtual ~MssqlStatement() = default;

    // Runs the lines; stands on the first row, or at the end when there is none.
    virtual void Open(const StringList& sql) = 0;
    virtual bool Eof() const = 0;
    virtual void Next() = 0;
    // The value as delivered (NULL gives empty text and 0).
    virtual std::string GetText(std::string_view column) const = 0;
    virtual int64_t GetInteger(std::string_view column) const = 0;
    virtual void Close() = 0;
};

}  // namespace zentaro::mssql
