#pragma once

namespace zentaro {

class SchemaRunHost;
class TGlobal;
struct ScriptingContext;

namespace access {
class LibraryLoader;
}

namespace reveng {
class SecretStore;
}

// "Universal Reverse Engineering" of the main window and "Reverse Engineering" of the templates
// editor: the wizard, modal; its models open where the run host puts them.
void InstallRevEngWizard(TGlobal& program, ScriptingContext& context, SchemaRunHost& runHost,
                         access::LibraryLoader& loader, reveng::SecretStore& secrets);
void RemoveRevEngWizard();

}  // namespace zentaro
