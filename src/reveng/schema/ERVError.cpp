/*
 * Puts an error's number and text together as the exception's message and, once the base holds it,
 * writes that same message to the schema's log.
 */
#include "reveng/schema/ERVError.h"

#include <string>

#include "model/common/Text.h"
#include "reveng/schema/TSchema.h"

namespace zentaro {

namespace {

std::string Message(int32_t number, std::string_view text) {
    return Format("Error number %d", number) + "\r\n" + std::string(text);
}

}  // namespace

ERVError::ERVError(int32_t number, TSchema& schema, std::string_view text)
    : std::runtime_error(Message(number, text)), number_(number) {
    schema.Log(what());
}

}  // namespace zentaro
