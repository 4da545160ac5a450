#include "reveng/engines/odbccatalog/OdbcCatalogReader.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "model/common/Text.h"
#include "reveng/access/odbc/TOdbcConnect.h"
#include "reveng/access/odbc/TOdbcSTMT.h"
#include "reveng/engines/odbccatalog/TRevAdo.h"

namespace zentaro::odbccatalog {

namespace {

using access::TMyField;
using access::TOdbcSTMT;

// Catalogue result columns by their place, as the ODBC catalogue functions define them.
namespace col {
constexpr int kCat = 0, kSchema = 1, kTable = 2;
}  // namespace col

std::string TextAt(const TOdbcSTMT& statement, int index) {
    if (index >= static_cast<int>(statement.Fields().size())) {
        return {};
    }
    return TrimBlanks(statement.Column(index).Text);
}

int64_t IntegerAt(const TOdbcSTMT& statement, int index) {
    if (index >= static_cast<int>(statement.Fields().size())) {
        return 0;
    }
    const TMyField& field = statement.Column(index);
    if (field.IsNull) {
        return 0;
    }
    return field.Text.empty() ? field.Integer : StrToIntSafe(TrimBlanks(field.Text));
}

bool IsNullAt(const TOdbcSTMT& statement, int index) {
    return index >= static_cast<int>(statement.Fields().size()) || statement.Column(index).IsNull;
}

// An argument of a catalogue function, in the server's text: a null pointer for an empty value.
struct Argument {
    explicit Argument(const std::string& value) : text(value) {}
    SQLCHAR* Chars() { return text.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(text.data()); }
    SQLSMALLINT Length() const { return text.empty() ? 0 : static_cast<SQLSMALLINT>(text.size()); }
    std::string text;
};

// A name as a search pattern that matches only itself.
std::string Literal(const std::string& name, const std::string& escape) {
    if (escape.empty()) {
        return name;
    }
    std::string pattern;
    for (const char c : name) {
        if (c == '_' || c == '%' || escape.find(c) == 0) {
            pattern += escape;
        }
        pattern += c;
    }
    return pattern;
}

class CatalogRead {
public:
    CatalogRead(access::TOdbcConnect& connect, tRevAdo& engine, const std::function<void(const std::string&)>& log,
                const std::function<void()>& pump)
        : connect_(connect), engine_(engine), log_(log), pump_(pump) {}

    CatalogReadResult Read() {
        escape_ = SearchEscape();
        Rowset("AdoTables", [this] {
            ReadTables();
            DropOthersTables();
        });
        PerTable("AdoColumns", [this](const TAdoTable& t) { ReadColumns(t); });
        PerTable("AdoPrimaryKeys", [this](const TAdoTable& t) { ReadPrimaryKeys(t); });
        PerTable("AdoForeignKeys", [this](const TAdoTable& t) { ReadForeignKeys(t); });
        Log("Loading AdoTableConstraints");
        const bool informationSchema = HasInformationSchema();
        if (informationSchema) {
            Guarded("AdoTableConstraints", engine_.TableConstraints, [this] { ReadInformationSchemaConstraints(); });
        }
        PerTable("AdoIndexes", [this](const TAdoTable& t) { ReadIndexes(t); });
        if (!informationSchema) {
            DeriveConstraints();
        }
        return result_;
    }

private:
    void Log(const std::string& line) const {
        if (log_) {
            log_(line);
        }
    }
    void Pump() const {
        if (pump_) {
            pump_();
        }
    }

    // A name as the server spells it (a name read in another form is its original again).
    std::string Server(const std::string& text) const { return connect_.Text().ToServer(text); }

    std::string SearchEscape() {
        SQLCHAR text[8] = {};
        SQLSMALLINT length = 0;
        if (!access::OdbcSucceeded(
                connect_.Api().SQLGetInfo(connect_.Handle(), SQL_SEARCH_PATTERN_ESCAPE, text, sizeof text, &length))) {
            return {};
        }
        return std::string(reinterpret_cast<const char*>(text));
    }

