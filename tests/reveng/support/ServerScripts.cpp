#include "reveng/support/ServerScripts.h"

namespace zentaro::testing {

namespace {

std::string Fact(const std::map<std::string, std::string>& facts, const char* key) {
    const auto it = facts.find(key);
    return it == facts.end() ? std::string() : it->second;
}

}  // namespace

ProgramResult RunServerScript(const std::string& variable, const std::string& script) {
    const auto f = FactsFromEnvironment(variable.c_str());
    if (variable == "ZENTARO_TEST_PG") {
        return RunProgram({"psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", Fact(f, "host"), "-p", Fact(f, "port"),
                           "-U", Fact(f, "user"), "-d", Fact(f, "dbname"), "-f", "-"},
                          script, {{"PGPASSWORD", Fact(f, "password")}});
    }
    if (variable == "ZENTARO_TEST_MARIADB") {
        return RunProgram({"mariadb", "--no-defaults", "--default-character-set=utf8mb4", "-h", Fact(f, "host"), "-P",
                           Fact(f, "port"), "-u", Fact(f, "user"), "-D", Fact(f, "database")},
                          script, {{"MYSQL_PWD", Fact(f, "password")}});
    }
    return RunProgram(
        {"isql-fb", "-q", "-bail", "-ch", "UTF8", Fact(f, "host") + "/" + Fact(f, "port") + ":" + Fact(f, "database")},
        script, {{"ISC_USER", Fact(f, "user")}, {"ISC_PASSWORD", Fact(f, "password")}});
}

}  // namespace zentaro::testing
