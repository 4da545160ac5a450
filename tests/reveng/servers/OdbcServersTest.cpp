#include "reveng/support/OdbcBackend.h"
#include "reveng/support/OdbcTestConfig.h"

namespace zentaro::testing {

std::vector<OdbcBackend> OdbcBackends() {
    OdbcBackend pg;
    pg.label = "Postgres";
    pg.dsn = kPostgresDsn;
    pg.facts = "ZENTARO_TEST_PG";
    const access::ConnectValues pgValues = ServerValues("ZENTARO_TEST_PG");
    pg.user = pgValues.user;
    pg.password = pgValues.password;
    pg.longTextType = "text";
    pg.longTextValue = "repeat('x', 300000)";
    pg.bitType = "boolean";
    pg.trueValue = "true";
    pg.paddedChar = "ab  ";

    OdbcBackend maria;
    maria.label = "MariaDb";
    maria.dsn = kMariaDbDsn;
    maria.facts = "ZENTARO_TEST_MARIADB";
    const access::ConnectValues mariaValues = ServerValues("ZENTARO_TEST_MARIADB");
    maria.user = mariaValues.user;
    maria.password = mariaValues.password;
    maria.longTextType = "longtext";
    maria.longTextValue = "REPEAT('x', 300000)";
    maria.bitType = "bit(1)";
    maria.trueValue = "1";
    maria.paddedChar = "ab";  // the server drops the pad blanks
    return {pg, maria};
}

}  // namespace zentaro::testing
