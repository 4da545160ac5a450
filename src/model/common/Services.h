#pragma once

#include <cstdint>
#include <string>

// Interfaces through which plain code reaches the user, time and randomness. The UI layer
// implements them with Qt; tests use fakes.
namespace zentaro {

enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptButtons { Ok, Cancel, YesNo, YesNoCancel, YesNoCancelAll, OkCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No, All };

class UiPrompt {
public:
    virtual ~UiPrompt() = default;
    virtual PromptAnswer Ask(const std::string& text, PromptIcon icon, PromptButtons buttons) = 0;
    // The same box with a Help button for the help page `helpContext`; without help pages, the
    // plain box.
    virtual PromptAnswer AskWithHelp(const std::string& text, PromptIcon icon, PromptButtons buttons,
                                     int32_t helpContext) {
        return Ask(text, icon, buttons);
    }
    // False where nobody can answer (an automation client's call): questions get their safe answer,
    // which is then no one's choice.
    virtual bool CanAnswer() const { return true; }
    // Modal error box with one OK button.
    void ShowError(const std::string& text) { Ask(text, PromptIcon::Error, PromptButtons::Ok); }
};

// The program's standard error box (error icon, one OK button).
inline void ShowErrorMessage(UiPrompt& prompt, const std::string& message) {
    prompt.ShowError(message);
}

class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time as an OLE date (days since 1899-12-30, time of day as fraction).
    virtual double Now() const = 0;
};

class Rng {
public:
    virtual ~Rng() = default;
    // Uniform integer in [0, range).
    virtual int32_t Next(int32_t range) = 0;
};

// The platform's short date form for display (DateToDayText and the like).
class DateFormatter {
public:
    virtual ~DateFormatter() = default;
    virtual std::string ShortDate(double oleDate) const = 0;
    virtual std::string LongTime(double oleDate) const = 0;
};

class KeyState {
public:
    virtual ~KeyState() = default;
    virtual bool IsShiftDown() const = 0;
    virtual bool IsCtrlDown() const = 0;
};

}  // namespace zentaro
