#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/Font.h"
#include "model/common/Guid.h"
#include "model/common/Point.h"
#include "model/common/Text.h"
#include "model/stream/LoadError.h"
#include "model/stream/StreamLimits.h"
#include "model/xml/XmlZeroBytes.h"

namespace zentaro {

// Where a ByteReader reading in parts takes its bytes from, front to back.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills into with up to count bytes; fewer only at the end; throws when it cannot read.
    virtual size_t Read(uint8_t* into, size_t count) = 0;
};

// Takes little-endian values off a byte span in the binary model layout. It trusts no count:
// a value cut off by the end of the data, a negative count, a count larger than the data left or
// a text count above 10000 throws LoadError; nothing is read past the end and nothing is
// allocated beyond what the data can hold.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data), size_(data.size()) {}
    // The size bytes of the source read in parts through a window of windowBytes (at least
    // 64 KB): a large file is never held whole. A source that ends early is the data's end.
    ByteReader(ByteSource& source, size_t size, size_t windowBytes = size_t{1} << 20);

    // The small reads are inline: a model file is millions of them.
    int32_t ReadInt32() { return static_cast<int32_t>(Get<uint32_t>()); }
    // A count of items that take at least minItemBytes each; a count the data left cannot hold
    // is a load error.
    int32_t ReadCount(size_t minItemBytes = 1);
    uint16_t ReadInt16() { return Get<uint16_t>(); }
    uint8_t ReadByte() { return *Take(1); }
    bool ReadBool() { return *Take(1) != 0; }  // any non-zero byte is true
    double ReadDouble() { return std::bit_cast<double>(Get<uint64_t>()); }
    double ReadDateTime() { return ReadDouble(); }
    // The N bytes stored up to the zero byte that ends a text shorter than the longest, without
    // the zero bytes earlier writers kept inside a text read from elsewhere; those left out are
    // counted by the class being read (ZeroBytesLeftOut).
    std::string ReadStr();
    // The same text put into an existing string, which keeps its room.
    void ReadStr(std::string& text);
    // The same text where it stands in the data (in the reader's own room when zero bytes were
    // left out), valid until the next read.
    std::string_view ReadStrView();
    void ReadStrings(StringList& lines);  // clears lines first
    void ReadFont(Font& font);
    void ReadFontNoCharset(Font& font);  // older form: the character set stays as it was
    Point ReadPoint();
    Guid ReadGuid();
    void ReadPointList(std::vector<Point>& points);  // appends

    size_t Position() const { return base_ + pos_; }
    size_t Size() const { return size_; }
    size_t Remaining() const { return size_ - base_ - pos_; }
    bool AtEnd() const { return Remaining() == 0; }
    // The zero bytes left out of the texts read, by the class named as context ("the file" before one).
    const XmlZeroBytes& ZeroBytesLeftOut() const { return zeroBytes_; }

    // Class named in this reader's own load errors ("In TEntita SST occures an error: ..."); the
    // record readers set it while they read. Without one the message starts with "SST". The
    // name is a class's static name, kept by pointer, so a reader can tell the current one by
    // comparing pointers.
    void SetContext(const char* className) { context_ = className; }
    const char* Context() const { return context_; }

private:
    const uint8_t* Take(size_t count) {
        if (count > data_.size() - pos_) {
            return TakeAfterRefill(count);
        }
        const uint8_t* p = data_.data() + pos_;
        pos_ += count;
        return p;
    }
    template <typename T>
    static T GetLittleEndian(const uint8_t* p) {
        if constexpr (std::endian::native == std::endian::little) {
            T value;
            std::memcpy(&value, p, sizeof(T));  // one load instead of a byte loop
            return value;
        } else {
            T value = 0;
            for (size_t i = 0; i < sizeof(T); ++i) {
                value = static_cast<T>(value | static_cast<T>(T{p[i]} << (8 * i)));
            }
            return value;
        }
    }
    template <typename T>
    T Get() {
        return GetLittleEndian<T>(Take(sizeof(T)));
    }
    // The text's count checked; the text's first byte.
    const char* TakeText(size_t& length) {
        // A count within the limits and a text within the window are taken here; anything else
        // (a refill, an error) goes the checked way.
        if (data_.size() - pos_ >= 4) {
            const auto count = static_cast<int32_t>(GetLittleEndian<uint32_t>(data_.data() + pos_));
            if (count >= 0 && count <= kMaxStreamText && static_cast<size_t>(count) <= data_.size() - pos_ - 4) {
                const uint8_t* p = data_.data() + pos_ + 4;
                pos_ += 4 + static_cast<size_t>(count);
                length = static_cast<size_t>(count);
                return reinterpret_cast<const char*>(p);
            }
        }
        return TakeTextChecked(length);
    }
    const char* TakeTextChecked(size_t& length);
    void LeaveOutZeroBytes(std::string& text);
    void CountLeftOut(size_t zeroBytes);
    // The window moved on past what was taken, then the bytes; the end of the data fails.
    const uint8_t* TakeAfterRefill(size_t count);
    [[noreturn]] void FailAtEnd() const;
    [[noreturn]] void Fail(LoadError::Reason reason, const std::string& detail) const;

    std::span<const uint8_t> data_;  // the window: all of the data unless read in parts
    size_t pos_ = 0;                 // in the window
    size_t base_ = 0;                // of the window's first byte in the data
    size_t size_ = 0;
    ByteSource* source_ = nullptr;
    std::vector<uint8_t> window_;
    const char* context_ = nullptr;
    XmlZeroBytes zeroBytes_;
    std::string withoutZeroBytes_;  // ReadStrView's text when it held zero bytes
};

}  // namespace zentaro
