/*
 * Ends the engine session, dropping all table passwords first for local tables.
 */
#include "reveng/connections/dbisam/TDBISAMConnection.h"

namespace zentaro::reveng {

void TDBISAMConnection::Close() {
    if (local_) {
        engine_.RemoveAllPasswords();
    }
    engine_.CloseSession();
}

}  // namespace zentaro::reveng