    bool IsDbms(std::initializer_list<const char*> names) const {
        const std::string dbms = connect_.DbmsName();
        return std::any_of(names.begin(), names.end(),
                           [&dbms](const char* name) { return StartsWithText(dbms, name); });
    }

    // The single-column answer of a statement, row by row.
    std::vector<std::pair<std::string, std::string>> Pairs(const std::string& sql) {
        std::vector<std::pair<std::string, std::string>> pairs;
        TOdbcSTMT statement(&connect_);
        statement.SQL = {sql};
        statement.Execute();
        while (!statement.Eof()) {
            pairs.emplace_back(TextAt(statement, 0), TextAt(statement, 1));
            statement.Fetch();
        }
        return pairs;
    }

    // What the catalogue function lists as tables but the connection's own database does not hold
    // as such: SQLite's internal tables, PostgreSQL's materialized views, the tables of the other
    // databases of a MariaDB or MySQL server.
    void DropOthersTables() {
        std::function<bool(const TAdoTable&)> foreign;
        if (IsDbms({"SQLite"})) {
            foreign = [](const TAdoTable& t) { return StartsWithText(t.TABLE_NAME, "sqlite_"); };
        } else if (IsDbms({"PostgreSQL"})) {
            const auto views = Pairs(
                "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
                "n.oid = c.relnamespace WHERE c.relkind = 'm'");
            foreign = [views](const TAdoTable& t) {
                return std::find(views.begin(), views.end(), std::pair(t.TABLE_SCHEMA, t.TABLE_NAME)) != views.end();
            };
        } else if (IsDbms({"MySQL", "MariaDB"})) {
            const auto current = Pairs("SELECT DATABASE(), ''");
            const std::string database = current.empty() ? std::string() : current.front().first;
            if (!database.empty()) {
                foreign = [database](const TAdoTable& t) {
                    return !t.TABLE_CATALOG.empty() && !SameTextTrim(t.TABLE_CATALOG, database);
                };
            }
        }
        if (!foreign) {
            return;
        }
        for (int i = engine_.Tables.Count() - 1; i >= 0; --i) {
            if (foreign(engine_.Tables.As<TAdoTable>(i))) {
                engine_.Tables.Delete(i);
            }
        }
    }

    bool HasInformationSchema() {
        result_.constraintSource = connect_.DbmsName();
        return IsDbms({"PostgreSQL", "MySQL", "MariaDB"});
    }
    static bool StartsWithText(const std::string& text, const std::string& start) {
        return text.size() >= start.size() && SameTextTrim(text.substr(0, start.size()), start);
    }

    template <class Read>
    void Rowset(const std::string& name, Read read) {
        Log("Loading " + name);
        Guarded(name, ListOf(name), read);
    }

    template <class Read>
    void PerTable(const std::string& name, Read read) {
        Log("Loading " + name);
        for (const TAdoTable* table : Rows<TAdoTable>(engine_.Tables)) {
            Guarded(name, ListOf(name), [&] { read(*table); });
        }
    }

    TRVList& ListOf(const std::string& name) {
        if (name == "AdoTables") {
            return engine_.Tables;
        }
        if (name == "AdoColumns") {
            return engine_.Columns;
        }
        if (name == "AdoPrimaryKeys") {
            return engine_.PrimaryKeys;
        }
        if (name == "AdoForeignKeys") {
            return engine_.ForeignKeys;
        }
        if (name == "AdoIndexes") {
            return engine_.Indexes;
        }
        return engine_.TableConstraints;
    }

    // A rowset that fails is logged with its error and the rows read so far; the read goes on.
    template <class Read>
    void Guarded(const std::string& name, const TRVList& list, Read read) {
        try {
            read();
        } catch (const std::exception& e) {
            const std::string line =
                Format("%s: %s (%d rows read)", name.c_str(), TrimBlanks(e.what()).c_str(), list.Count());
            Log(line);
            result_.incomplete.push_back(line);
        }
    }

