/*
 * Decides from a template's level and the expert switch what may be changed, added or copied, and
 * builds the texts a template is listed under. The functions keep no state, so the same arguments
 * give the same answer until the locale table behind the language names changes.
 */
#include "generator/manager/TemplateRules.h"

#include "generator/manager/TemplateLocales.h"
#include "model/common/Text.h"
#include "model/objects/TTemplate.h"

namespace zentaro {

bool IsEditableLevel(int level, bool expert) {
    return (level != TTemplate::kSystem && level != TTemplate::kDatabase) || expert;
}

// The array index is the target level. For example, a kUserDatabase template outside expert mode
// sees targets 1 and 3, both disabled.
CopyTargets CopyTargetsFor(int level, bool expert) {
    // Level 0 and 2 targets are shown only to experts; the user levels are always shown.
    const CopyTarget builtIn{expert, expert};
    switch (level) {
        case TTemplate::kSystem:
            return {builtIn, {true, true}, builtIn, {true, true}};
        case TTemplate::kUserSystem:
        case TTemplate::kDatabase:
            return {builtIn, {true, expert}, builtIn, {true, true}};
        case TTemplate::kUserDatabase:
            return {builtIn, {true, expert}, builtIn, {true, expert}};
        default:
            return {CopyTarget{}, {true, false}, CopyTarget{}, {true, false}};
    }
}

bool GroupOffersAdd(int level, bool expert) {
    return level != TTemplate::kEntity && IsEditableLevel(level, expert);
}

std::string TemplateDisplayName(const TTemplate& templ) {
    if (templ.LANGUAGE == TTemplate::kNoLanguage || templ.LANGUAGEWIN == TTemplate::kAnyUiLanguage) {
        return templ.NAME;
    }
    std::string_view language = TemplateLocaleName(templ.LANGUAGEWIN);
    if (language.empty()) {
        language = templ.LANGUAGEWIN;
    }
    // The std::string copy supplies the terminating zero that %s needs and a string_view does not
    // promise.
    return Format("%s ( %s )", templ.NAME.c_str(), std::string(language).c_str());
}

std::string CopyListText(const TTemplate& templ) {
    static constexpr const char* kPrefixes[] = {"system.",        "system.user.", "database.",
                                                "database.user.", "model.",       "entita."};
    // A level above kEntity has no prefix in the table and gets the bare name.
    const char* prefix = templ.LEVEL <= TTemplate::kEntity ? kPrefixes[templ.LEVEL] : "";
    return prefix + templ.NAME;
}

}  // namespace zentaro
