#include "model/base/XmlField.h"

#include <string_view>

#include "model/base/FieldIo.h"
#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/xml/XmlElement.h"

namespace zentaro {

namespace {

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

bool ReadXmlFieldText(TBase& object, std::string_view name, fieldio::XmlFieldText content, size_t& next) {
    if (ReadFrameField(object, name, content)) {
        return true;
    }
    const FieldTable* table = object.GetFieldTable();
    return table == nullptr || table->ReadXmlText(object, name, content, &next);
}

void ReadXmlField(TBase& object, const TXmlElement& child) {
    ReadField(object, child, nullptr);
}

void ReadXmlField(TBase& object, const TXmlElement& child, size_t& next) {
    ReadField(object, child, &next);
}

}  // namespace zentaro
