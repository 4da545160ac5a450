#pragma once

#include <cstdint>

#include "model/base/FieldTable.h"

namespace zentaro {

// A byte field whose binary tag carries a 32-bit integer. Reading keeps the low byte, so a file
// that stored 259 reads as 3.
template <class T>
void BinaryByteAsInt32(FieldTableBuilder<T>& t, uint16_t tag, uint8_t T::*member) {
    t.BinaryCustom(
        tag, [member](const T& o, ByteWriter& w) { w.WriteInt32(o.*member); },
        [member](T& o, ByteReader& r) { o.*member = static_cast<uint8_t>(r.ReadInt32()); });
}

}  // namespace zentaro
