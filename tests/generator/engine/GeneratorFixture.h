#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "generator/calc/CalcAbort.h"
#include "generator/calc/TZasobnik.h"
#include "generator/engine/Tgenerator.h"
#include "model/common/CalcError.h"
#include "model/common/Text.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "support/ServiceFakes.h"
#include "support/generator/FakeGeneratorHost.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {

// A generator whose macros and variables the test states: TEMPLATE and TEMPLATE2 do what the
// generator does for them, any other macro gives its arguments joined by "|" in brackets; the
// variables push convertible texts.
class HookedGenerator : public Tgenerator {
public:
    using Tgenerator::Tgenerator;

    std::map<std::string, std::string> texts;
    std::map<std::string, bool> flags;
    std::function<bool(const std::string&, TZasobnik&)> extraVariable;
    std::vector<std::string> macroNames;
    std::vector<StringList> macroArgs;

protected:
    std::string ExecuteMacro(const MacroCall& call) override {
        const std::string& name = call.name;
        const MacroArgs& args = call.args;
        macroNames.push_back(name);
        macroArgs.push_back(args.Texts());
        if (name == "TEMPLATE") {
            return ExpandNamedTemplate(args.at(0), Context().table.Id());
        }
        if (name == "TEMPLATE2") {
            return ExpandSingleLine(args.at(0));
        }
        if (name == "MACRO2") {
            return EvaluateToText(args.at(0));
        }
        std::string joined;
        for (const std::string& arg : args) {
            joined += (joined.empty() ? "" : "|") + arg;
        }
        return "[" + joined + "]";
    }
    bool ResolveVariable(const std::string& name, const CalcPrepared*, TZasobnik& stack) override {
        if (const auto it = texts.find(name); it != texts.end()) {
            stack.PushStringVar(it->second);
            return true;
        }
        if (const auto it = flags.find(name); it != flags.end()) {
            stack.PushBoolVar(it->second);
            return true;
        }
        return extraVariable && extraVariable(name, stack);
    }
};

// A test model with templates at every level and a hooked generator on it.
struct GeneratorFixture {
    GeneratorFixture() : generator(p.model, host) {}

    TTemplate& AddTemplate(int level, const std::string& name, const std::string& text, int32_t owner = 0) {
        TTemplateList& list = level == TTemplate::kSystem         ? p.global.definitions.TypeSets.SystemTemplates
                              : level == TTemplate::kUserSystem   ? p.global.definitions.CustomTypeSets.SystemTemplates
                              : level == TTemplate::kDatabase     ? p.definition.Templates
                              : level == TTemplate::kUserDatabase ? p.global.Customisation(kTestDatabaseId).Templates
                                                                  : p.model.ModelTemplates;
        TTemplate& t = *list.AddNew();
        t.NAME = name;
        t.LEVEL = static_cast<uint8_t>(level);
        t.IDPARENT = owner;
        t.VALUE = SplitLines(text);
        return t;
    }

    // The text of a named template, or "error " and the message.
    std::string Expand(const std::string& name) {
        try {
            return generator.ExpandNamedTemplate(name, generator.Context().table.Id());
        } catch (const ECalcError& e) {
            return "error " + e.Message();
        }
    }
    // The text of a model template of these lines.
    std::string ExpandText(const std::string& text) {
        AddTemplate(TTemplate::kModel, "T" + std::to_string(++count), text);
        return Expand("T" + std::to_string(count));
    }

    TestProject p;
    FakeGeneratorHost host;
    HookedGenerator generator;
    int count = 0;
};

}  // namespace zentaro::testing
