#include "model/base/XmlField.h"

#include <string_view>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/xml/XmlElement.h"

namespace zentaro {

namespace {

void ReadField(TBase& object, const TXmlElement& child, size_t* next) {
    const std::string_view name = child.Name();
    if (name == "ID") {
        object.ID = child.AsInteger();
    } else if (name == "NAME") {
        object.NAME = child.AsText();
    } else if (name == "GUID") {
        const std::string text = child.AsText();
        const std::optional<Guid> guid = GuidFromString(text);
        if (!guid) {
            object.RaiseInvalidGuid(name, text);
        }
        object.GUID = *guid;
    } else if (const FieldTable* table = object.GetFieldTable()) {
        table->ReadXmlField(object, child, next);
    }
}

}  // namespace

void ReadXmlField(TBase& object, const TXmlElement& child) {
    ReadField(object, child, nullptr);
}

void ReadXmlField(TBase& object, const TXmlElement& child, size_t& next) {
    ReadField(object, child, &next);
}

}  // namespace zentaro
