#include "model/stream/ByteWriter.h"

#include <bit>

namespace zentaro {

namespace {

template <typename T>
void PutLittleEndian(std::vector<uint8_t>& bytes, T value) {
    uint8_t little[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) {
        little[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    bytes.insert(bytes.end(), little, little + sizeof(T));
}

}  // namespace

void ByteWriter::WriteInt32(int32_t value) {
    PutLittleEndian(bytes_, static_cast<uint32_t>(value));
}

void ByteWriter::WriteInt16(uint16_t value) {
    PutLittleEndian(bytes_, value);
}

void ByteWriter::WriteByte(uint8_t value) {
    bytes_.push_back(value);
}

void ByteWriter::WriteBool(bool value) {
    bytes_.push_back(value ? 1 : 0);
}

void ByteWriter::WriteDouble(double value) {
    PutLittleEndian(bytes_, std::bit_cast<uint64_t>(value));
}

void ByteWriter::Reserve(size_t bytes) {
    bytes_.reserve(bytes);
}

void ByteWriter::WriteStr(std::string_view text) {
    if (text.size() >= static_cast<size_t>(kMaxStreamText)) {
        WriteInt32(kMaxStreamText);
        WriteBytes(text.data(), kMaxStreamText);
        // Exactly 10000 characters still read back whole, without the zero byte.
        if (text.size() > static_cast<size_t>(kMaxStreamText)) {
            ++cutTexts_;
            if (onTextCut_) {
                onTextCut_(text);
            }
        }
        return;
    }
    WriteInt32(static_cast<int32_t>(text.size()) + 1);
    WriteBytes(text.data(), text.size());
    WriteByte(0);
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
    PutLittleEndian(bytes_, g.data1);
    PutLittleEndian(bytes_, g.data2);
    PutLittleEndian(bytes_, g.data3);
    WriteBytes(g.data4.data(), g.data4.size());
}

void ByteWriter::WritePointList(const std::vector<Point>& points) {
    WriteInt32(static_cast<int32_t>(points.size()));
    for (const Point& p : points) {
        WritePoint(p);
    }
}

void ByteWriter::WriteBytes(const void* data, size_t count) {
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), begin, begin + count);
}

}  // namespace zentaro
