#include "reveng/support/OdbcBackend.h"

#include <cstdlib>

#include "reveng/support/OdbcTestConfig.h"

namespace zentaro::testing {

void OdbcBackendTest::SetUp() {
    const OdbcBackend& backend = GetParam();
    if (!backend.facts.empty() && std::getenv(backend.facts.c_str()) == nullptr) {
        GTEST_SKIP() << backend.facts << " is not set: start the servers with scripts/test-services.sh";
    }
    OdbcTestConfig::Instance().WriteDataSources(true);
    if (!backend.facts.empty()) {
        const access::ConnectValues values = ServerValues(backend.facts.c_str());
        user = values.user;
        password = values.password;
    }
    auto odbc = std::make_shared<access::OdbcLibraries>(loader, prompt);
    env = std::make_unique<access::TOdbcEnv>(odbc, prompt);
    env->SetVerze(access::TOdbcVerze::OdbcVer3);
    connect = std::make_unique<access::TOdbcConnect>(env.get());
    connect->Source = backend.dsn;
    connect->User = user;
    connect->Password = password;
    connect->SetActive(true);
    connect->Open();
}

void OdbcBackendTest::TearDown() {
    connect.reset();
    env.reset();
}

void OdbcBackendTest::Run(std::initializer_list<std::string> statements) {
    for (const std::string& sql : statements) {
        auto statement = Statement(sql);
        ASSERT_NO_THROW(statement->Execute()) << sql;
    }
}

std::unique_ptr<access::TOdbcSTMT> OdbcBackendTest::Statement(const std::string& sql) {
    auto statement = std::make_unique<access::TOdbcSTMT>(connect.get());
    statement->SQL = {sql};
    return statement;
}

std::string BackendName(const ::testing::TestParamInfo<OdbcBackend>& info) {
    return info.param.label;
}

}  // namespace zentaro::testing
