#pragma once

namespace zentaro {

class TGlobal;
struct ScriptingContext;

namespace access {
class LibraryLoader;
}

namespace reveng {
class SecretStore;
}

// "Universal Reverse Engineering" of the main window and "Reverse Engineering" of the templates
// editor: the wizard, modal; its models open in windows of the main window.
void InstallRevEngWizard(TGlobal& program, ScriptingContext& context, access::LibraryLoader& loader,
                         reveng::SecretStore& secrets);
void RemoveRevEngWizard();

}  // namespace zentaro
