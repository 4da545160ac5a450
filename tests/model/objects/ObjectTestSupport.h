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
#include "support/FakeModel.h"
#include "support/RecordIo.h"

// Calls by name as a script host makes them, and the stored-form round trips of one object.
namespace zentaro::testing {

inline Variant Str(std::string s) {
    return Variant::FromString(std::move(s));
}
inline Variant I4(int32_t v) {
    return Variant::FromI4(v);
}
inline Variant Bool(bool v) {
    return Variant::FromBool(v);
}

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

inline void ExpectError(const DispResult& r, const std::string& message, const std::string& source) {
    EXPECT_EQ(r.status, DispStatus::Exception);
    EXPECT_EQ(r.excepInfo.description, message);
    EXPECT_EQ(r.excepInfo.source, source);
}

// The registered member names a class adds after those of its base, in order (upper case).
inline std::vector<std::string> OwnMemberNames(const MemberTable& table, const MemberTable& base) {
    std::vector<std::string> names;
    for (int i = base.Count(); i < table.Count(); ++i) {
        names.push_back(table.At(i).name);
    }
    return names;
}

inline std::vector<uint8_t> RecordBytes(const TBase& o) {
    ByteWriter writer;
    o.SaveToStream(writer);
    return writer.Bytes();
}

inline StringList XmlLines(const TBase& o) {
    StringList lines;
    o.ToXmlLines(lines);
    return lines;
}

// Reads the element that `lines` hold into `o`.
inline void ReadXmlLines(TBase& o, const StringList& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    TXmlParser parser;
    parser.SetText(text);
    parser.Parse();
    o.ReadXmlFields(*parser.Root().Child(0));
}

// One record through the list's routing, as the model-file reader hands it over; the new item.
inline TBase* ReadRecord(TListCleared& list, const std::vector<uint8_t>& bytes) {
    ByteReader reader(bytes);
    ReadRecordInto(list, reader);
    EXPECT_TRUE(reader.AtEnd());
    return list.GetItem(list.Count() - 1);
}

}  // namespace zentaro::testing
