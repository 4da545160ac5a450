#include <cmath>
#include <limits>
#include <vector>

#include "generator/engine/IScriptHost.h"
#include "generator/engine/MacroDispatcher.h"
#include "generator/engine/Tgenerator.h"
#include "model/common/SqlLineBreaks.h"
#include "project/projekt/ModelScripts.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TListScriptLang.h"

// The macros that run script templates through the program's script host.
namespace zentaro {

namespace {

// An argument of a script function: numbers are passed as whole numbers (cut toward zero).
Variant ScriptArgument(const Variant& value) {
    switch (value.Type()) {
        case VariantType::R8: {
            const double whole = std::trunc(value.AsDouble());
            if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max())) {
                throw ECalcError(
                    Format("The number %.15g is out of the range of a script argument.", value.AsDouble()));
            }
            return Variant::FromI4(static_cast<int32_t>(whole));
        }
        case VariantType::BStr:
        case VariantType::Bool:
        case VariantType::Dispatch:
            return value;
        default:
            return Variant();
    }
}

std::string ResultText(const Variant& result) {
    switch (result.Type()) {
        case VariantType::BStr:
            return result.AsString();
        case VariantType::I2:
        case VariantType::I4:
            return std::to_string(result.AsInt());
        case VariantType::R4:
        case VariantType::R8:
        case VariantType::Decimal:
        case VariantType::Date:
            return Format("%.15g", result.AsDouble());
        case VariantType::Bool:
            return result.AsBool() ? "True" : "False";
        default:
            return {};
    }
}

}  // namespace

std::string MacroDispatcher::Script(const MacroArgs& args) {
    return RunScriptTemplate(args[0], {}, "Main", nullptr);
}

std::string MacroDispatcher::JScript(const MacroArgs& args) {
    return RunScriptTemplate(args[0], "JScript", "Main", nullptr);
}

std::string MacroDispatcher::VbScript(const MacroArgs& args) {
    return RunScriptTemplate(args[0], "VbScript", "Main", nullptr);
}

std::string MacroDispatcher::ScriptLang(const MacroArgs& args) {
    return RunScriptTemplate(args[0], TrimBlanks(args[1]), "Main", nullptr);
}

std::string MacroDispatcher::ScriptProc(const MacroArgs& args) {
    if (args.size() < 2) {
        throw ECalcError(Format("Number of arguments in macro %s is %d.\r\nMinimum value of required arguments is two.",
                                "SCRIPTPROC", static_cast<int>(args.size())));
    }
    return RunScriptTemplate(args[0], {}, TrimBlanks(args[1]), &args);
}

std::string MacroDispatcher::RunScriptTemplate(const std::string& templateName, std::string language,
                                               const std::string& function, const MacroArgs* args) {
    const std::string name = TrimBlanks(templateName);
    TProjekt& model = g_.Model();
    const GeneratorScripting& scripting = g_.Scripting();
    const TTemplate* found =
        model.FindTemplateByLanguage(name, scripting.defaultLanguage, g_.Context().table.Id(), TemplateCategories());
    if (found == nullptr) {
        throw ECalcError("Unable to find template " + name);
    }
    if (language.empty() && scripting.languages != nullptr) {
        language = scripting.languages->GetLanguageName(found->LANGUAGE);
    }
    auto warnNotRun = [&] {
        g_.Host().Log().WriteLine("Warning: the script template " + name + " was not run: no script engine for " +
                                  language + ".");
    };
    if (scripting.host == nullptr) {
        warnNotRun();
        return std::string();
    }
    if (IsModelTemplate(*found) && !AllowModelScripts(model, g_.Host().Prompt())) {
        throw ECalcError("The script template " + name + " of the model was not run.");
    }
    ScriptRequest request{*found, language, function, args != nullptr, {}, model, g_.Host().Log()};
    // A code text's held-break marks are the output's: the script takes the text without them.
    std::vector<std::string> heldTexts;
    if (args != nullptr) {
        for (size_t i = 2; i < args->size(); ++i) {
            Variant argument = ScriptArgument(g_.EvaluateVariant((*args)[i]));
            if (argument.Type() == VariantType::BStr &&
                argument.AsString().find(kHeldLineBreakMark) != std::string::npos) {
                std::string text = WithoutHeldLineBreakMarks(argument.AsString());
                if (text != argument.AsString()) {
                    argument = Variant::FromString(text);
                    heldTexts.push_back(std::move(text));
                }
            }
            request.args.push_back(std::move(argument));
        }
    }
    // The script may delete the current table or column: their values are made while they are there.
    g_.Variables().CompleteTableValues();
    g_.Variables().CompleteColumnValues();
    return g_.RunAsCurrentTemplate(name, TTemplate::kError, [&] {
        Variant result;
        const bool ran = scripting.host->Run(request, result);
        // The script may have changed the model.
        g_.ModelMayHaveChanged();
        if (!ran) {
            warnNotRun();
        }
        std::string output = ResultText(result);
        for (const std::string& text : heldTexts) {
            output = MarkHeldCopies(output, text);
        }
        return output;
    });
}

}  // namespace zentaro
