#pragma once

#include <memory>

#include "reveng/access/DbCursor.h"
#include "reveng/engines/mssql/MssqlStatement.h"

namespace zentaro::mssql {

// A catalogue statement over a client link's cursor. A column the result lacks raises
// EAccessError naming it, as the other layers do.
class CursorMssqlStatement : public MssqlStatement {
public:
    explicit CursorMssqlStatement(std::unique_ptr<access::DbCursor> cursor) : cursor_(std::move(cursor)) {}

    void Open(const StringList& sql) override;
    bool Eof() const override { return cursor_->Eof(); }
    void Next() override { cursor_->Next(); }
    std::string GetText(std::string_view column) const override;
    int64_t GetInteger(std::string_view column) const override;
    void Close() override { cursor_->Close(); }

private:
    const access::DbValue& Value(std::string_view column) const;

    std::unique_ptr<access::DbCursor> cursor_;
};

}  // namespace zentaro::mssql
