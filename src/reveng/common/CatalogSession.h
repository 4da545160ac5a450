#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zentaro {

// The state and log that a catalogue dialog shows: logged out, busy or logged in, and the lines
// written so far. Every change is reported through OnChanged.
class CatalogSession {
public:
    enum State : uint8_t { kLoggedOut = 0, kBusy = 1, kLoggedIn = 2 };

    State GetState() const { return state_; }
    const std::vector<std::string>& LogLines() const { return log_; }
    // Called after every change of the state, the table list or the log.
    std::function<void()> OnChanged;

    // Which controls take input in the current state.
    bool LoginEnabled() const { return state_ == kLoggedOut; }
    bool SessionEnabled() const { return state_ == kLoggedIn; }

protected:
    void Changed() const {
        if (OnChanged) {
            OnChanged();
        }
    }
    void SetState(State state) {
        if (state_ != state) {
            state_ = state;
            Changed();
        }
    }
    void AddLog(std::string line) {
        log_.push_back(std::move(line));
        Changed();
    }
    void ClearLog() { log_.clear(); }

private:
    State state_ = kLoggedOut;
    std::vector<std::string> log_;
};

}  // namespace zentaro