    // Runs the call and hands each row to take.
    template <class Call, class Take>
    void Each(Call call, Take take) {
        TOdbcSTMT statement(&connect_);
        statement.ExecuteCall(call);
        while (!statement.Eof()) {
            take(statement);
            Pump();
            statement.Fetch();
        }
    }

    void ReadTables() {
        Each(
            [](const access::OdbcApi& api, SQLHSTMT s) {
                static SQLCHAR kType[] = "TABLE";
                return api.SQLTables(s, nullptr, 0, nullptr, 0, nullptr, 0, kType, SQL_NTS);
            },
            [this](const TOdbcSTMT& s) {
                auto table = std::make_unique<TAdoTable>();
                table->TABLE_CATALOG = TextAt(s, col::kCat);
                table->TABLE_SCHEMA = TextAt(s, col::kSchema);
                table->TABLE_NAME = TextAt(s, col::kTable);
                table->TABLE_TYPE = TextAt(s, 3);
                table->DESCRIPTION = TextAt(s, 4);
                engine_.Tables.Add(std::move(table));
            });
    }

    void ReadColumns(const TAdoTable& table) {
        Argument catalog(Server(table.TABLE_CATALOG));
        Argument schema(Literal(Server(table.TABLE_SCHEMA), escape_));
        Argument name(Literal(Server(table.TABLE_NAME), escape_));
        Each(
            [&](const access::OdbcApi& api, SQLHSTMT s) {
                return api.SQLColumns(s, catalog.Chars(), catalog.Length(), schema.Chars(), schema.Length(),
                                      name.Chars(), name.Length(), nullptr, 0);
            },
            [&](const TOdbcSTMT& s) {
                if (TextAt(s, col::kTable) != table.TABLE_NAME) {
                    return;
                }
                auto column = std::make_unique<TAdoColumn>();
                column->TABLE_CATALOG = table.TABLE_CATALOG;
                column->TABLE_SCHEMA = table.TABLE_SCHEMA;
                column->TABLE_NAME = table.TABLE_NAME;
                column->COLUMN_NAME = TextAt(s, 3);
                column->DATA_TYPE = AdoTypeOfOdbc(static_cast<int>(IntegerAt(s, 4)));
                const auto size = static_cast<int32_t>(IntegerAt(s, 6));
                column->CHARACTER_MAXIMUM_LENGTH = size;
                column->CHARACTER_OCTET_LENGTH = static_cast<int32_t>(IntegerAt(s, 15));
                column->NUMERIC_PRECISION = size;
                column->NUMERIC_SCALE = static_cast<int32_t>(IntegerAt(s, 8));
                column->IS_NULLABLE = IntegerAt(s, 10) != SQL_NO_NULLS;
                column->COLUMN_HASDEFAULT = !IsNullAt(s, 12);
                column->COLUMN_DEFAULT = TextAt(s, 12);
                column->ORDINAL_POSITION = static_cast<int32_t>(IntegerAt(s, 16));
                engine_.Columns.Add(std::move(column));
            });
    }

    void ReadPrimaryKeys(const TAdoTable& table) {
        Argument catalog(Server(table.TABLE_CATALOG));
        Argument schema(Server(table.TABLE_SCHEMA));
        Argument name(Server(table.TABLE_NAME));
        Each(
            [&](const access::OdbcApi& api, SQLHSTMT s) {
                return api.SQLPrimaryKeys(s, catalog.Chars(), catalog.Length(), schema.Chars(), schema.Length(),
                                          name.Chars(), name.Length());
            },
            [&](const TOdbcSTMT& s) {
                auto key = std::make_unique<TAdoPrimaryKey>();
                key->TABLE_CATALOG = table.TABLE_CATALOG;
                key->TABLE_SCHEMA = table.TABLE_SCHEMA;
                key->TABLE_NAME = table.TABLE_NAME;
                key->COLUMN_NAME = TextAt(s, 3);
                key->ORDINAL = static_cast<int32_t>(IntegerAt(s, 4));
                key->PK_NAME = TextAt(s, 5);
                engine_.PrimaryKeys.Add(std::move(key));
            });
    }

