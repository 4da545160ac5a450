#include "project/integrity/IntegrityDiagnostics.h"
#include "project/projekt/TProjekt.h"
#include "project/verify/DfdRules.h"
#include "project/verify/ErdRules.h"
#include "project/verify/TVerify.h"

namespace zentaro {

bool TProjekt::VerifyModel(TVerify& verify) {
    MessageLines.clear();
    if (verify.ErdChecks) {
        CheckErdRules(*this, verify);
    }
    if (verify.DfdChecks) {
        CheckDfdRules(*this, verify);
    }
    if (verify.DfdAgainstErd) {
        CheckDataStoreEntities(*this, verify);
    }
    const bool valid = verify.ErrorCount == 0;
    WriteModelDiagnostics(*this, verify);
    return valid;
}

}  // namespace zentaro
