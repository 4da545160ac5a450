#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reveng/access/odbc/TOdbcConnect.h"
#include "reveng/access/odbc/TOdbcEnv.h"
#include "reveng/access/odbc/TOdbcSTMT.h"
#include "reveng/support/RefusingLoader.h"
#include "support/ServiceFakes.h"

// One data source that the ODBC layer's cases run on, with what differs between the databases.
namespace zentaro::testing {

struct OdbcBackend {
    std::string label;          // the test name's suffix
    std::string dsn;            // its user and password come from the server's facts
    std::string longTextType;   // a column type for 300,000 characters
    std::string longTextValue;  // an expression giving 300,000 times "x"
    std::string bitType;        // a column type the driver describes as SQL_BIT
    std::string trueValue;      // true in that column
    std::string paddedChar;     // char(4) holding "ab" as the driver hands it over
    bool checksPassword = true;
    bool hasDecimal = true;  // DECIMAL columns described as SQL_DECIMAL
    std::string facts;       // the server facts variable that must be set; empty for none
};

inline void PrintTo(const OdbcBackend& backend, std::ostream* os) {
    *os << backend.label;
}

// The backends of this test program (each program defines it).
std::vector<OdbcBackend> OdbcBackends();

// A connection to the backend's data source, opened in SetUp.
class OdbcBackendTest : public ::testing::TestWithParam<OdbcBackend> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs statements one by one, failing the test on an error.
    void Run(std::initializer_list<std::string> statements);
    // A statement on the connection with the text set.
    std::unique_ptr<access::TOdbcSTMT> Statement(const std::string& sql);

    std::string user;
    std::string password;
    RefusingLoader loader;
    FakeUiPrompt prompt;
    std::unique_ptr<access::TOdbcEnv> env;
    std::unique_ptr<access::TOdbcConnect> connect;
};

std::string BackendName(const ::testing::TestParamInfo<OdbcBackend>& info);

}  // namespace zentaro::testing
