/*
 * Makes throwaway MariaDB databases for round-trip tests through one admin client and hands each
 * out as a place: a name with callbacks that run a script, query rows or open a template session
 * there. Catalogue flattens the server's own description of a database into text lines, so that
 * two databases can be compared line by line. The names made are remembered and dropped on
 * destruction. The run and query callbacks borrow this object's client, so a place must not be
 * used after the object is gone.
 */
#include "reveng/templates/MariaDbPlaces.h"

#include <unistd.h>

#include "model/common/Text.h"
#include "reveng/support/OdbcTestConfig.h"

namespace zentaro::testing {

// The client may be null, which Available() reports. Make, Catalogue and Rows use it unchecked, so
// a test asks Available() first.
MariaDbPlaces::MariaDbPlaces() : admin_(MakeMariaDbClient()) {}

// One run; every statement is tried whatever the earlier ones did.
MariaDbPlaces::~MariaDbPlaces() {
    std::string script;
    for (const std::string& database : made_) {
        script += "DROP DATABASE IF EXISTS " + database + ";\n";
    }
    // Only Make fills the list, so with a null client the script stays empty and the client is not
    // touched.
    if (!script.empty()) {
        admin_->Execute(script, false);
    }
}

RoundTripPlace MariaDbPlaces::Make(const std::string& suffix) {
    // The process id keeps test processes that run side by side apart: suffix "a" in process 4711
    // gives zt_rt_4711_a. The name goes unquoted into SQL, so a suffix may hold only characters of
    // a plain identifier. Using a suffix twice in one process replaces the earlier database.
    const std::string database = "zt_rt_" + std::to_string(getpid()) + "_" + suffix;
    admin_->Execute("DROP DATABASE IF EXISTS " + database + ";\nCREATE DATABASE " + database + ";", true);
    made_.push_back(database);
    RoundTripPlace place;
    place.name = database;
    ServerClient* admin = admin_.get();
    // The name is captured by value because the callback outlives this call.
    place.run = [admin, database](const std::string& script) {
        return admin->Execute("USE " + database + ";\n" + script, true);
    };
    place.query = [this, database](const std::string& sql) { return Rows(database, sql); };
    place.session = [database] {
        auto s = std::make_unique<TemplateSession>("MariaDB");
        const access::ConnectValues v = ServerValues("ZENTARO_TEST_MARIADB");
        s->Login(0, "ConString=" + v.host + ":" + database + "\nPort=" + v.port, v.user, v.password);
        return s;
    };
    return place;
}

std::vector<std::string> MariaDbPlaces::Catalogue(const std::string& database) {
    const std::string in = "'" + database + "'";
    // Each query returns one text per row. CONCAT_WS skips NULL arguments, so IFNULL writes '-'
    // where a missing value should still show as a field. BINARY sorts by bytes, independent of
    // collation. A privilege set of 'Select,Grant' is listed as 'Select', and one of 'Grant' alone
    // is filtered out.
    const char* const queries[] = {
        "SELECT CONCAT_WS('|', TABLE_NAME, TABLE_TYPE, ENGINE, TABLE_COLLATION, REPLACE(CREATE_OPTIONS, "
        "'partitioned', ''), TABLE_COMMENT) FROM information_schema.TABLES WHERE TABLE_SCHEMA = %s ORDER BY "
        "BINARY TABLE_NAME",
        "SELECT CONCAT_WS('|', TABLE_NAME, ORDINAL_POSITION, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, "
        "IFNULL(COLUMN_DEFAULT, '-'), EXTRA, IFNULL(COLLATION_NAME, '-'), COLUMN_COMMENT, "
        "IFNULL(GENERATION_EXPRESSION, '-')) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = %s ORDER BY "
        "BINARY TABLE_NAME, ORDINAL_POSITION",
        "SELECT CONCAT_WS('|', TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, IFNULL(SUB_PART, '-'), "
        "IFNULL(COLLATION, '-'), INDEX_TYPE, NON_UNIQUE, INDEX_COMMENT, IGNORED) FROM "
        "information_schema.STATISTICS "
        "WHERE TABLE_SCHEMA = %s ORDER BY BINARY TABLE_NAME, BINARY INDEX_NAME, SEQ_IN_INDEX",
        "SELECT CONCAT_WS('|', TABLE_NAME, CONSTRAINT_NAME, LEVEL, CHECK_CLAUSE) FROM "
        "information_schema.CHECK_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = %s ORDER BY BINARY TABLE_NAME, BINARY "
        "CONSTRAINT_NAME",
        "SELECT CONCAT_WS('|', k.TABLE_NAME, k.CONSTRAINT_NAME, k.ORDINAL_POSITION, k.COLUMN_NAME, "
        "IFNULL(k.REFERENCED_TABLE_NAME, '-'), IFNULL(k.REFERENCED_COLUMN_NAME, '-'), IFNULL(r.UPDATE_RULE, '-'), "
        "IFNULL(r.DELETE_RULE, '-'), IFNULL(r.UNIQUE_CONSTRAINT_NAME, '-')) FROM "
        "information_schema.KEY_COLUMN_USAGE k LEFT JOIN information_schema.REFERENTIAL_CONSTRAINTS r ON "
        "r.CONSTRAINT_SCHEMA = k.CONSTRAINT_SCHEMA AND r.TABLE_NAME = k.TABLE_NAME AND r.CONSTRAINT_NAME = "
        "k.CONSTRAINT_NAME WHERE k.TABLE_SCHEMA = %s ORDER BY BINARY k.TABLE_NAME, BINARY k.CONSTRAINT_NAME, "
        "k.ORDINAL_POSITION",
        "SELECT CONCAT_WS('|', TABLE_NAME, VIEW_DEFINITION, CHECK_OPTION, SECURITY_TYPE, ALGORITHM) FROM "
        "information_schema.VIEWS WHERE TABLE_SCHEMA = %s ORDER BY BINARY TABLE_NAME",
        "SELECT CONCAT_WS('|', ROUTINE_NAME, ROUTINE_TYPE, IFNULL(DTD_IDENTIFIER, '-'), ROUTINE_DEFINITION, "
        "SQL_DATA_ACCESS, IS_DETERMINISTIC, SECURITY_TYPE, ROUTINE_COMMENT) FROM information_schema.ROUTINES "
        "WHERE ROUTINE_SCHEMA = %s ORDER BY BINARY ROUTINE_NAME",
        "SELECT CONCAT_WS('|', SPECIFIC_NAME, ORDINAL_POSITION, IFNULL(PARAMETER_MODE, '-'), "
        "IFNULL(PARAMETER_NAME, '-'), DTD_IDENTIFIER) FROM information_schema.PARAMETERS WHERE SPECIFIC_SCHEMA = "
        "%s ORDER BY BINARY SPECIFIC_NAME, ORDINAL_POSITION",
        "SELECT CONCAT_WS('|', TRIGGER_NAME, EVENT_OBJECT_TABLE, ACTION_TIMING, EVENT_MANIPULATION, ACTION_ORDER, "
        "ACTION_STATEMENT) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = %s ORDER BY BINARY "
        "TRIGGER_NAME",
        "SELECT CONCAT_WS('|', User, Host, Table_name, REPLACE(REPLACE(Table_priv, ',Grant', ''), 'Grant', '')) "
        "FROM mysql.tables_priv WHERE Db = %s AND Table_priv NOT IN ('', 'Grant') ORDER BY BINARY User, Host, "
        "BINARY Table_name",
        "SELECT CONCAT_WS('|', User, Host, Routine_name, Routine_type, Proc_priv) FROM mysql.procs_priv WHERE Db "
        "= %s ORDER BY BINARY User, Host, BINARY Routine_name",
    };
    std::vector<std::string> lines;
    for (const char* query : queries) {
        for (const std::string& line : admin_->Query(ReplaceTextAll(query, "%s", in))) {
            // The name is replaced anywhere in the line, since view texts quote it too:
            // `zt_rt_4711_a`.`customer` becomes `DB`.`customer`.
            lines.push_back(ReplaceTextAll(line, database, "DB"));
        }
    }
    return lines;
}

std::vector<std::string> MariaDbPlaces::Rows(const std::string& database, const std::string& query) {
    return admin_->Query("USE " + database + "; " + query);
}

}  // namespace zentaro::testing
