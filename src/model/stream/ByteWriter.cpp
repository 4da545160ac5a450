/*
 * Builds the binary layout that ByteReader takes apart, in a buffer whose size runs ahead of the
 * bytes written. Writes claim space through Room, which calls Grow when it is short; the surplus
 * is cut off when the bytes are handed out. Texts with zero bytes or of 10000 characters and more
 * take the slower path through WriteOddStr.
 */
#include "model/stream/ByteWriter.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "model/common/HugePages.h"

namespace zentaro {

void ByteWriter::WriteDouble(double value) {
    PutLittleEndian(std::bit_cast<uint64_t>(value));
}

void ByteWriter::Reserve(size_t bytes) {
    bytes_.reserve(bytes);
    AdviseHugePages(bytes_.data(), bytes_.capacity());
}

void ByteWriter::Grow(size_t count) {
    // Within the reserved room in steps, so that little is cleared ahead of the writes.
    constexpr size_t kStep = 65536;
    const size_t wanted = used_ + count;
    if (wanted <= bytes_.capacity()) {
        // With 200000 bytes reserved and nothing written, a 5-byte write sizes the buffer to
        // 65536, not to the full reserve.
        bytes_.resize(std::max(wanted, std::min(bytes_.capacity(), used_ + kStep)));
    } else {
        // Doubling keeps the number of copies small when the reserve was missing or too low.
        bytes_.resize(std::max(wanted, 2 * bytes_.size()));
    }
}

void ByteWriter::WriteOddStr(std::string_view text) {
    std::string kept;
    text = WithoutZeroBytes(text, kept);
    // The length is tested after the zero bytes are gone, so a text of 10001 characters with two
    // of them is stored as a short one of 9999.
    if (text.size() >= static_cast<size_t>(kMaxStreamText)) {
        WriteLongStr(text);
    } else {
        WriteShortStr(text);
    }
}

// Needs at least 10000 characters, since it copies that many without looking at the length.
void ByteWriter::WriteLongStr(std::string_view text) {
    WriteInt32(kMaxStreamText);
    WriteBytes(text.data(), kMaxStreamText);
    // Exactly 10000 characters still read back whole, without the zero byte.
    if (text.size() > static_cast<size_t>(kMaxStreamText)) {
        ++cutTexts_;
        if (onTextCut_) {
            onTextCut_(text);
        }
    }
}

void ByteWriter::WriteStrings(const StringList& lines) {
    WriteInt32(static_cast<int32_t>(lines.size()));
    for (const auto& line : lines) {
        WriteStr(line);
    }
}

void ByteWriter::WriteFont(const Font& font) {
    WriteStr(font.name);
    WriteInt32(font.size);
    WriteByte(font.style & 0x0F);
    WriteByte(font.charset);
}

void ByteWriter::WritePoint(Point p) {
    WriteInt32(p.x);
    WriteInt32(p.y);
}

void ByteWriter::WriteGuid(const Guid& g) {
    PutLittleEndian(g.data1);
    PutLittleEndian(g.data2);
    PutLittleEndian(g.data3);
    WriteBytes(g.data4.data(), g.data4.size());
}

void ByteWriter::WritePointList(const std::vector<Point>& points) {
    WriteInt32(static_cast<int32_t>(points.size()));
    for (const Point& p : points) {
        WritePoint(p);
    }
}

void ByteWriter::WriteBytes(const void* data, size_t count) {
    // An empty source may have a null pointer, which memcpy must not be given even for zero bytes.
    if (count > 0) {
        std::memcpy(Room(count), data, count);
    }
}

}  // namespace zentaro
