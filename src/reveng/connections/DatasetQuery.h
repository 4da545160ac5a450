#pragma once

#include <memory>

#include "model/common/Text.h"
#include "reveng/access/DbCursor.h"
#include "reveng/connections/TZNAO_Query.h"

namespace zentaro::reveng {

// The query kinds over a dataset cursor. A column reads as its value: a database NULL as Null,
// a 64-bit integer as its text, a decimal as a Decimal, other values as their own type; an
// unknown column raises "Field '%s' not found".
class DatasetQuery : public TZNAO_Query {
public:
    explicit DatasetQuery(std::unique_ptr<access::DbCursor> cursor) : cursor_(std::move(cursor)) {}

    void SetActive(bool active) override;
    bool GetActive() override { return cursor_->IsOpen(); }
    void SetSQLText(const std::string& text) override { sql_ = SplitLines(text); }
    std::string GetSQLText() override { return JoinLines(sql_); }
    Variant ReadFieldValue(const std::string& name) override;
    void MoveNext() override { cursor_->Next(); }
    void SendAhead() override { cursor_->Send(JoinLines(sql_)); }
    bool IsEof() override { return cursor_->Eof(); }

protected:
    void ReleaseAccess() override;

private:
    std::unique_ptr<access::DbCursor> cursor_;
    StringList sql_;
};

// Kinds 0 and 3.
class TZNAO_QuerySd : public DatasetQuery {
public:
    using DatasetQuery::DatasetQuery;
    const char* ClassName() const override { return "TZNAO_QuerySd"; }
};

// Kind 5.
class TZNAO_QueryAdo : public DatasetQuery {
public:
    using DatasetQuery::DatasetQuery;
    const char* ClassName() const override { return "TZNAO_QueryAdo"; }
};

// Kind 2: moves forwards only from the start; the setting can be changed and read back.
class TZNAO_QueryODAC : public DatasetQuery {
public:
    using DatasetQuery::DatasetQuery;
    const char* ClassName() const override { return "TZNAO_QueryODAC"; }
    void SetUniDirectional(bool on) override { uniDirectional_ = on; }
    bool GetUniDirectional() override { return uniDirectional_; }

private:
    bool uniDirectional_ = true;
};

}  // namespace zentaro::reveng
