/*
 * Creates databases on the PostgreSQL test server and drops them when the object is destroyed.
 * Each Make records its database in made_, which the destructor works through before the roles. A
 * place holds just the database name and connects for itself, so it is of no use once its
 * PostgresPlaces is gone.
 */
#include "reveng/templates/PostgresPlaces.h"

#include <unistd.h>

#include <cstdio>
#include <functional>

#include "reveng/support/OdbcTestConfig.h"
#include "reveng/support/ServerScripts.h"
#include "support/ClientProgram.h"

namespace zentaro::testing {

namespace {
constexpr std::size_t kLongestName = 63;
}  // namespace

PostgresPlaces::PostgresPlaces()
    : admin_(MakePostgresClient()), strategy_(FactOf(FactsFromEnvironment("ZENTARO_TEST_PG"), "strategy")) {}

PostgresPlaces::~PostgresPlaces() {
    if (admin_ == nullptr) {
        return;
    }
    // One run; every statement is tried whatever the earlier ones did.
    std::string script;
    for (const std::string& database : made_) {
        script += "DROP DATABASE IF EXISTS " + database + " WITH (FORCE);\n";
    }
    // PostgreSQL refuses to drop a role while objects or privileges in a database still depend on
    // it.
    for (const std::string& role : roles_) {
        script += "DROP ROLE IF EXISTS " + role + ";\n";
    }
    if (!script.empty()) {
        admin_->Execute(script, false);
    }
}

// Needs Available() to be true, as admin_ is used unchecked.
RoundTripPlace PostgresPlaces::Make(const std::string& suffix) {
    std::string database = "zt_rt_" + std::to_string(getpid()) + "_" + suffix;
    if (database.size() > kLongestName) {
        // PostgreSQL cuts longer names, which would make two places one database.
        char tail[18];
        // Underscore and 16 hex digits make 17 characters; with the first 46 of the name that is
        // 63. The hash covers the uncut name.
        std::snprintf(tail, sizeof tail, "_%016zx", std::hash<std::string>{}(database));
        database = database.substr(0, kLongestName - 17) + tail;
    }
    // A process id can recur, so a leftover database of this name goes first.
    admin_->Execute("DROP DATABASE IF EXISTS " + database + " WITH (FORCE);\nCREATE DATABASE " + database +
                        (strategy_.empty() ? "" : " STRATEGY " + strategy_) + ";",
                    true);
    made_.push_back(database);
    RoundTripPlace place;
    place.name = database;
    place.run = [database](const std::string& script) { return MakePostgresClient(database)->Execute(script, true); };
    place.query = [database](const std::string& sql) { return MakePostgresClient(database)->Query(sql); };
    place.session = [database] {
        auto s = std::make_unique<TemplateSession>("PostgreSQL");
        const access::ConnectValues v = ServerValues("ZENTARO_TEST_PG");
        s->Login(0, "ConString=" + v.host + ":" + database + "\nPort=" + v.port, v.user, v.password);
        return s;
    };
    return place;
}

}  // namespace zentaro::testing
