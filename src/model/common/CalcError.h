#pragma once

#include <exception>
#include <string>
#include <utility>

namespace zentaro {

// Failure of the template expression compiler and the macro interpreter. The message grows as the
// error passes out of nested templates, so it is kept here rather than in std::runtime_error.
class ECalcError : public std::exception {
public:
    explicit ECalcError(std::string message) : message_(std::move(message)) {}

    // Message: the template-kind name of `kind`, ".", then the formatted text.
    static ECalcError CreateFmt(int kind, const char* pattern, ...) __attribute__((format(printf, 2, 3)));

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }
    void AppendToMessage(const std::string& text) { message_ += text; }

private:
    std::string message_;
};

}  // namespace zentaro
