#pragma once

#include <string>

#include "model/common/Services.h"

namespace zentaro {

// The generator's log: the "Log" object of script macros. Its owner decides where the texts go.
class GeneratorLog {
public:
    virtual ~GeneratorLog() = default;
    virtual void Write(const std::string& text) {}
    virtual void WriteLine(const std::string& text) {}
    virtual void Clear() {}
    virtual void SaveToFile(const std::string& fileName) {}
};

// What the owner of a generator (the generation dialog, a one-shot generation, a test run)
// gives it: the user's answers, the log, the texts of SHOWMESSAGE, and a call at every macro
// that lets the window breathe so that Stop can be pressed.
class GeneratorHost {
public:
    virtual ~GeneratorHost() = default;
    virtual UiPrompt& Prompt() = 0;
    virtual GeneratorLog& Log() = 0;
    virtual void ShowMessage(const std::string& text) {}
    // Cheap: called once per macro call.
    virtual void Breathe() {}
};

}  // namespace zentaro
