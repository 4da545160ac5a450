#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "model/automation/DispTypes.h"
#include "model/common/Text.h"

namespace zentaro {

// The error a script or automation client sees. The dispatcher fills Source with the upper-case
// name of the member that raised it. Build the message with Format() for the fixed patterns.
class ZNAO_Exception : public std::runtime_error {
public:
    explicit ZNAO_Exception(const std::string& message) : std::runtime_error(message) {}

    int32_t SCode() const { return scode_; }
    const std::string& Source() const { return source_; }
    void SetSource(std::string source) { source_ = std::move(source); }
    // A script error that the engine which raised it has already shown.
    bool Reported() const { return reported_; }
    void SetReported(bool reported) { reported_ = reported; }

private:
    int32_t scode_ = kDispEException;
    std::string source_;
    bool reported_ = false;
};

// The error of an indexed script member: "Index %d out of range %d..%d" for a 0-based index into
// `count` items.
inline ZNAO_Exception IndexOutOfRangeError(int32_t index, int32_t count) {
    return ZNAO_Exception(Format("Index %d out of range %d..%d", index, 0, count - 1));
}

// The error of a member taking a file name whose text lost characters on its way in.
inline ZNAO_Exception LostCharactersError(const std::string& fileName) {
    return ZNAO_Exception(Format("The file name %s holds characters that cannot be kept.", fileName.c_str()));
}

// Raises IndexOutOfRangeError unless 0 <= index < count.
void CheckIndex(int32_t index, int32_t count);

class Variant;

// What a value given to a member is, for messages: "an integer", "a text", "nothing" ...
const char* KindOfValue(const Variant& value);
// What a declared argument code asks for, in the same words.
const char* KindOfCode(uint16_t code);

// The error of a text that lost characters on its way in (the model keeps Windows-1250 text) and
// is to be kept in the model; `what` names it ("The value given to Name"). A long text is shown
// shortened.
ZNAO_Exception LostModelTextError(const std::string& what, const std::string& text);

}  // namespace zentaro
