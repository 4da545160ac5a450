/*
 * Runs the rule groups whose switches are set, then the diagnostics, all writing into one shared
 * verification.
 */
#include "project/verify/VerifyModel.h"
#include "project/projekt/TProjekt.h"
#include "project/verify/DfdRules.h"
#include "project/verify/ErdRules.h"
#include "project/verify/IntegrityDiagnostics.h"
#include "project/verify/TVerify.h"

namespace zentaro {

bool VerifyModel(TProjekt& project, TVerify& verify) {
    project.MessageLines.clear();
    if (verify.ErdChecks) {
        CheckErdRules(project, verify);
    }
    if (verify.DfdChecks) {
        CheckDfdRules(project, verify);
    }
    if (verify.DfdAgainstErd) {
        CheckDataStoreEntities(project, verify);
    }
    // Taken before the diagnostics, so their errors cannot change the result; errors counted
    // before this call do.
    const bool valid = verify.ErrorCount == 0;
    WriteModelDiagnostics(project, verify);
    return valid;
}

}  // namespace zentaro
