/*
 * Reads typed values from front to back, either from a span that holds all the data or through a
 * window refilled from a ByteSource. Values are taken at pos_ inside the window, and base_ + pos_
 * gives the place in the whole data. When the window runs short, TakeAfterRefill slides it on,
 * which ends the life of pointers and views into it. Counts are checked against the bytes left
 * before memory is set aside, and failures leave through Fail with the position and the current
 * class.
 */
#include "model/stream/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace zentaro {

ByteReader::ByteReader(ByteSource& source, size_t size, size_t windowBytes)
    : size_(size), source_(&source), window_(std::max<size_t>(windowBytes, size_t{64} << 10)) {}

const uint8_t* ByteReader::TakeAfterRefill(size_t count) {
    if (count > Remaining()) {
        FailAtEnd();
    }
    // Only a source reaches here with bytes left, and no single read outgrows the window.
    const size_t kept = data_.size() - pos_;
    // The unread tail moves to the front; memmove is needed because the two ranges can overlap.
    std::memmove(window_.data(), window_.data() + pos_, kept);
    // base_ grows by what pos_ loses, so Position() stays the same across the refill.
    base_ += pos_;
    pos_ = 0;
    // With a window of 65536, data of 100000 and pos_ at 65530, 6 bytes are kept, 34470 remain
    // from base_ on, and 34464 are asked for.
    const size_t wanted = std::min(window_.size(), size_ - base_) - kept;
    size_t got = 0;
    while (got < wanted) {
        const size_t read = source_->Read(window_.data() + kept + got, wanted - got);
        if (read == 0) {
            break;
        }
        got += read;
    }
    data_ = std::span<const uint8_t>(window_.data(), kept + got);
    if (got < wanted) {
        size_ = base_ + data_.size();  // the source ended early: that is the end of the data
    }
    // The first check relied on the announced size; a source that ended early may have made it
    // smaller.
    if (count > data_.size()) {
        FailAtEnd();
    }
    pos_ = count;
    return window_.data();
}

void ByteReader::Fail(LoadError::Reason reason, const std::string& detail) const {
    const std::string prefix =
        context_ == nullptr || *context_ == 0 ? std::string("SST") : "In " + std::string(context_) + " SST";
    throw LoadError(reason, Format("%s occures an error: %s at byte %zu", prefix.c_str(), detail.c_str(), Position()));
}

void ByteReader::FailAtEnd() const {
    Fail(LoadError::Reason::UnexpectedEnd, "unexpected end of data");
}

int32_t ByteReader::ReadCount(size_t minItemBytes) {
    const int32_t count = ReadInt32();
    // The product is formed in 64 bits so that a huge count cannot wrap round to a small one. For
    // points of 8 bytes, a count of 1000 needs 8000 bytes left.
    if (count < 0 || static_cast<uint64_t>(count) * std::max<size_t>(minItemBytes, 1) > Remaining()) {
        // Stepping back is possible even after a refill, as the four bytes just taken are still in
        // the window.
        pos_ -= 4;  // report the count's own position
        Fail(LoadError::Reason::BadCount, Format("invalid count %d", count));
    }
    return count;
}

// TakeText has moved nothing when it comes here, so the count is read again from its start. Each
// failure steps back over the count, so the error names where the text begins.
const char* ByteReader::TakeTextChecked(size_t& length) {
    const int32_t count = ReadInt32();
    if (count > kMaxStreamText) {
        pos_ -= 4;
        Fail(LoadError::Reason::TextTooLong, Format("text length %d above %d", count, kMaxStreamText));
    }
    if (count < 0) {
        pos_ -= 4;
        Fail(LoadError::Reason::BadCount, Format("invalid text length %d", count));
    }
    if (static_cast<size_t>(count) > Remaining()) {
        pos_ -= 4;
        Fail(LoadError::Reason::UnexpectedEnd, Format("unexpected end of data (text length %d)", count));
    }
    length = static_cast<size_t>(count);
    return reinterpret_cast<const char*>(Take(length));
}

// For the stored bytes a, b, 0, c, 0 the last zero is dropped as the normal end, then the inner
// one is removed and counted: the text is abc with one byte left out.
void ByteReader::LeaveOutZeroBytes(std::string& text) {
    // A text shorter than the longest is stored with a zero byte after it, which ends it.
    if (!text.empty() && text.back() == '\0') {
        text.pop_back();
    }
    if (std::memchr(text.data(), 0, text.size()) == nullptr) {
        return;
    }
    const size_t before = text.size();
    std::erase(text, '\0');
    CountLeftOut(before - text.size());
}

void ByteReader::CountLeftOut(size_t zeroBytes) {
    zeroBytes_.Add(context_ == nullptr || *context_ == 0 ? "the file" : context_, zeroBytes);
}

std::string_view ByteReader::ReadStrView() {
    size_t length = 0;
    const char* start = TakeText(length);
    std::string_view text(start, length);
    // As LeaveOutZeroBytes: the zero byte that ends a shorter text, then any others.
    if (!text.empty() && text.back() == '\0') {
        text.remove_suffix(1);
    }
    if (std::memchr(text.data(), 0, text.size()) == nullptr) {
        return text;
    }
    // The data itself stays unchanged; the shortened copy lives in the reader and is overwritten
    // by the next such text.
    withoutZeroBytes_.assign(text);
    std::erase(withoutZeroBytes_, '\0');
    CountLeftOut(text.size() - withoutZeroBytes_.size());
    return withoutZeroBytes_;
}

std::string ByteReader::ReadStr() {
    size_t length = 0;
    const char* p = TakeText(length);
    std::string text(p, length);
    LeaveOutZeroBytes(text);
    return text;
}

void ByteReader::ReadStr(std::string& text) {
    size_t length = 0;
    const char* p = TakeText(length);
    if (length > text.capacity()) {
        // assign would grow the room to twice the old one, and names of 16 to 30 letters fill
        // model lists by the hundred thousand.
        text = std::string(p, length);
    } else {
        text.assign(p, length);
    }
    LeaveOutZeroBytes(text);
}

void ByteReader::ReadStrings(StringList& lines) {
    lines.clear();
    const int32_t count = ReadCount(4);  // every line holds at least its count
    lines.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        lines.push_back(ReadStr());
    }
}

void ByteReader::ReadFont(Font& font) {
    ReadFontNoCharset(font);
    font.charset = ReadByte();
}

void ByteReader::ReadFontNoCharset(Font& font) {
    font.name = ReadStr();
    font.size = ReadInt32();
    // Just the low four bits are kept, matching what WriteFont stores.
    font.style = ReadByte() & 0x0F;
}

Point ByteReader::ReadPoint() {
    Point p;
    p.x = ReadInt32();
    p.y = ReadInt32();
    return p;
}

Guid ByteReader::ReadGuid() {
    // The 16 bytes are one 4-byte and two 2-byte little-endian numbers, then eight bytes in stored
    // order.
    const uint8_t* p = Take(16);
    Guid g;
    g.data1 = GetLittleEndian<uint32_t>(p);
    g.data2 = GetLittleEndian<uint16_t>(p + 4);
    g.data3 = GetLittleEndian<uint16_t>(p + 6);
    std::copy(p + 8, p + 16, g.data4.begin());
    return g;
}

void ByteReader::ReadPointList(std::vector<Point>& points) {
    // A point is two 4-byte numbers, hence 8 bytes an item.
    const int32_t count = ReadCount(8);
    points.reserve(points.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        points.push_back(ReadPoint());
    }
}

}  // namespace zentaro
