#include "model/base/XmlField.h"

#include <string_view>
#include <vector>

#include "model/base/FieldIo.h"
#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/xml/XmlElement.h"

namespace zentaro {

namespace {

// As WriteTableXmlFields writes them.
constexpr std::string_view kFrameFields[] = {"NAME", "ID", "GUID"};

// The frame's fields (ID, NAME, GUID) from their text; false for any other name.
bool ReadFrameField(TBase& object, std::string_view name, fieldio::XmlFieldText content) {
    if (name == "ID") {
        fieldio::ReadXmlText(object, name, content, object.ID);
    } else if (name == "NAME") {
        fieldio::ReadXmlText(object, name, content, object.NAME);
    } else if (name == "GUID") {
        fieldio::ReadXmlText(object, name, content, object.GUID);
    } else {
        return false;
    }
    return true;
}

void ReadField(TBase& object, const TXmlElement& child, size_t* next) {
    const std::string_view name = child.Name();
    if (name == "ID" || name == "NAME" || name == "GUID") {
        const std::string text = child.AsText();
        ReadFrameField(object, name, {text, child.FirstText() != nullptr});
    } else if (const FieldTable* table = object.GetFieldTable()) {
        table->ReadXmlField(object, child, next);
    }
}

}  // namespace

void ReadXmlField(TBase& object, const TXmlElement& child) {
    ReadField(object, child, nullptr);
}

XmlFieldReader::XmlFieldReader(TBase& object) : object_(object), table_(object.GetFieldTable()) {}

std::string_view XmlFieldReader::Expected() {
    if (frame_ < kTableFields) {
        return kFrameFields[frame_];
    }
    if (table_ == nullptr) {
        return {};
    }
    // Entries only read (older names) are never written.
    const std::vector<XmlField>& fields = table_->XmlFields();
    size_t slot = next_;
    while (slot < fields.size() && !fields[slot].write) {
        ++slot;
    }
    if (slot == fields.size() || !fields[slot].readText) {
        return {};
    }
    expected_ = slot;
    return fields[slot].name;
}

void XmlFieldReader::ReadExpected(fieldio::XmlFieldText content) {
    if (frame_ < kTableFields) {
        ReadFrameField(object_, kFrameFields[frame_++], content);
        return;
    }
    const XmlField& field = table_->XmlFields()[expected_];
    field.readText(object_, field.name, content);
    next_ = expected_ + 1;
}

void XmlFieldReader::ReadElement(const TXmlElement& child) {
    frame_ = kTableFields;
    ReadField(object_, child, &next_);
}

bool XmlFieldReader::ReadText(std::string_view name, fieldio::XmlFieldText content) {
    frame_ = kTableFields;
    if (ReadFrameField(object_, name, content)) {
        return true;
    }
    return table_ == nullptr || table_->ReadXmlText(object_, name, content, &next_);
}

}  // namespace zentaro