    // The foreign keys of the table as a child; the parent's triple as the driver gives it.
    void ReadForeignKeys(const TAdoTable& table) {
        int unnamed = 0;
        std::string lastParent;
        Argument catalog(Server(table.TABLE_CATALOG));
        Argument schema(Server(table.TABLE_SCHEMA));
        Argument name(Server(table.TABLE_NAME));
        Each(
            [&](const access::OdbcApi& api, SQLHSTMT s) {
                return api.SQLForeignKeys(s, nullptr, 0, nullptr, 0, nullptr, 0, catalog.Chars(), catalog.Length(),
                                          schema.Chars(), schema.Length(), name.Chars(), name.Length());
            },
            [&](const TOdbcSTMT& s) {
                auto key = std::make_unique<TAdoForeignKey>();
                key->PK_TABLE_CATALOG = TextAt(s, 0);
                key->PK_TABLE_SCHEMA = TextAt(s, 1);
                key->PK_TABLE_NAME = TextAt(s, 2);
                key->PK_COLUMN_NAME = TextAt(s, 3);
                key->FK_TABLE_CATALOG = table.TABLE_CATALOG;
                key->FK_TABLE_SCHEMA = table.TABLE_SCHEMA;
                key->FK_TABLE_NAME = table.TABLE_NAME;
                key->FK_COLUMN_NAME = TextAt(s, 7);
                key->ORDINAL = static_cast<int32_t>(IntegerAt(s, 8));
                key->UPDATE_RULE = RuleText(IsNullAt(s, 9) ? SQL_NO_ACTION : IntegerAt(s, 9));
                key->DELETE_RULE = RuleText(IsNullAt(s, 10) ? SQL_NO_ACTION : IntegerAt(s, 10));
                key->FK_NAME = TextAt(s, 11);
                key->PK_NAME = TextAt(s, 12);
                if (key->FK_NAME.empty()) {
                    // Keys the driver leaves unnamed are told apart by where their column count restarts.
                    if (key->ORDINAL <= 1 || key->PK_TABLE_NAME != lastParent) {
                        ++unnamed;
                    }
                    key->FK_NAME = Format("fk_%s_%d", table.TABLE_NAME.c_str(), unnamed);
                }
                lastParent = key->PK_TABLE_NAME;
                engine_.ForeignKeys.Add(std::move(key));
            });
    }

    void ReadIndexes(const TAdoTable& table) {
        Argument catalog(Server(table.TABLE_CATALOG));
        Argument schema(Server(table.TABLE_SCHEMA));
        Argument name(Server(table.TABLE_NAME));
        std::string primaryKey;
        for (const TAdoPrimaryKey* key : Rows<TAdoPrimaryKey>(engine_.PrimaryKeys)) {
            if (key->TABLE_NAME == table.TABLE_NAME && key->TABLE_SCHEMA == table.TABLE_SCHEMA) {
                primaryKey = key->PK_NAME;
            }
        }
        Each(
            [&](const access::OdbcApi& api, SQLHSTMT s) {
                return api.SQLStatistics(s, catalog.Chars(), catalog.Length(), schema.Chars(), schema.Length(),
                                         name.Chars(), name.Length(), SQL_INDEX_ALL, SQL_QUICK);
            },
            [&](const TOdbcSTMT& s) {
                const int64_t type = IntegerAt(s, 6);
                if (type == SQL_TABLE_STAT || IsNullAt(s, 5)) {
                    return;
                }
                auto index = std::make_unique<TAdoIndex>();
                index->TABLE_CATALOG = table.TABLE_CATALOG;
                index->TABLE_SCHEMA = table.TABLE_SCHEMA;
                index->TABLE_NAME = table.TABLE_NAME;
                index->INDEX_CATALOG = table.TABLE_CATALOG;
                index->INDEX_SCHEMA = table.TABLE_SCHEMA;
                index->INDEX_NAME = TextAt(s, 5);
                index->UNIQUE = IntegerAt(s, 3) == SQL_FALSE;
                index->CLUSTERED = type == SQL_INDEX_CLUSTERED;
                index->PRIMARY_KEY = !primaryKey.empty() && index->INDEX_NAME == primaryKey;
                index->ORDINAL_POSITION = static_cast<int32_t>(IntegerAt(s, 7));
                index->COLUMN_NAME = TextAt(s, 8);
                engine_.Indexes.Add(std::move(index));
            });
    }

