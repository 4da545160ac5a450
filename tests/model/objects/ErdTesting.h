#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/base/TBase.h"
#include "model/stream/ByteReader.h"
#include "model/stream/ByteWriter.h"
#include "model/xml/XmlParser.h"
#include "support/FakeModel.h"
#include "support/RecordIo.h"

// Calls and stored-form round trips shared by the tests of the ERD model classes.
namespace zentaro::testing::erd {

inline Variant Str(std::string s) {
    return Variant::FromString(std::move(s));
}
inline Variant I4(int32_t v) {
    return Variant::FromI4(v);
}
inline Variant Bool(bool v) {
    return Variant::FromBool(v);
}

// Looks the name up and invokes it, as a script host does.
inline DispResult Call(TBase& o, const std::string& name, uint16_t flags, const std::vector<Variant>& args = {}) {
    DispId id = kDispIdUnknown;
    const DispResult found = o.GetIDsOfNames({name}, id);
    if (!found.Succeeded()) {
        return found;
    }
    return o.Invoke(id, flags, args, true);
}
inline DispResult Get(TBase& o, const std::string& name) {
    return Call(o, name, kDispatchPropertyGet);
}
inline DispResult Put(TBase& o, const std::string& name, Variant value) {
    return Call(o, name, kDispatchPropertyPut, {std::move(value)});
}
inline DispResult Method(TBase& o, const std::string& name, const std::vector<Variant>& args) {
    return Call(o, name, kDispatchMethod, args);
}
// Through the type-library interface, by dispatch id.
inline DispResult TypeLibGet(TBase& o, DispId id) {
    return o.Invoke(id, kDispatchPropertyGet, {}, true);
}
inline DispResult TypeLibPut(TBase& o, DispId id, Variant value) {
    return o.Invoke(id, kDispatchPropertyPut, {std::move(value)}, false);
}

inline void ExpectError(const DispResult& r, const std::string& message) {
    EXPECT_EQ(r.status, DispStatus::Exception);
    EXPECT_EQ(r.excepInfo.description, message);
}

// The object a call returned.
inline TZNAO* ObjectOf(const DispResult& r) {
    return r.Succeeded() && r.value.Type() == VariantType::Dispatch ? r.value.AsDispatch().Get() : nullptr;
}

inline std::vector<uint8_t> BinaryOf(const TBase& o) {
    ByteWriter writer;
    o.SaveToStream(writer);
    return writer.TakeBytes();
}

// A fresh object of class T read from a whole record (class token first).
template <class T>
std::unique_ptr<T> ReadBinary(const std::vector<uint8_t>& bytes, ModelContext* owner = nullptr) {
    auto o = std::make_unique<T>(owner);
    ByteReader reader(bytes);
    reader.ReadInt16();
    ReadRecordTags(*o, reader);
    EXPECT_TRUE(reader.AtEnd());
    return o;
}

inline StringList XmlOf(const TBase& o) {
    StringList lines;
    o.ToXmlLines(lines);
    return lines;
}

inline std::string JoinXml(const StringList& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// A fresh object of class T read from the first element of the text.
template <class T>
std::unique_ptr<T> ReadXml(const std::string& text, ModelContext* owner = nullptr) {
    TXmlParser parser;
    parser.SetText(text);
    parser.Parse();
    auto o = std::make_unique<T>(owner);
    o->ReadXmlFields(*parser.Root().Child(0));
    return o;
}

// Binary write, read, write gives the same bytes; XML write, read gives the same lines and the
// same binary record. Each form read back also writes the other form unchanged, so neither form
// drops a field the other keeps (binaryDrops: the class has fields only its XML form keeps).
template <class T>
void ExpectLosslessRoundTrips(const T& o, bool binaryDrops = false) {
    const std::vector<uint8_t> bytes = BinaryOf(o);
    const StringList xml = XmlOf(o);
    const std::unique_ptr<T> fromBinary = ReadBinary<T>(bytes);
    EXPECT_EQ(BinaryOf(*fromBinary), bytes);
    if (!binaryDrops) {
        EXPECT_EQ(XmlOf(*fromBinary), xml);
    }
    const std::unique_ptr<T> fromXml = ReadXml<T>(JoinXml(xml));
    EXPECT_EQ(XmlOf(*fromXml), xml);
    EXPECT_EQ(BinaryOf(*fromXml), bytes);
}

}  // namespace zentaro::testing::erd
