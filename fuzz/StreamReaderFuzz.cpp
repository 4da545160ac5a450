// Drives the binary stream's text, list and font readers with arbitrary bytes: every input must end
// in values or a LoadError, never in a read past the end or an allocation from a wild count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/stream/ByteReader.h"
#include "model/stream/ByteWriter.h"

using namespace zentaro;

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// A text read back must write and read again unchanged.
void CheckTextRoundTrip(const std::string& text) {
    ByteWriter writer;
    writer.WriteStr(text);
    Check(ByteReader(writer.Bytes()).ReadStr() == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader reader(std::span<const uint8_t>(data, size));
    try {
        // The first byte of each step chooses the reader.
        while (!reader.AtEnd()) {
            switch (reader.ReadByte() % 6) {
                case 0:
                    CheckTextRoundTrip(reader.ReadStr());
                    break;
                case 1: {
                    StringList lines{"stale"};
                    reader.ReadStrings(lines);
                    for (const auto& line : lines) {
                        CheckTextRoundTrip(line);
                    }
                    break;
                }
                case 2: {
                    std::vector<Point> points{{1, 1}};
                    reader.ReadPointList(points);
                    break;
                }
                case 3: {
                    Font font;
                    reader.ReadFont(font);
                    break;
                }
                case 4: {
                    Font font;
                    reader.ReadFontNoCharset(font);
                    break;
                }
                default:
                    reader.ReadInt16();
                    reader.ReadGuid();
                    reader.ReadDouble();
                    break;
            }
            Check(reader.Position() <= reader.Size());
        }
    } catch (const LoadError&) {
        Check(reader.Position() <= reader.Size());
    }
    return 0;
}
