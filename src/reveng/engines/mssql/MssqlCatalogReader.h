#pragma once

#include <functional>
#include <string>

#include "reveng/engines/mssql/MssqlStatements.h"
#include "reveng/engines/mssql/Tdma.h"

namespace zentaro::mssql {

class MssqlStatement;

// A catalogue reader: its own statement texts and reading rules over one statement of its
// connection. The readers catch nothing: a failing statement raises out of the call, with the
// records read so far left in the lists; the statement is closed in any case.
class MssqlCatalogReader : public Tdma {
public:
    explicit MssqlCatalogReader(ReaderKind kind) : kind_(kind) {}

    ReaderKind Kind() const { return kind_; }
    // The statement every query runs on (not owned); nullptr detaches.
    void Bind(MssqlStatement* statement) { statement_ = statement; }
    // Lets the window breathe after each row; may stay unset.
    std::function<void()> ProcessEvents;

    void LoadCatalog(TRevBdeMSSQL& engine) override;
    void LoadPrimaryKeys(TRVList& list, const tSpTable& table) override;
    void LoadIndexColumns(TRVList& list, const tSpTable& table, const std::string& indexName) override;
    void LoadConstraintColumns(TRVList& list, const tSpTable& table, const tSpTable& constraint) override;
    void LoadForeignKeys(TRVList& list, const tSpTable& table) override;

private:
    // Runs the text and hands every row to read; closes the statement afterwards.
    void ForEachRow(const StringList& sql, const std::function<void(const MssqlStatement&)>& read);
    void ReadStatistics(TRVList& list, const tSpTable& table, const std::string& indexName, bool exactName);
    // A text column by the reader's rule: trimmed through ODBC, as delivered otherwise.
    std::string Text(const MssqlStatement& row, std::string_view column) const;
    MssqlStatement& Statement() const;

    void LoadTables(TRevBdeMSSQL& engine);
    void LoadColumns(TRevBdeMSSQL& engine);
    void LoadTypes(TRevBdeMSSQL& engine);
    void LoadIndexes(TRevBdeMSSQL& engine);
    void LoadComments(TRevBdeMSSQL& engine);
    void LoadSecurity(TRevBdeMSSQL& engine);

    ReaderKind kind_;
    MssqlStatement* statement_ = nullptr;
};

// The native link reader (6.5 and 7): names cut to 30 characters by the server, sources read in
// sixteen pieces, no owner or parent ids on 6.5.
class TdmaNat : public MssqlCatalogReader {
public:
    TdmaNat() : MssqlCatalogReader(ReaderKind::Native) {}
};

// The reader over the own ODBC layer (6.5, 7 and 2000).
class TdmaOdbc : public MssqlCatalogReader {
public:
    TdmaOdbc() : MssqlCatalogReader(ReaderKind::Odbc) {}
};

// The reader with the ADO texts (7 and 2000), over an ODBC connection string here.
class Td_RevAdoMSSQLd : public MssqlCatalogReader {
public:
    Td_RevAdoMSSQLd() : MssqlCatalogReader(ReaderKind::Ado) {}
};

}  // namespace zentaro::mssql
