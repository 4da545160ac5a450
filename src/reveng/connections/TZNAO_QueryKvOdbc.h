#pragma once

#include <memory>

#include "reveng/access/odbc/TOdbcSTMT.h"
#include "reveng/connections/TZNAO_Query.h"

namespace zentaro::reveng {

// Kind 4: a statement of the program's own ODBC layer. Columns read by their SQL type: texts
// trimmed, whole numbers as integers (a BIGINT beyond 32 bits as its decimal text), DECIMAL and
// NUMERIC as their text, BIT as a Boolean, everything else empty. GetFieldValue2 keeps the pad
// blanks of CHAR and VARCHAR.
class TZNAO_QueryKvOdbc : public TZNAO_Query {
public:
    explicit TZNAO_QueryKvOdbc(access::TOdbcConnect& connect);

    const char* ClassName() const override { return "TZNAO_QueryKvOdbc"; }

    void SetActive(bool active) override;
    bool GetActive() override { return statement_->Active(); }
    void SetSQLText(const std::string& text) override { statement_->SQL = SplitLines(text); }
    std::string GetSQLText() override { return JoinLines(statement_->SQL); }
    Variant ReadFieldValue(const std::string& name) override;
    Variant ReadFieldValue2(const std::string& name) override;
    void MoveNext() override { statement_->Fetch(); }
    bool IsEof() override { return statement_->Eof(); }

protected:
    void ReleaseAccess() override { statement_.reset(); }

private:
    std::unique_ptr<access::TOdbcSTMT> statement_;
};

}  // namespace zentaro::reveng
