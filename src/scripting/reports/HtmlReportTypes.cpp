/*
 * Finds the templates that declare HTML report types, runs them and lists what they declared.
 * CollectReportTypeTemplates picks the templates from the source lists, RunReportTypeScripts runs
 * the "Main" of each that has a language and may run, and ListedReportTypes reads the result. The
 * link between the last two is the TZNAO_HTML object: scripts reach it as "HTML" and add to it, so
 * listing has to come after running. Refusals and script errors become log lines, and the loop
 * goes on with the next template.
 */
#include "scripting/reports/HtmlReportTypes.h"

#include <algorithm>
#include <memory>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TTemplate.h"
#include "project/projekt/ModelScripts.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/GlobalSettings.h"
#include "project/settings/TListScriptLang.h"
#include "project/templates/TTemplateList.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/TConsole.h"
#include "scripting/objects/TSysUtils.h"
#include "scripting/objects/TSystemInterface.h"
#include "scripting/objects/TTextStream.h"
#include "scripting/objects/TZNAO_Translator.h"
#include "scripting/reports/TZNAO_HTML.h"
#include "scripting/runner/TemplateRun.h"

namespace zentaro {

namespace {

// The placeholders must keep the order name, description, line, column, in which the error handler
// passes its values.
constexpr const char* kReportTypeErrorMessage = "The report type template %s failed: %s (line %d, column %d)";

// The objects of one loading, shared by its runs and freed after the last.
struct ReportTypeObjects {
    // Text stream and system object need a user interface and the log needs the dates; what the
    // context lacks stays null.
    ReportTypeObjects(ScriptingContext& context, const std::function<void(const std::string&)>& logLine)
        : sysUtils(context) {
        if (context.ui != nullptr) {
            textStream = std::make_unique<TTextStream>(*context.ui, context.settings);
            system = std::make_unique<TSystemInterface>(*context.ui, context.programObjects, context.settings);
        }
        if (context.dates != nullptr) {
            log = std::make_unique<TConsole>(*context.dates, context.processPendingEvents);
            // The handlers hold their own copy of logLine, so they do not depend on the caller's
            // reference. A written empty line is logged, whereas an empty OnWrite text is dropped.
            log->OnWriteln = [logLine](TConsole&, const std::string& text) { logLine(cp1250::ToUtf8(text)); };
            log->OnWrite = [logLine](TConsole&, const std::string& text) {
                if (!text.empty()) {
                    logLine(cp1250::ToUtf8(text));
                }
            };
        }
        translator.CurrentLng = context.settings.defaultlanguage;
    }

    std::unique_ptr<TTextStream> textStream;
    std::unique_ptr<TConsole> log;
    TSysUtils sysUtils;
    std::unique_ptr<TSystemInterface> system;
    TZNAO_Translator translator;
};

// Templates from outside the model run without asking. For one inside it the owning project must
// be found and AllowModelScripts must agree; an owner that is no TProjekt means no.
bool MayRunReportType(TTemplate& scriptTemplate, ScriptingContext& context) {
    if (!IsModelTemplate(scriptTemplate)) {
        return true;
    }
    auto* owner = dynamic_cast<TProjekt*>(scriptTemplate.Owner());
    return owner != nullptr && AllowModelScripts(*owner, context.prompt);
}

}  // namespace

std::vector<TTemplate*> CollectReportTypeTemplates(const std::vector<const TTemplateList*>& sources) {
    std::vector<TTemplate*> found;
    for (const TTemplateList* list : sources) {
        for (int i = 0; i < list->Count(); ++i) {
            TTemplate* candidate = list->GetItem(i);
            // Event and category are tested before the name, so a template of another kind cannot
            // hide a report type of the same name.
            if (candidate->EVENTSCRIPTTYPE != kHtmlTemplateLoadEvent ||
                candidate->CATEGORY != kHtmlReportTypeCategory) {
                continue;
            }
            // The order of the sources decides: if the first list has "Plain" and the second
            // "PLAIN" and "Table", the result is "Plain" from the first list and "Table".
            const bool known = std::any_of(found.begin(), found.end(), [&](const TTemplate* earlier) {
                return cp1250::SameText(earlier->NAME, candidate->NAME);
            });
            if (!known) {
                found.push_back(candidate);
            }
        }
    }
    return found;
}

void RunReportTypeScripts(ScriptingContext& context, TProjekt* model, const std::vector<TTemplate*>& templates,
                          TZNAO_HTML& html, const std::function<void(const std::string&)>& logLine) {
    // Created once before the loop, so a language that one script sets in the translator is still
    // set for the next script.
    ReportTypeObjects shared(context, logLine);
    for (TTemplate* scriptTemplate : templates) {
        // There is no script to run, so the template is passed over without a log line.
        if (scriptTemplate->LANGUAGE == TTemplate::kNoLanguage) {
            continue;
        }
        if (!MayRunReportType(*scriptTemplate, context)) {
            logLine(cp1250::ToUtf8(Format(kModelTemplateNotRunMessage, scriptTemplate->NAME.c_str())));
            continue;
        }
        TemplateRun run{*scriptTemplate, context.languages.GetLanguageName(scriptTemplate->LANGUAGE), model};
        // A copy, so the error line keeps the name the template had before its script ran.
        const std::string name = scriptTemplate->NAME;
        run.onScriptError = [&logLine, name](TScriptEngine&, const std::string&, const std::string& description,
                                             int32_t line, int32_t column) {
            logLine(cp1250::ToUtf8(Format(kReportTypeErrorMessage, name.c_str(), description.c_str(), line, column)));
        };
        // Built anew for each template because RunTemplate takes it over by move; the objects
        // named in it are shared, except for the template itself.
        ScriptObjects objects;
        objects.Name("Template", scriptTemplate);
        objects.NameEngine("Scripting");
        // May be null, as may the log and the system object below, when the context lacks what
        // they need.
        objects.Name("TextStream", shared.textStream.get());
        objects.Name("Log", shared.log.get());
        objects.Name("SysUtils", &shared.sysUtils, true);
        objects.Name("InterfaceList", &context.storage);
        objects.Name("System", shared.system.get());
        objects.Name("Translator", &shared.translator);
        objects.Name("HTML", &html);
        RunTemplate(context, run, std::move(objects), [&](TScriptEngine2& engine) {
            // Caught inside the callback, so a failing "Main" ends this template alone and the
            // types it has already added to html stay.
            try {
                Variant result;
                engine.RunMethod(JoinLines(scriptTemplate->VALUE), "Main", result);
            } catch (const EScriptingError& error) {
                logLine(cp1250::ToUtf8(error.what()));
            }
        });
    }
}

// Positions can differ from those in html: with three types of which the second uses CSS, and no
// style known, the list has two entries and its item 1 is type 2 of html. The pointers refer to
// the types in html, which must outlive the list.
std::vector<THTMLReportTemplate*> ListedReportTypes(const TZNAO_HTML& html, bool stylesKnown) {
    std::vector<THTMLReportTemplate*> listed;
    for (int i = 0; i < html.CountReportTemplates(); ++i) {
        THTMLReportTemplate& type = html.ReportTemplate(i);
        if (stylesKnown || !type.Css()) {
            listed.push_back(&type);
        }
    }
    return listed;
}

}  // namespace zentaro
