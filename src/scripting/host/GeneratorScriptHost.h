#pragma once

#include "generator/engine/IScriptHost.h"

namespace zentaro {

struct ScriptingContext;

// Runs the script templates of generator macros on the script host: an engine per run with the
// model and the template named to the script. A language the host does not run has told the user
// and answers false.
class GeneratorScriptHost : public IScriptHost {
public:
    explicit GeneratorScriptHost(ScriptingContext& context) : context_(context) {}

    bool Run(const ScriptRequest& request, Variant& result) override;

private:
    ScriptingContext& context_;
};

}  // namespace zentaro