    // The constraints of the tables read, under the catalogue and schema the catalogue functions
    // gave their tables (the information schema may name them otherwise).
    void ReadInformationSchemaConstraints() {
        TOdbcSTMT statement(&connect_);
        statement.SQL = {
            "SELECT CONSTRAINT_NAME, TABLE_SCHEMA, TABLE_NAME, CONSTRAINT_TYPE FROM "
            "INFORMATION_SCHEMA.TABLE_CONSTRAINTS"};
        statement.Execute();
        const std::vector<TAdoTable*> tables = Rows<TAdoTable>(engine_.Tables);
        while (!statement.Eof()) {
            const std::string schema = TextAt(statement, 1);
            const std::string name = TextAt(statement, 2);
            const auto table = std::find_if(tables.begin(), tables.end(), [&](const TAdoTable* t) {
                return t->TABLE_NAME == name && (t->TABLE_SCHEMA == schema || t->TABLE_CATALOG == schema);
            });
            if (table != tables.end()) {
                AddConstraint(**table, TextAt(statement, 0), TextAt(statement, 3));
            }
            Pump();
            statement.Fetch();
        }
    }

    void AddConstraint(const TAdoTable& table, const std::string& name, const std::string& type) {
        auto constraint = std::make_unique<TAdoTableConstraint>();
        constraint->CONSTRAINT_CATALOG = table.TABLE_CATALOG;
        constraint->CONSTRAINT_SCHEMA = table.TABLE_SCHEMA;
        constraint->CONSTRAINT_NAME = name;
        constraint->TABLE_CATALOG = table.TABLE_CATALOG;
        constraint->TABLE_SCHEMA = table.TABLE_SCHEMA;
        constraint->TABLE_NAME = table.TABLE_NAME;
        constraint->CONSTRAINT_TYPE = type;
        engine_.TableConstraints.Add(std::move(constraint));
    }

