#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/Font.h"
#include "model/common/Guid.h"
#include "model/common/Point.h"
#include "model/common/Text.h"
#include "model/stream/StreamLimits.h"

namespace zentaro {

// Appends little-endian values to a byte buffer in the binary model layout.
class ByteWriter {
public:
    // Called with the whole text each time WriteStr stores only its first 10000 characters.
    using TextCutHandler = std::function<void(std::string_view text)>;

    void WriteInt32(int32_t value);
    void WriteInt16(uint16_t value);
    void WriteByte(uint8_t value);
    void WriteBool(bool value);
    void WriteDouble(double value);
    void WriteDateTime(double value) { WriteDouble(value); }
    // Count N = min(length + 1, 10000), then N bytes: the text and a zero byte, or for 10000
    // characters and more the first 10000 characters without one.
    void WriteStr(std::string_view text);
    void WriteStrings(const StringList& lines);
    void WriteFont(const Font& font);
    void WritePoint(Point p);
    void WriteGuid(const Guid& g);
    void WritePointList(const std::vector<Point>& points);
    void WriteBytes(const void* data, size_t count);
    // Room for the bytes still to come, so a large file is not copied as the buffer grows.
    void Reserve(size_t bytes);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }
    size_t Size() const { return bytes_.size(); }

    // Texts cut so far, so a save can tell the user which fields lost characters.
    int CutTextCount() const { return cutTexts_; }
    void SetTextCutHandler(TextCutHandler handler) { onTextCut_ = std::move(handler); }

private:
    std::vector<uint8_t> bytes_;
    int cutTexts_ = 0;
    TextCutHandler onTextCut_;
};

}  // namespace zentaro
