#pragma once

#include <array>
#include <string>

namespace zentaro {

class TTemplate;

// Whether the templates of a level may be changed: the built-in ones (0 and 2) only in expert
// mode, the others always.
bool IsEditableLevel(int level, bool expert);

// One entry of "Copy template to ...": the target levels 0 to 3.
struct CopyTarget {
    bool visible = false;
    bool enabled = false;
};
using CopyTargets = std::array<CopyTarget, 4>;
// The entries for a selected template of that level.
CopyTargets CopyTargetsFor(int level, bool expert);

// Whether a group of that level offers "Add".
bool GroupOffersAdd(int level, bool expert);

// NAME, or "NAME ( language name )" for a script whose language code is not "---" (a code the
// language list lacks is shown as itself).
std::string TemplateDisplayName(const TTemplate& templ);

// The entry of a template in the copy list: "system.%s", "system.user.%s", "database.%s",
// "database.user.%s", "model.%s" and "entita.%s" by LEVEL.
std::string CopyListText(const TTemplate& templ);

}  // namespace zentaro
