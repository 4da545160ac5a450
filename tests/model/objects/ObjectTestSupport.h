#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/automation/TZNAO.h"
#include "model/base/TBase.h"
#include "model/lists/TListCleared.h"
#include "model/stream/ByteReader.h"
#include "model/stream/ByteWriter.h"
#include "model/xml/XmlParser.h"
#include "support/DispatchCalls.h"
#include "support/FakeModel.h"
#include "support/RecordIo.h"
#include "support/StoredForms.h"
#include "support/VariantValues.h"

// Calls by name as a script host makes them, and the stored-form round trips of one object.
namespace zentaro::testing {

inline DispResult Call(TZNAO& o, const std::string& name, uint16_t flags, const std::vector<Variant>& args = {}) {
    DispId id = kDispIdUnknown;
    const DispResult found = o.GetIDsOfNames({name}, id);
    if (!found.Succeeded()) {
        return found;
    }
    return o.Invoke(id, flags, args, true);
}
inline Variant Get(TZNAO& o, const std::string& name) {
    return Call(o, name, kDispatchPropertyGet).value;
}
inline DispResult Put(TZNAO& o, const std::string& name, Variant value) {
    return Call(o, name, kDispatchPropertyPut, {std::move(value)});
}
inline DispResult Method(TZNAO& o, const std::string& name, const std::vector<Variant>& args) {
    return Call(o, name, kDispatchMethod, args);
}

// The registered member names a class adds after those of its base, in order (upper case).
inline std::vector<std::string> OwnMemberNames(const MemberTable& table, const MemberTable& base) {
    std::vector<std::string> names;
    for (int i = base.Count(); i < table.Count(); ++i) {
        names.push_back(table.At(i).name);
    }
    return names;
}

// One record through the list's routing, as the model-file reader hands it over; the new item.
inline TBase* ReadRecord(TListCleared& list, const std::vector<uint8_t>& bytes) {
    ByteReader reader(bytes);
    ReadRecordInto(list, reader);
    EXPECT_TRUE(reader.AtEnd());
    return list.GetItem(list.Count() - 1);
}

}  // namespace zentaro::testing
