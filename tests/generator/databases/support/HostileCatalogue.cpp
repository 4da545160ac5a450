/*
 * Compares a database's catalogue with the names the hostile model should have left in it. The
 * expected names come from HostileNamesFor and, after a change script, HostileChangesFor; the
 * actual ones come from a set of catalogue queries picked by database id. Expected names are first
 * converted to the form in which the client prints them, so both sides are plain strings.
 * MakeCanary has to run before the script under test, because the check begins with its table and
 * also expects that table in the lists.
 */
#include "generator/databases/support/HostileCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/common/Cp1250.h"
#include "support/project/HostileModel.h"

namespace zentaro::testing {

namespace {

using Lines = std::vector<std::string>;

// The query sets below are filled by position, so the order of these members matters. An empty
// string skips the check only for domains, constraints and member; the other queries are run
// unconditionally, so a database checked here needs them filled.
struct CatalogueQueries {
    std::string tables;
    std::string columns;  // "table|column"
    std::string views;
    std::string triggers;
    std::string domains;      // empty: the database has none
    std::string indexes;      // every index name
    std::string constraints;  // every constraint name; empty: the catalogue keeps none
    std::string member;       // answers 1 when the login (%s) is in the role (%r)
};

// Builds the sets once and returns a reference that stays valid. The queries leave out what the
// database makes itself: PostgreSQL's internal triggers, which enforce foreign keys, and the
// triggers behind Firebird's check constraints. Firebird's names are trimmed because its system
// tables can pad them with blanks. Tables and views share a catalogue in several databases, hence
// the conditions on BASE TABLE and RDB$VIEW_BLR. The SQL Server and Oracle sets hold no queries.
const CatalogueQueries& QueriesFor(int32_t databaseId) {
    static const PerDatabase<CatalogueQueries> queries{
        .postgres =
            {
                "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() AND table_type "
                "= "
                "'BASE TABLE'",
                "SELECT c.table_name || '|' || c.column_name FROM information_schema.columns c JOIN "
                "information_schema.tables "
                "t ON t.table_schema = c.table_schema AND t.table_name = c.table_name WHERE t.table_schema = "
                "current_schema() "
                "AND t.table_type = 'BASE TABLE'",
                "SELECT viewname FROM pg_views WHERE schemaname = current_schema()",
                "SELECT t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid WHERE NOT t.tgisinternal AND "
                "c.relnamespace = current_schema()::regnamespace",
                "SELECT typname FROM pg_type WHERE typtype = 'd' AND typnamespace = current_schema()::regnamespace",
                "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()",
                "SELECT conname FROM pg_constraint WHERE connamespace = current_schema()::regnamespace",
                "SELECT CASE WHEN pg_has_role('%s', '%r', 'MEMBER') THEN 1 ELSE 0 END",
            },
        .mariadb =
            {
                "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() AND table_type = "
                "'BASE "
                "TABLE'",
                "SELECT CONCAT(c.table_name, '|', c.column_name) FROM information_schema.columns c JOIN "
                "information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name WHERE "
                "t.table_schema = DATABASE() AND t.table_type = 'BASE TABLE'",
                "SELECT table_name FROM information_schema.views WHERE table_schema = DATABASE()",
                "SELECT trigger_name FROM information_schema.triggers WHERE trigger_schema = DATABASE()",
                "",
                "SELECT DISTINCT index_name FROM information_schema.statistics WHERE table_schema = DATABASE()",
                "SELECT constraint_name FROM information_schema.table_constraints WHERE constraint_schema = DATABASE()",
                "SELECT COUNT(*) FROM mysql.roles_mapping WHERE user = '%s' AND role = '%r'",
            },
        .sqlite =
            {
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'",
                "SELECT m.name || '|' || p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p WHERE m.type = "
                "'table' "
                "AND m.name NOT LIKE 'sqlite%'",
                "SELECT name FROM sqlite_master WHERE type = 'view'",
                "SELECT name FROM sqlite_master WHERE type = 'trigger'",
                "",
                "SELECT name FROM sqlite_master WHERE type = 'index'",
                "",
                "",
            },
        .firebird =
            {
                "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL",
                "SELECT TRIM(r.RDB$RELATION_NAME) || '|' || TRIM(r.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS r JOIN "
                "RDB$RELATIONS t ON t.RDB$RELATION_NAME = r.RDB$RELATION_NAME WHERE t.RDB$SYSTEM_FLAG = 0 AND "
                "t.RDB$VIEW_BLR "
                "IS NULL",
                "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NOT "
                "NULL",
                "SELECT TRIM(t.RDB$TRIGGER_NAME) FROM RDB$TRIGGERS t WHERE COALESCE(t.RDB$SYSTEM_FLAG, 0) = 0 AND NOT "
                "EXISTS "
                "(SELECT 1 FROM RDB$CHECK_CONSTRAINTS c WHERE c.RDB$TRIGGER_NAME = t.RDB$TRIGGER_NAME)",
                "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME "
                "NOT "
                "STARTING WITH 'RDB$'",
                "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
                "SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS",
                "SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = '%s' AND RDB$RELATION_NAME = '%r' AND "
                "RDB$PRIVILEGE = 'M'",
            },
        .sqlServer = {},
        .oracle = {},
    };
    return queries.For(databaseId);
}

// A name as the client prints it: stored as the database stores it (Firebird upper-cases the plain
// names, which are all lower case here), in UTF-8, MariaDB's batch output doubling backslashes.
std::string Printed(const std::string& name, int32_t databaseId) {
    // Firebird stores an unquoted name in upper case and a quoted one as written, so only the
    // names in this set are changed: "id" is expected as "ID", while "it's" stays as it is. A new
    // plain name in the hostile model has to be added here.
    static const std::set<std::string> plain = {"id", "price", "x", "v", "zt_victim", "Money"};
    std::string stored = databaseId == 520 && plain.count(name) ? cp1250::UpperCase(name) : name;
    // The upper-casing works on the Cp1250 bytes and so has to come before the conversion to
    // UTF-8.
    std::string text = cp1250::ToUtf8(stored);
    if (databaseId == 410) {
        std::string doubled;
        // Going byte by byte is correct in UTF-8, where no byte of a multi-byte character equals a
        // backslash. A name a\b is expected as a\\b.
        for (char c : text) {
            doubled += c;
            if (c == '\\') {
                doubled += c;
            }
        }
        text = doubled;
    }
    return text;
}

// The catalogue queries have no ORDER BY, and databases collate differently, so both sides are
// sorted here by the same rule. Duplicates are kept, so a name listed twice still fails the
// comparison.
Lines Sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Replaces the first occurrence only and assumes a placeholder of two characters, such as %s; a
// query without it comes back unchanged.
std::string Filled(std::string query, const char* placeholder, const std::string& value) {
    const size_t at = query.find(placeholder);
    return at == std::string::npos ? query : query.replace(at, 2, value);
}

}  // namespace

// The enter text is put in front of the statements and runs in the same batch. The table holds
// exactly one row, which is what the later count relies on.
void MakeCanary(ServerClient& db, const std::string& enter) {
    const ProgramResult made =
        db.Execute(enter + "CREATE TABLE zt_victim (v INTEGER);\nINSERT INTO zt_victim (v) VALUES (1);\n", true);
    ASSERT_EQ(made.exitCode, 0) << made.output;
}

// The changed flag says whether the change script has run as well; the expected names are then
// those of the model with the changes applied. Tables, columns, views, triggers and domains must
// match exactly, whereas indexes and constraints are only looked up by name.
void ExpectHostileCatalogue(ServerClient& db, int32_t databaseId, const std::string& login, bool changed) {
    EXPECT_EQ(db.Query("SELECT COUNT(*) FROM zt_victim"), Lines{"1"}) << "the canary table or its row is gone";
    const HostileNames& n = HostileNamesFor(databaseId);
    const HostileChanges& c = HostileChangesFor(databaseId);
    const CatalogueQueries& q = QueriesFor(databaseId);
    const auto printed = [databaseId](const std::string& name) { return Printed(name, databaseId); };

    // A copy, because the changes are applied to it below. The canary's table belongs in it, since
    // the table query lists it like the model's own.
    std::map<std::string, std::vector<std::string>> columns = n.columns;
    columns[kCanaryTable] = {"v"};
    if (changed) {
        // The columns are taken over before the old entry is erased. With the old name gone from
        // the map, a table still present under it fails the comparison as an extra one.
        columns[c.renamedTable] = columns[n.order];
        columns.erase(n.order);
        // The rename replaces the name in place and the new column goes to the end, but the
        // position plays no part: the pairs are sorted before they are compared.
        std::replace(columns[n.items].begin(), columns[n.items].end(), std::string("it's"), c.renamedColumn);
        columns[n.items].push_back(c.newColumn);
        columns[c.newTable] = {"x"};
    }
    Lines tables;
    Lines tableColumns;
    for (const auto& [table, names] : columns) {
        tables.push_back(printed(table));
        for (const std::string& column : names) {
            // Builds the same "table|column" form as the column query; both parts are converted
            // separately, so the bar itself stays untouched.
            tableColumns.push_back(printed(table) + "|" + printed(column));
        }
    }
    EXPECT_EQ(Sorted(db.Query(q.tables)), Sorted(tables));
    EXPECT_EQ(Sorted(db.Query(q.columns)), Sorted(tableColumns));
    // A list of one element needs no sorting and also demands that there is no second view; the
    // same goes for the trigger and the domain.
    EXPECT_EQ(db.Query(q.views), Lines{printed(n.view)});
    EXPECT_EQ(db.Query(q.triggers), Lines{printed(n.trigger)});
    if (!q.domains.empty()) {
        EXPECT_EQ(db.Query(q.domains), Lines{printed(n.domain)});
    }

    // Databases also create indexes of their own for keys and unique constraints, under names that
    // differ, so the expected ones are searched for instead of comparing the full list.
    const Lines indexes = db.Query(q.indexes);
    const auto has = [](const Lines& lines, const std::string& name) {
        return std::find(lines.begin(), lines.end(), name) != lines.end();
    };
    // After a change the new index takes the place of the first one, while the second has to be
    // there in both cases.
    for (const std::string& index : {changed ? c.newIndex : n.indexes[0], n.indexes[1]}) {
        EXPECT_TRUE(has(indexes, printed(index))) << index;
    }
    if (changed) {
        EXPECT_FALSE(has(indexes, printed(n.indexes[0]))) << n.indexes[0] << " was dropped";
    }
    // SQLite has no catalogue query for constraint names, so this part is skipped there.
    if (!q.constraints.empty()) {
        const Lines constraints = db.Query(q.constraints);
        EXPECT_TRUE(has(constraints, printed(n.alternateKey))) << n.alternateKey;
        EXPECT_TRUE(has(constraints, printed(n.foreignKey))) << n.foreignKey;
    }
    if (!q.member.empty()) {
        // The role name goes into the query text, not through the client's output, so it is only
        // converted to UTF-8 and not passed through Printed.
        EXPECT_EQ(db.Query(Filled(Filled(q.member, "%s", login), "%r", cp1250::ToUtf8(n.role))), Lines{"1"})
            << "the login in the role";
    }
}

}  // namespace zentaro::testing
