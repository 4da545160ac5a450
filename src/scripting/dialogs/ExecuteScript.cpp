/*
 * Offers a template only when its name equals TemplateName exactly; an empty TemplateName matches
 * nothing, not even unnamed templates.
 */
#include "scripting/dialogs/ExecuteScript.h"

#include "model/objects/TTemplate.h"

namespace zentaro {

bool ExecuteScript::AcceptTemplate(const TTemplate& candidate) {
    return !TemplateName.empty() && candidate.NAME == TemplateName && candidate.LANGUAGE != TTemplate::kNoLanguage &&
           candidate.MAINSCRIPT && candidate.ENABLED;
}

}  // namespace zentaro
