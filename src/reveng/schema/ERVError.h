#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace zentaro {

class TSchema;

// An error of the conversion of a schema into a model. Its message is "Error number %d", CR LF
// and the text; the message goes to the schema's log once, when the error is created, whether or
// not it is caught later (copies do not log again).
class ERVError : public std::runtime_error {
public:
    ERVError(int32_t number, TSchema& schema, std::string_view text);
    int32_t Number() const { return number_; }

private:
    int32_t number_;
};

// The conversion cannot go on; the new model is discarded.
class ERVFatalError : public ERVError {
public:
    using ERVError::ERVError;
};

// A recoverable problem; what follows depends on where it arises.
class ERVNoFatalError : public ERVError {
public:
    using ERVError::ERVError;
};

}  // namespace zentaro
