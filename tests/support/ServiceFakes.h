#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/common/Services.h"

// Scripted stand-ins for the injected services, shared by the plain libraries' tests.
namespace zentaro::testing {

class FakeUiPrompt : public UiPrompt {
public:
    struct Shown {
        std::string text;
        PromptIcon icon;
        PromptButtons buttons;
        int32_t helpContext = 0;  // 0: a box without help
    };

    PromptAnswer AskWithHelp(const std::string& text, PromptIcon icon, PromptButtons buttons,
                             int32_t helpContext) override {
        const PromptAnswer answer = Ask(text, icon, buttons);
        shown.back().helpContext = helpContext;
        return answer;
    }

    PromptAnswer Ask(const std::string& text, PromptIcon icon, PromptButtons buttons) override {
        shown.push_back({text, icon, buttons});
        if (answers.empty()) {
            return PromptAnswer::Ok;
        }
        const PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Shown> shown;
    std::deque<PromptAnswer> answers;  // given in order; Ok once they run out
};

class FakeClock : public Clock {
public:
    explicit FakeClock(double now = 0) : now(now) {}
    double Now() const override { return now; }
    double now;
};

// Hands out the queued values (each reduced into range), then zeros.
class FakeRng : public Rng {
public:
    int32_t Next(int32_t range) override {
        requests.push_back(range);
        if (values.empty()) {
            return 0;
        }
        const int32_t v = values.front();
        values.pop_front();
        return range > 0 ? v % range : 0;
    }
    std::deque<int32_t> values;
    std::vector<int32_t> requests;
};

class FakeKeyState : public KeyState {
public:
    bool IsShiftDown() const override { return shift; }
    bool IsCtrlDown() const override { return ctrl; }
    bool shift = false;
    bool ctrl = false;
};

}  // namespace zentaro::testing
