#include "model/base/FieldTable.h"

#include <algorithm>

namespace zentaro {

void FieldTable::WriteFields(const TBase& object, ByteWriter& writer) const {
    for (const BinaryField& field : binary_) {
        if (field.write) {
            writer.WriteInt16(field.tag);
            field.write(object, writer);
        }
    }
}

bool FieldTable::ReadTag(TBase& object, ByteReader& reader, uint16_t tag) const {
    for (const BinaryField& field : binary_) {
        if (field.tag == tag) {
            field.read(object, reader);
            return true;
        }
    }
    return false;
}

void FieldTable::WriteXmlFields(const TBase& object, StringList& lines) const {
    for (const XmlField& field : xml_) {
        if (field.write) {
            field.write(object, lines);
        }
    }
}

bool FieldTable::ReadXmlField(TBase& object, const TXmlElement& child) const {
    for (const XmlField& field : xml_) {
        if (field.name == child.Name()) {
            field.read(object, child);
            return true;
        }
    }
    return false;
}

void FieldTable::AddBinary(BinaryField field) {
    if (field.tag == kTagEnd || field.tag == kTagId || field.tag == kTagName || field.tag == kTagGuid) {
        throw std::logic_error(Format("tag %u belongs to the record frame", unsigned{field.tag}));
    }
    if (std::any_of(binary_.begin(), binary_.end(), [&](const BinaryField& f) { return f.tag == field.tag; })) {
        throw std::logic_error(Format("tag %u registered twice", unsigned{field.tag}));
    }
    binary_.push_back(std::move(field));
}

void FieldTable::AddXml(XmlField field) {
    if (field.name == "NAME" || field.name == "ID" || field.name == "GUID") {
        throw std::logic_error("element " + field.name + " belongs to the element frame");
    }
    if (std::any_of(xml_.begin(), xml_.end(), [&](const XmlField& f) { return f.name == field.name; })) {
        throw std::logic_error("element " + field.name + " registered twice");
    }
    xml_.push_back(std::move(field));
}

namespace fieldio {

BinaryField UserVariablesBinaryField(uint16_t tag) {
    return {tag,
            [](const TBase& o, ByteWriter& w) {
                o.StoreUserVariables();
                w.WriteStrings(o.UserVariables.Lines());
            },
            [](TBase& o, ByteReader& r) {
                StringList lines;
                r.ReadStrings(lines);
                o.UserVariables.SetLines(std::move(lines));
            }};
}

XmlField UserVariablesXmlField(std::string name) {
    return {name,
            [name](const TBase& o, StringList& lines) {
                o.StoreUserVariables();
                lines.push_back(XmlTag(name, XmlCData(JoinLines(o.UserVariables.Lines()))));
            },
            [](TBase& o, const TXmlElement& e) { o.UserVariables.SetLines(SplitLines(e.AsText())); }};
}

}  // namespace fieldio

}  // namespace zentaro
