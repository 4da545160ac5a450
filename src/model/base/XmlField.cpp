/*
 * Reads one child element into an object, trying the frame's names first and then the class's
 * field table. The free function handles a lone child, while the reader's methods also move its
 * position, so that the next field is looked for after the one just read.
 */
#include "model/base/XmlField.h"

#include <string_view>

#include "model/base/FieldIo.h"
#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/base/XmlFieldReader.h"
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

// A null next means that no reading position is kept.
void ReadField(TBase& object, const TXmlElement& child, size_t* next) {
    const std::string_view name = child.Name();
    if (name == "ID" || name == "NAME" || name == "GUID") {
        // Held in a local because XmlFieldText only views the characters.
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

void XmlFieldReader::ReadExpectedFrameField(fieldio::XmlFieldText content) {
    // Needs frame_ below 3: at 0 it reads NAME and leaves 1, so ID is expected next.
    ReadFrameField(object_, kFrameFields[frame_++], content);
}

void XmlFieldReader::ReadElement(const TXmlElement& child) {
    // Any child read by name ends the wait for frame fields, even if it was one itself.
    frame_ = kFrameFields.size();
    ReadField(object_, child, &next_);
}

bool XmlFieldReader::ReadText(std::string_view name, fieldio::XmlFieldText content) {
    frame_ = kFrameFields.size();
    if (ReadFrameField(object_, name, content)) {
        return true;
    }
    // Without a table an unknown name counts as read, since nothing could take it.
    return table_ == nullptr || table_->ReadXmlText(object_, name, content, &next_);
}

}  // namespace zentaro
