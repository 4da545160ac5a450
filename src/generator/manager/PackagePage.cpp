/*
 * Carries out the package commands of the template manager: enabling, removing and detaching. Each
 * command first asks MayChange, then the user where a question is due, changes the definitions,
 * and finishes with Changed, which marks them and rebuilds the manager. A false result means that
 * nothing was changed.
 */
#include "generator/manager/PackagePage.h"

#include "generator/manager/TemplateManager.h"
#include "generator/manager/TemplatePackages.h"
#include "model/common/Services.h"
#include "model/common/Text.h"
#include "project/definitions/DefinitionStore.h"

namespace zentaro {

TList_Packages& PackagePage::SystemPackages() const {
    return manager_.Lists().Definitions().TypeSets.Packages;
}

TList_Packages& PackagePage::UserPackages() const {
    return manager_.Lists().Definitions().CustomTypeSets.Packages;
}

// Refuses while the manager has pending modifications, with a beep if one is set and no message.
bool PackagePage::MayChange() const {
    if (manager_.Modified()) {
        if (beep_) {
            beep_();
        }
        return false;
    }
    return true;
}

void PackagePage::Changed() {
    manager_.MarkUserDefinitionsChanged();
    manager_.Rebuild();
}

bool PackagePage::SetEnabled(TPackage& package, bool enabled, UiPrompt& prompt) {
    // MayChange stands first, so the user is not asked about a command that would be refused
    // anyway.
    if (!MayChange() ||
        prompt.Ask(Format(enabled ? kEnablePackageQuestion : kDisablePackageQuestion, package.NAME.c_str()),
                   PromptIcon::Question, PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return false;
    }
    SetPackageEnabled(manager_.Lists().Definitions(), manager_.Model(), manager_.Editors(), package, enabled);
    Changed();
    return true;
}

bool PackagePage::Remove(TPackage& package, UiPrompt& prompt) {
    if (!MayChange() || prompt.Ask(Format(kRemovePackageQuestion, package.NAME.c_str()), PromptIcon::Warning,
                                   PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return false;
    }
    // A copy, because the removal may end the life of the package that the reference names.
    const Guid guid = package.GUID;
    RemovePackage(manager_.Lists().Definitions(), manager_.Model(), manager_.Editors(), guid);
    Changed();
    return true;
}

bool PackagePage::RemoveAll(bool system, UiPrompt& prompt) {
    // Cancel counts as No here, as in the other questions.
    if (!MayChange() || prompt.Ask(system ? kRemoveAllSystemPackagesQuestion : kRemoveAllUserPackagesQuestion,
                                   PromptIcon::Warning, PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return false;
    }
    RemoveAllPackages(manager_.Lists().Definitions(), manager_.Model(), manager_.Editors(),
                      system ? SystemPackages() : UserPackages());
    Changed();
    return true;
}

// Asks no question, so the change is made as soon as MayChange allows it.
bool PackagePage::DetachForeign() {
    if (!MayChange()) {
        return false;
    }
    DetachForeignPackages(manager_.Lists().Definitions(), manager_.Model(), manager_.Editors());
    Changed();
    return true;
}

}  // namespace zentaro
