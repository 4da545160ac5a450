#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zentaro {

// Ends a binary load. Nothing on the way catches it; whoever started the load shows what() through
// UiPrompt and drops the half-read model.
class LoadError : public std::runtime_error {
public:
    enum class Reason {
        UnknownItem,    // a tag or class token nobody recognised
        UnexpectedEnd,  // the data ends inside a value
        BadCount,       // a count that is negative or larger than the data left
        TextTooLong,    // a text count above the 10000 the format allows
    };

    LoadError(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}
    Reason GetReason() const { return reason_; }

private:
    Reason reason_;
};

// "In <className> SST occures an error on item no. <itemNo>"; the item number is unsigned.
[[noreturn]] void RaiseLoadError(const std::string& className, uint16_t itemNo);

}  // namespace zentaro
