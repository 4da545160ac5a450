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

}  // namespace zentaro::testing
