#include "reveng/ui/setup/Tf_ConSetUp.h"

namespace zentaro::reveng {

std::unique_ptr<Tf_ConSetUp> CreateSetUpForm(SetUpForm kind, const SetUpServices& services, StringList& params) {
    (void)services;
    (void)params;
    switch (kind) {
        default:
            return nullptr;
    }
}

}  // namespace zentaro::reveng
