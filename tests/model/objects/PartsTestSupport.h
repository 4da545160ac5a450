#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/automation/TZNAO.h"
#include "model/base/TBase.h"
#include "model/stream/ByteReader.h"
#include "model/stream/ByteWriter.h"
#include "model/xml/XmlParser.h"
#include "support/RecordIo.h"

// Stored-form and dispatch helpers of the title block, note, submodel, template and user-editor
// tests. Everything is file-local, so other test files of this folder may use the same names.
namespace zentaro::testing {
namespace {

inline std::string HexOf(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (uint8_t b : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += text.empty() ? "" : " ";
        text += pair;
    }
    return text;
}

// The fixture's hex pairs in the spelling HexOf gives, so the two compare as texts.
inline std::string Normalized(const char* fixture) {
    return HexOf(HexBytes(fixture));
}

inline std::vector<uint8_t> RecordOf(const TBase& object) {
    ByteWriter writer;
    object.SaveToStream(writer);
    return writer.TakeBytes();
}

// The record read into a new T made with owner; the class token is checked first.
template <class T>
std::unique_ptr<T> ReadRecord(const std::vector<uint8_t>& bytes, ModelContext* owner = nullptr) {
    auto object = std::make_unique<T>(owner);
    ByteReader reader(bytes);
    const uint16_t token = reader.ReadInt16();
    if (token != *object->GetFieldTable()->ClassToken()) {
        throw std::runtime_error("record of another class");
    }
    ReadRecordTags(*object, reader);
    if (!reader.AtEnd()) {
        throw std::runtime_error("bytes left after the record");
    }
    return object;
}

inline StringList ElementLines(const TBase& object) {
    StringList lines;
    object.ToXmlLines(lines);
    return lines;
}

// A parsed tag text and its first top-level element.
class Parsed {
public:
    explicit Parsed(const StringList& lines) : Parsed(JoinLines(lines)) {}
    explicit Parsed(const std::string& text) {
        parser_.SetText(text);
        parser_.Parse();
    }
    const TXmlElement& First() const { return *parser_.Root().Child(0); }

private:
    TXmlParser parser_;
};

template <class T>
std::unique_ptr<T> ReadElement(const StringList& lines, ModelContext* owner = nullptr) {
    auto object = std::make_unique<T>(owner);
    Parsed parsed(lines);
    object->ReadXmlFields(parsed.First());
    return object;
}

inline DispResult Call(TZNAO& o, const std::string& name, uint16_t flags, const std::vector<Variant>& args = {}) {
    DispId id = kDispIdUnknown;
    const DispResult found = o.GetIDsOfNames({name}, id);
    return found.Succeeded() ? o.Invoke(id, flags, args, true) : found;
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

}  // namespace
}  // namespace zentaro::testing
