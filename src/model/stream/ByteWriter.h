#pragma once

#include <cstdint>
#include <cstring>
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

    // The small writes are inline: a model file is millions of them.
    void WriteInt32(int32_t value) { PutLittleEndian(static_cast<uint32_t>(value)); }
    void WriteInt16(uint16_t value) { PutLittleEndian(value); }
    void WriteByte(uint8_t value) { *Room(1) = value; }
    void WriteBool(bool value) { *Room(1) = value ? 1 : 0; }
    void WriteDouble(double value);
    void WriteDateTime(double value) { WriteDouble(value); }
    // Count N = min(length + 1, 10000), then N bytes: the text and a zero byte, or for 10000
    // characters and more the first 10000 characters without one. Zero bytes inside the text are
    // left out, as the XML form leaves them out: a reader ends the text at the first.
    void WriteStr(std::string_view text) {
        if (text.size() >= static_cast<size_t>(kMaxStreamText) ||
            (!text.empty() && std::memchr(text.data(), 0, text.size()) != nullptr)) {
            WriteOddStr(text);
            return;
        }
        WriteShortStr(text);
    }
    void WriteStrings(const StringList& lines);
    void WriteFont(const Font& font);
    void WritePoint(Point p);
    void WriteGuid(const Guid& g);
    void WritePointList(const std::vector<Point>& points);
    void WriteBytes(const void* data, size_t count);
    // Room for the bytes still to come, so a large file is not copied as the buffer grows.
    void Reserve(size_t bytes);

    const std::vector<uint8_t>& Bytes() const {
        bytes_.resize(used_);
        return bytes_;
    }
    std::vector<uint8_t> TakeBytes() {
        bytes_.resize(used_);
        used_ = 0;
        return std::move(bytes_);
    }
    size_t Size() const { return used_; }

    // Texts cut so far, so a save can tell the user which fields lost characters.
    int CutTextCount() const { return cutTexts_; }
    void SetTextCutHandler(TextCutHandler handler) { onTextCut_ = std::move(handler); }

private:
    // Room for count bytes after those written; the buffer's size runs ahead of used_.
    uint8_t* Room(size_t count) {
        if (bytes_.size() - used_ < count) {
            Grow(count);
        }
        uint8_t* at = bytes_.data() + used_;
        used_ += count;
        return at;
    }
    void Grow(size_t count);
    void WriteShortStr(std::string_view text) {
        uint8_t* to = Room(4 + text.size() + 1);
        PutLittleEndian(to, static_cast<uint32_t>(text.size() + 1));
        if (!text.empty()) {
            std::memcpy(to + 4, text.data(), text.size());
        }
        to[4 + text.size()] = 0;
    }
    // A text of 10000 characters or more, or one holding a zero byte.
    void WriteOddStr(std::string_view text);
    void WriteLongStr(std::string_view text);
    template <typename T>
    static void PutLittleEndian(uint8_t* to, T value) {
        for (size_t i = 0; i < sizeof(T); ++i) {
            to[i] = static_cast<uint8_t>(value >> (8 * i));
        }
    }
    template <typename T>
    void PutLittleEndian(T value) {
        PutLittleEndian(Room(sizeof(T)), value);
    }

    mutable std::vector<uint8_t> bytes_;
    size_t used_ = 0;
    int cutTexts_ = 0;
    TextCutHandler onTextCut_;
};

}  // namespace zentaro