    // Without an information schema: the primary-key and foreign-key names, and the unique indexes
    // the driver made for unique constraints (SQLite names them sqlite_autoindex_<table>_<n>).
    void DeriveConstraints() {
        result_.constraintSource += " (constraints derived from keys and unique indexes)";
        for (const TAdoTable* table : Rows<TAdoTable>(engine_.Tables)) {
            std::vector<std::string> added;
            const auto add = [&](const std::string& name, const char* type) {
                if (!name.empty() && std::find(added.begin(), added.end(), name) == added.end()) {
                    added.push_back(name);
                    AddConstraint(*table, name, type);
                }
            };
            for (const TAdoPrimaryKey* key : Rows<TAdoPrimaryKey>(engine_.PrimaryKeys)) {
                if (key->TABLE_NAME == table->TABLE_NAME && key->TABLE_SCHEMA == table->TABLE_SCHEMA) {
                    add(key->PK_NAME, "PRIMARY KEY");
                }
            }
            for (const TAdoForeignKey* key : Rows<TAdoForeignKey>(engine_.ForeignKeys)) {
                if (key->FK_TABLE_NAME == table->TABLE_NAME && key->FK_TABLE_SCHEMA == table->TABLE_SCHEMA) {
                    add(key->FK_NAME, "FOREIGN KEY");
                }
            }
            // A unique index over exactly the key's columns is the key's own.
            std::vector<std::string> keyColumns;
            for (const TAdoPrimaryKey* key : Rows<TAdoPrimaryKey>(engine_.PrimaryKeys)) {
                if (key->TABLE_NAME == table->TABLE_NAME && key->TABLE_SCHEMA == table->TABLE_SCHEMA) {
                    keyColumns.push_back(key->COLUMN_NAME);
                }
            }
            std::vector<std::pair<std::string, std::vector<std::string>>> uniques;
            for (const TAdoIndex* index : Rows<TAdoIndex>(engine_.Indexes)) {
                if (index->TABLE_NAME != table->TABLE_NAME || index->TABLE_SCHEMA != table->TABLE_SCHEMA ||
                    !index->UNIQUE) {
                    continue;
                }
                auto unique = std::find_if(uniques.begin(), uniques.end(),
                                           [index](const auto& u) { return u.first == index->INDEX_NAME; });
                if (unique == uniques.end()) {
                    unique = uniques.insert(uniques.end(), {index->INDEX_NAME, {}});
                }
                unique->second.push_back(index->COLUMN_NAME);
            }
            const std::string automatic = "sqlite_autoindex_" + table->TABLE_NAME + "_";
            for (const auto& [name, columns] : uniques) {
                if (!keyColumns.empty() && columns == keyColumns) {
                    add(name, "PRIMARY KEY");
                } else if (name.rfind(automatic, 0) == 0) {
                    add(name, "UNIQUE");
                }
            }
        }
    }

    access::TOdbcConnect& connect_;
    tRevAdo& engine_;
    const std::function<void(const std::string&)>& log_;
    const std::function<void()>& pump_;
    std::string escape_;
    CatalogReadResult result_;
};

}  // namespace

int32_t AdoTypeOfOdbc(int odbcType) {
    switch (odbcType) {
        case SQL_SMALLINT:
            return 2;
        case SQL_INTEGER:
            return 3;
        case SQL_REAL:
            return 4;
        case SQL_DOUBLE:
        case SQL_FLOAT:
            return 5;
        case SQL_BIT:
            return 11;
        case SQL_DECIMAL:
            return 14;
        case SQL_BIGINT:
            return 20;
        case SQL_CHAR:
            return 129;
        case SQL_NUMERIC:
            return 131;
        case SQL_TYPE_DATE:
        case SQL_DATE:
            return 133;
        case SQL_TYPE_TIME:
        case SQL_TIME:
            return 134;
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
            return 135;
        case SQL_VARCHAR:
            return 200;
        case SQL_LONGVARCHAR:
            return 201;
        case SQL_WVARCHAR:
            return 202;
        case SQL_WLONGVARCHAR:
            return 203;
        case SQL_VARBINARY:
            return 204;
        case SQL_LONGVARBINARY:
            return 205;
        case SQL_GUID:
            return 72;
        default:
            return 0;
    }
}

std::string RuleText(int64_t odbcRule) {
    switch (odbcRule) {
        case SQL_CASCADE:
            return "CASCADE";
        case SQL_SET_NULL:
            return "SET NULL";
        case SQL_SET_DEFAULT:
            return "SET DEFAULT";
        case SQL_RESTRICT:
            return "RESTRICT";
        default:
            return "NO ACTION";
    }
}

CatalogReadResult ReadOdbcCatalog(access::TOdbcConnect& connect, tRevAdo& engine,
                                  const std::function<void(const std::string&)>& log,
                                  const std::function<void()>& pump) {
    return CatalogRead(connect, engine, log, pump).Read();
}

}  // namespace zentaro::odbccatalog
