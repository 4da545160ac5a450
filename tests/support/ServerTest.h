#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ClientProgram.h"
#include "support/ServerClients.h"

namespace zentaro::testing {

// Tests run on each server of the parameter, a struct naming the environment variable of the
// server's facts (facts) and the maker of its client (make): each test has the client and the
// server's login, and is skipped when the environment names no such server.
template <class Server>
class ServerTest : public ::testing::TestWithParam<Server> {
protected:
    void SetUp() override {
        db = this->GetParam().make();
        if (!db) {
            GTEST_SKIP() << "no server for " << this->GetParam().facts;
        }
        login = FactsFromEnvironment(this->GetParam().facts).at("user");
    }

    std::unique_ptr<ServerClient> db;
    std::string login;
};

// Names each case by its server, so that a run can take one server's cases (the test lists part them so).
struct ServerCaseName {
    template <class Server>
    std::string operator()(const ::testing::TestParamInfo<Server>& info) const {
        const std::string facts = info.param.facts;
        if (facts == "ZENTARO_TEST_PG") {
            return "Postgres";
        }
        if (facts == "ZENTARO_TEST_MARIADB") {
            return "MariaDb";
        }
        if (facts == "ZENTARO_TEST_FIREBIRD") {
            return "Firebird";
        }
        return std::to_string(info.index);
    }
};

}  // namespace zentaro::testing
