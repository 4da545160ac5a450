#pragma once

#include <functional>
#include <string>
#include <vector>

#include "generator/engine/GeneratorHost.h"
#include "support/ServiceFakes.h"

// The owner of a generator as the generator's tests see it: a scripted prompt, a log that keeps
// what was written, and counters.
namespace zentaro::testing {

class FakeGeneratorLog : public GeneratorLog {
public:
    void Write(const std::string& text) override { written += text; }
    void WriteLine(const std::string& text) override { written += text + "\n"; }
    std::string written;
};

class FakeGeneratorHost : public GeneratorHost {
public:
    UiPrompt& Prompt() override { return prompt; }
    GeneratorLog& Log() override { return log; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void Breathe() override {
        ++breaths;
        if (onBreathe) {
            onBreathe();
        }
    }

    FakeUiPrompt prompt;
    FakeGeneratorLog log;
    std::vector<std::string> messages;
    int breaths = 0;
    std::function<void()> onBreathe;
};

}  // namespace zentaro::testing
