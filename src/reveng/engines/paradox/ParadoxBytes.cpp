/*
 * Reads numbers and text from the bytes of a Paradox file; the reads check their range through
 * Require first, so a truncated file ends in EParadoxFormat.
 */
#include "reveng/engines/paradox/ParadoxBytes.h"

#include "model/common/Text.h"
#include "reveng/engines/paradox/ParadoxHeaders.h"

namespace zentaro::paradox {

void ParadoxBytes::Require(size_t at, size_t length) const {
    // Compares with the bytes left, because at + length could overflow. With 10 bytes, at 8 and
    // length 4 fails as 4 > 2.
    if (at > bytes_.size() || length > bytes_.size() - at) {
        throw EParadoxFormat(
            Format("the %s is cut short (%zu bytes needed at offset %zu of %zu)", part_, length, at, bytes_.size()));
    }
}

uint8_t ParadoxBytes::U8(size_t at) const {
    Require(at, 1);
    return static_cast<uint8_t>(bytes_[at]);
}

uint16_t ParadoxBytes::U16(size_t at) const {
    Require(at, 2);
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes_[at]) | static_cast<uint8_t>(bytes_[at + 1]) << 8);
}

uint32_t ParadoxBytes::U32(size_t at) const {
    return static_cast<uint32_t>(U16(at)) | static_cast<uint32_t>(U16(at + 2)) << 16;
}

std::string ParadoxBytes::FixedText(size_t at, size_t length) const {
    Require(at, length);
    const std::string_view area = bytes_.substr(at, length);
    // Without a NUL, find gives npos and the whole area is the text.
    return std::string(area.substr(0, area.find('\0')));
}

std::string ParadoxBytes::NextText(size_t& at) const {
    Require(at, 1);
    const size_t end = bytes_.find('\0', at);
    if (end == std::string_view::npos) {
        throw EParadoxFormat(Format("the %s ends inside a name at offset %zu", part_, at));
    }
    std::string text(bytes_.substr(at, end - at));
    // An empty name still moves `at` by one.
    at = end + 1;
    return text;
}

}  // namespace zentaro::paradox
