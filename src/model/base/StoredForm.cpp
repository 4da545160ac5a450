/*
 * Runs the object's own SaveToStream into memory and returns the bytes, zeros included, as a
 * string.
 */
#include "model/base/StoredForm.h"

#include "model/stream/ByteWriter.h"

namespace zentaro {

std::string StoredForm(const TBase& object) {
    ByteWriter writer;
    object.SaveToStream(writer);
    const std::vector<uint8_t> bytes = writer.TakeBytes();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace zentaro
