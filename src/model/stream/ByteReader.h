#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/common/Font.h"
#include "model/common/Guid.h"
#include "model/common/Point.h"
#include "model/common/Text.h"
#include "model/stream/LoadError.h"
#include "model/stream/StreamLimits.h"

namespace zentaro {

// Takes little-endian values off a byte span in the binary model layout. It trusts no count:
// a value cut off by the end of the data, a negative count, a count larger than the data left or
// a text count above 10000 throws LoadError; nothing is read past the end and nothing is
// allocated beyond what the data can hold.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    int32_t ReadInt32();
    // A count of items that take at least minItemBytes each; a count the data left cannot hold
    // is a load error.
    int32_t ReadCount(size_t minItemBytes = 1);
    uint16_t ReadInt16();
    uint8_t ReadByte();
    bool ReadBool();  // any non-zero byte is true
    double ReadDouble();
    double ReadDateTime() { return ReadDouble(); }
    // The bytes before the first zero among the N stored, or all N when none is zero.
    std::string ReadStr();
    void ReadStrings(StringList& lines);  // clears lines first
    void ReadFont(Font& font);
    void ReadFontNoCharset(Font& font);  // older form: the character set stays as it was
    Point ReadPoint();
    Guid ReadGuid();
    void ReadPointList(std::vector<Point>& points);  // appends

    size_t Position() const { return pos_; }
    size_t Size() const { return data_.size(); }
    size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }

    // Class named in this reader's own load errors ("In TEntita SST occures an error: ..."); the
    // record readers set it while they read. Without one the message starts with "SST".
    void SetContext(std::string className) { context_ = std::move(className); }
    const std::string& Context() const { return context_; }

private:
    const uint8_t* Take(size_t count);
    [[noreturn]] void Fail(LoadError::Reason reason, const std::string& detail) const;

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    std::string context_;
};

}  // namespace zentaro
