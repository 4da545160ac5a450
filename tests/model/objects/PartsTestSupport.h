#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/automation/TZNAO.h"
#include "model/base/TBase.h"
#include "model/objects/ObjectTestSupport.h"
#include "model/stream/ByteReader.h"
#include "model/stream/ByteWriter.h"
#include "model/xml/XmlParser.h"
#include "support/RecordIo.h"
#include "support/StoredForms.h"

// Stored-form helpers of the title block, note, submodel, template and user-editor tests.
namespace zentaro::testing {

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

}  // namespace zentaro::testing
