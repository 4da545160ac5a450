#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reveng/connections/TZNAO_Query.h"
#include "reveng/connections/dbisam/DbisamStatement.h"
#include "reveng/connections/dbisam/TDBISAMConnection.h"
#include "reveng/connections/dbisam/TQueryResults.h"

namespace zentaro::reveng {

// The DBISAM query kind: answers the four pseudo-commands from the engine's table metadata as
// an in-memory result, asking for the password of an encrypted table before opening it. The
// statement is parsed when set and reads back empty.
class TZNAO_QueryDBISAM : public TZNAO_Query {
public:
    explicit TZNAO_QueryDBISAM(TDBISAMConnection& connection) : connection_(connection) {}

    const char* ClassName() const override { return "TZNAO_QueryDBISAM"; }

    void SetActive(bool active) override;
    bool GetActive() override;
    void SetSQLText(const std::string& text) override;
    std::string GetSQLText() override { return {}; }
    // An unknown column raises "Unknown column name '%s'."; a read past the last row "No current row.".
    Variant ReadFieldValue(const std::string& name) override;
    void MoveNext() override { ++row_; }
    bool IsEof() override { return row_ >= results_.RowCount(); }

    const TQueryResults& Results() const { return results_; }

protected:
    void ReleaseAccess() override { table_.reset(); }

private:
    void BuildShowTables();
    void BuildTableInfo();
    void BuildColumns();
    void BuildIndexes();
    // Asks for the table's password while the session holds no valid one: at most three prompts.
    void CheckTablePassword(const std::string& table);
    void AddColumns(std::initializer_list<const char*> names);
    // One value per column, in the order the columns were added.
    void AddRow(std::initializer_list<Variant> values);

    TDBISAMConnection& connection_;
    DbisamStatement statement_;
    bool open_ = false;  // SHOW TABLES only
    size_t row_ = 0;
    std::unique_ptr<DbisamTable> table_;
    TQueryResults results_;
    std::vector<std::string> columns_;
};

}  // namespace zentaro::reveng
