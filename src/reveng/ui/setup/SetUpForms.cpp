/*
 * Turns a SetUpForm value into the matching connection dialog, which edits the caller's parameter
 * list. CreateSetUpForm is the way in: it has MakeSetUpForm pick and build the class, then marks
 * the new form as unedited. Neither calls PrepareSetUp or LoadParams, so the form comes back with
 * its constructor's defaults.
 */
#include <QPushButton>

#include "reveng/access/firebird/FirebirdAliases.h"
#include "reveng/ui/setup/Tf_ConSetUp.h"
#include "reveng/ui/setup/Tf_ConSetUpNat.h"
#include "reveng/ui/setup/Tf_ConSetUpOdbc.h"
#include "reveng/ui/setup/Tf_ConSetUpOther.h"
#include "reveng/ui/setup/Tf_ConSetUpServers.h"

namespace zentaro::reveng {

namespace {

// A value without a case ends at the same null result as None. Interbase and Firebird share one
// class, told apart by the flag, and only Firebird passes a configuration folder.
std::unique_ptr<Tf_ConSetUp> MakeSetUpForm(SetUpForm kind, const SetUpServices& services, StringList& params) {
    switch (kind) {
        case SetUpForm::None:
            return nullptr;
        case SetUpForm::Nat:
            return std::make_unique<Tf_ConSetUpNat>(services.settings, params);
        case SetUpForm::NatPort:
            return std::make_unique<Tf_ConSetUpNatPort>(services.settings, params);
        case SetUpForm::Interbase:
            return std::make_unique<Tf_ConSetUpIB>(services, params, false);
        case SetUpForm::Firebird:
            return std::make_unique<Tf_ConSetUpIB>(services, params, true, access::FirebirdConfigFolder());
        case SetUpForm::Db2:
            return std::make_unique<Tf_ConSetUpDB2>(services, params);
        case SetUpForm::Informix:
            return std::make_unique<Tf_ConSetUpInformix>(services, params);
        case SetUpForm::Odac:
            return std::make_unique<Tf_ConSetUpOdac>(services.settings, params);
        case SetUpForm::Odbc:
            return std::make_unique<Tf_ConSetUpOdbc>(services, params);
        case SetUpForm::OdbcKv:
            return std::make_unique<Tf_ConSetUpOdbcKV>(services, params);
        case SetUpForm::Ado:
            return std::make_unique<Tf_ConSetUpAdo>(services, params);
        case SetUpForm::Dao:
            return std::make_unique<Tf_ConSetUpDAO>(services, params);
        case SetUpForm::Dbisam:
            return std::make_unique<Tf_ConSetUpDBISAM>(services, params);
        case SetUpForm::DbisamRemote:
            return std::make_unique<Tf_ConSetUpDBISAMRemote>(services, params);
    }
    return nullptr;
}

}  // namespace

// The form keeps a reference to params, so the list must outlive it. Apply is reset here because
// constructors can enable it: Tf_ConSetUpNatPort ticks its default-port box after AddCheck has
// wired it to Changed. Left enabled, it would make OK write untouched defaults into the list.
std::unique_ptr<Tf_ConSetUp> CreateSetUpForm(SetUpForm kind, const SetUpServices& services, StringList& params) {
    std::unique_ptr<Tf_ConSetUp> form = MakeSetUpForm(kind, services, params);
    if (form != nullptr) {
        // What the form set up for itself is no change of the user's.
        form->ApplyButton()->setEnabled(false);
    }
    return form;
}

}  // namespace zentaro::reveng
