#pragma once

#include <stdexcept>
#include <string>

namespace zentaro::reveng {

// A step of the wizard's script that failed: what() names where in the template it stopped, for
// the log; Reason() is the failure alone (a database's message), for the user's box.
class EStepError : public std::runtime_error {
public:
    EStepError(const std::string& reason, const std::string& where)
        : std::runtime_error(where.empty() ? reason : reason + " (" + where + ")"), reason_(reason) {}

    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

}  // namespace zentaro::reveng
