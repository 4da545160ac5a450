// Expands arbitrary template text on a small model: the input is two templates A and B (split at
// the first byte 1), either of which may call the other and itself. Every input must end, and
// only a calculator error or the silent abort may leave the generator.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ModelFuzzSupport.h"
#include "generator/calc/CalcAbort.h"
#include "generator/calc/TZasobnik.h"
#include "generator/engine/Tgenerator.h"
#include "model/common/CalcError.h"
#include "support/project/ModelBuilder.h"

using namespace zentaro;

namespace {

class QuietHost : public GeneratorHost {
public:
    UiPrompt& Prompt() override { return prompt_; }
    GeneratorLog& Log() override { return log_; }

private:
    testing::FakeUiPrompt prompt_;
    GeneratorLog log_;
};

// The template macros the generator serves itself, and two variables.
class SmallGenerator : public Tgenerator {
public:
    using Tgenerator::Tgenerator;

protected:
    std::string ExecuteMacro(const MacroCall& call) override {
        const std::string& name = call.name;
        const MacroArgs& args = call.args;
        if (name == "TEMPLATE" && !args.empty()) {
            return ExpandNamedTemplate(args[0], 0);
        }
        if (name == "TEMPLATE2" && !args.empty()) {
            return ExpandSingleLine(args[0]);
        }
        if (name == "MACRO2" && !args.empty()) {
            return EvaluateToText(args[0]);
        }
        return std::to_string(args.size());
    }
    bool ResolveVariable(const std::string& name, const CalcPrepared*, TZasobnik& stack) override {
        if (name == "TABLENAME") {
            stack.PushStringVar("ORDERS");
            return true;
        }
        if (name == "NOTNULL") {
            stack.PushBoolVar(true);
            return true;
        }
        return false;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\x01');

    testing::FakeGlobal& global = fuzzing::Global();
    TProjekt model(global);
    model.SetDatabase(testing::kTestDatabaseId);
    testing::ModelBuilder build(model);
    build.Entity("ORDERS");
    build.Template("A", input.substr(0, split));
    build.Template("B", split == std::string::npos ? std::string() : input.substr(split + 1));

    QuietHost host;
    SmallGenerator generator(model, host);
    try {
        generator.ExpandNamedTemplate("A", 0);
    } catch (const ECalcError&) {
    } catch (const ECalcAbort&) {
    } catch (...) {
        std::abort();
    }
    fuzzing::Check(generator.CurrentTemplateName().empty());
    return 0;
}
