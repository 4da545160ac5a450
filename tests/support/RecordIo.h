#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/base/TBase.h"
#include "model/lists/TListCleared.h"
#include "model/stream/ByteReader.h"

// Drives record reading the way the model-file reader does.
namespace zentaro::testing {

// Bytes from hex pairs separated by blanks ("96 00 58 02").
inline std::vector<uint8_t> HexBytes(std::string_view hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ' || hex[i] == '\n') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// The tags after the class token up to and including 501, into the object.
inline void ReadRecordTags(TBase& object, ByteReader& reader) {
    for (uint16_t tag = reader.ReadInt16(); tag != kTagEnd; tag = reader.ReadInt16()) {
        object.ReadTag(reader, tag);
    }
}

// One whole record (class token first) through the list's routing.
inline void ReadRecordInto(TListCleared& list, ByteReader& reader) {
    reader.ReadInt16();  // the class token; the file reader picks the list by it
    list.BeginRead();
    uint16_t tag = 0;
    do {
        tag = reader.ReadInt16();
        list.ReadTag(reader, tag);
    } while (tag != kTagEnd);
}

}  // namespace zentaro::testing
