#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zentaro {

struct ScriptingContext;
class THTMLReportTemplate;
class TProjekt;
class TTemplate;
class TTemplateList;
class TZNAO_HTML;

inline constexpr uint8_t kHtmlTemplateLoadEvent = 2;
inline constexpr uint8_t kHtmlReportTypeCategory = 5;

// The templates that declare the HTML report types: those of the HTML-template-load event and
// their category, each name once without regard to case, the first found winning.
std::vector<TTemplate*> CollectReportTypeTemplates(const std::vector<const TTemplateList*>& sources);

// Runs each template's "Main" with "Template", "Scripting", "TextStream", "Log", "SysUtils",
// "InterfaceList", "System", "Translator" and "HTML", on the model. Templates that came inside
// the model run only with the model's leave; one that fails keeps what it declared before. What
// the scripts log and every error become lines of logLine (UTF-8).
void RunReportTypeScripts(ScriptingContext& context, TProjekt* model, const std::vector<TTemplate*>& templates,
                          TZNAO_HTML& html, const std::function<void(const std::string&)>& logLine);

// The report types a dialog lists, in definition order; those using a style only when a style is
// known.
std::vector<THTMLReportTemplate*> ListedReportTypes(const TZNAO_HTML& html, bool stylesKnown);

}  // namespace zentaro
