// Feeds arbitrary text to the expression calculator with a small host: every input must end, and
// only a calculator error or the silent abort may leave the evaluation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "generator/calc/CalcAbort.h"
#include "generator/calc/CalcHost.h"
#include "generator/calc/TCalc.h"
#include "generator/calc/TZasobnik.h"
#include "model/automation/TZNAO.h"
#include "model/common/CalcError.h"
#include "model/common/Services.h"

using namespace zentaro;

namespace {

// Gives a repeatable sequence, so an input that fails does so again when replayed. With a range of
// 3 the results run 0, 1, 2, 0; a range of zero or less gives 0 and does not advance the counter.
class CountingRng : public Rng {
public:
    int32_t Next(int32_t range) override { return range > 0 ? static_cast<int32_t>(next_++ % range) : 0; }

private:
    uint32_t next_ = 0;
};

class SmallHost : public CalcHost {
public:
    bool ResolveVariable(const std::string& name, TZasobnik& stack) override {
        if (name == "A") {
            stack.PushReal(1.5);
        } else if (name == "S") {
            stack.PushStringVar("0");
        } else if (name == "F") {
            stack.PushBoolVar(true);
        } else if (name == "O") {
            stack.PushObject(object_.GetDispatch());
        } else if (name == "GONE") {
            // The object ends with this block, so the calculator is left with a dispatch taken
            // from an object already destroyed.
            TZNAO2 gone;
            stack.PushObject(gone.GetDispatch());
        } else {
            return false;
        }
        return true;
    }
    bool HasMacroHandler() const override { return true; }
    // Keeps at most eight bytes, so an expansion is never longer than its call.
    std::string ExpandMacro(const std::string& callText, const CalcPrepared*) override { return callText.substr(0, 8); }
    void RewriteString(std::string& text) override { text += "!"; }

private:
    TZNAO2 object_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SmallHost host;
    CountingRng rng;
    TCalc calc(host, rng);
    // The length is passed because the input has no terminator and may hold zero bytes.
    calc.Expression.assign(reinterpret_cast<const char*>(data), size);
    // Both passes share one calculator, host and counter. With RaiseError set only ECalcError may
    // escape, without it only ECalcAbort; a normal return is accepted in both, and anything else
    // aborts the process so that the fuzzer records the input.
    for (const bool raise : {true, false}) {
        calc.RaiseError = raise;
        try {
            calc.Evaluate();
        } catch (const ECalcError&) {
            if (!raise) {
                std::abort();
            }
        } catch (const ECalcAbort&) {
            if (raise) {
                std::abort();
            }
        } catch (...) {
            std::abort();
        }
    }
    return 0;
}
