#include "reveng/support/ServerScripts.h"

#include <vector>

namespace zentaro::testing {

std::string FactOf(const std::map<std::string, std::string>& facts, const char* key) {
    const auto it = facts.find(key);
    return it == facts.end() ? std::string() : it->second;
}

ProgramResult RunServerScript(const std::string& variable, const std::string& script) {
    const auto f = FactsFromEnvironment(variable.c_str());
    if (variable == "ZENTARO_TEST_PG") {
        return RunProgram({PsqlProgram(f), "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", FactOf(f, "host"), "-p",
                           FactOf(f, "port"), "-U", FactOf(f, "user"), "-d", FactOf(f, "dbname"), "-f", "-"},
                          script, {{"PGPASSWORD", FactOf(f, "password")}});
    }
    if (variable == "ZENTARO_TEST_MARIADB") {
        return RunProgram({"mariadb", "--no-defaults", "--default-character-set=utf8mb4", "-h", FactOf(f, "host"), "-P",
                           FactOf(f, "port"), "-u", FactOf(f, "user"), "-D", FactOf(f, "database")},
                          script, {{"MYSQL_PWD", FactOf(f, "password")}});
    }
    return RunFirebirdScript(f, FactOf(f, "host") + "/" + FactOf(f, "port") + ":" + FactOf(f, "database"), script);
}

ProgramResult RunFirebirdScript(const std::map<std::string, std::string>& facts, const std::string& address,
                                const std::string& script) {
    std::vector<std::string> argv{"isql-fb", "-q", "-bail", "-ch", "UTF8"};
    if (!address.empty()) {
        argv.push_back(address);
    }
    return RunProgram(argv, script, {{"ISC_USER", FactOf(facts, "user")}, {"ISC_PASSWORD", FactOf(facts, "password")}});
}

std::string EveryClassTableScript(const std::string& variable) {
    if (variable == "ZENTARO_TEST_PG") {
        return "DROP TABLE IF EXISTS zt_link;\n"
               "CREATE TABLE zt_link (i integer, b bigint, n numeric(12,2), f double precision, c char(4), "
               "v varchar(20), t text, flag boolean, d date, ts timestamp, z integer);\n"
               "INSERT INTO zt_link VALUES (7, 3000000000, 1234.50, 1.5, 'ab', 'č😀', repeat('x', 300000), true, "
               "'2024-02-29', '2024-02-29 13:45:30', NULL);\n";
    }
    if (variable == "ZENTARO_TEST_MARIADB") {
        return "DROP TABLE IF EXISTS zt_link;\n"
               "CREATE TABLE zt_link (i integer, b bigint, n numeric(12,2), f double, c char(4), v varchar(20), "
               "t longtext, flag bit(1), d date, ts datetime, z integer) CHARACTER SET utf8mb4;\n"
               "INSERT INTO zt_link VALUES (7, 3000000000, 1234.50, 1.5, 'ab', 'č😀', REPEAT('x', 300000), b'1', "
               "'2024-02-29', '2024-02-29 13:45:30', NULL);\n";
    }
    return "RECREATE TABLE zt_link (i integer, b bigint, n numeric(12,2), f double precision, c char(4), "
           "v varchar(20), t blob sub_type text, flag boolean, d date, ts timestamp, z integer);\n"
           "COMMIT;\n"
           "INSERT INTO zt_link VALUES (7, 3000000000, 1234.50, 1.5, 'ab', 'č😀', "
           "rpad(cast('' AS blob sub_type text), 300000, 'x'), true, '2024-02-29', '2024-02-29 13:45:30', NULL);\n"
           "COMMIT;\n";
}

}  // namespace zentaro::testing
