#include "reveng/access/odbc/OdbcApi.h"

namespace zentaro::access {

OdbcLibraries::OdbcLibraries(LibraryLoader& loader, UiPrompt& prompt)
    : inst_(TryLoad(loader, prompt, kOdbcInstLibrary)), core_(TryLoad(loader, prompt, kOdbcLibrary)) {
#define ZENTARO_ODBC_BIND_INST(name) api_.name.Bind(inst_.get(), kOdbcInstLibrary, #name);
#define ZENTARO_ODBC_BIND_CORE(name) api_.name.Bind(core_.get(), kOdbcLibrary, #name);
    ZENTARO_ODBCINST_FUNCTIONS(ZENTARO_ODBC_BIND_INST)
    ZENTARO_ODBC_FUNCTIONS(ZENTARO_ODBC_BIND_CORE)
#undef ZENTARO_ODBC_BIND_INST
#undef ZENTARO_ODBC_BIND_CORE
}

OdbcLibraries::~OdbcLibraries() = default;

std::unique_ptr<SharedLibrary> OdbcLibraries::TryLoad(LibraryLoader& loader, UiPrompt& prompt, const char* file) {
    try {
        return std::make_unique<SharedLibrary>(loader, file);
    } catch (const ELibraryLoadError&) {
        prompt.Ask(std::string("Nenactena ") + file, PromptIcon::Warning, PromptButtons::Ok);
        return nullptr;
    }
}

}  // namespace zentaro::access
