#pragma once

#include <string>

#include "scripting/dialogs/ExecScript.h"

namespace zentaro {

// The dialog a script opens through "SysUtils".ExecuteScript: it offers the enabled, runnable
// script templates of one name (exactly).
class ExecuteScript : public ExecScript {
public:
    using ExecScript::ExecScript;

    std::string TemplateName;

protected:
    bool AcceptTemplate(const TTemplate& candidate) override;
    void RunWithoutScript() override {}
};

}  // namespace zentaro
