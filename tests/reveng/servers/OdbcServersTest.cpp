#include "reveng/support/OdbcBackend.h"
#include "reveng/support/OdbcTestConfig.h"

namespace zentaro::testing {

std::vector<OdbcBackend> OdbcBackends() {
    return {
        {.label = "Postgres",
         .dsn = kPostgresDsn,
         .longTextType = "text",
         .longTextValue = "repeat('x', 300000)",
         .bitType = "boolean",
         .trueValue = "true",
         .paddedChar = "ab  ",
         .facts = "ZENTARO_TEST_PG"},
        {.label = "MariaDb",
         .dsn = kMariaDbDsn,
         .longTextType = "longtext",
         .longTextValue = "REPEAT('x', 300000)",
         .bitType = "bit(1)",
         .trueValue = "1",
         .paddedChar = "ab",  // the server drops the pad blanks
         .facts = "ZENTARO_TEST_MARIADB"},
    };
}

}  // namespace zentaro::testing
