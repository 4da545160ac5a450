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

void FieldTable::WriteXmlFields(const TBase& object, XmlLines& out) const {
    for (const XmlField& field : xml_) {
        if (field.write) {
            field.write(object, out);
        }
    }
}

int FieldTable::FindXmlSlot(std::string_view name, const size_t* next) const {
    // A few entries on from next, as fields read elsewhere or written only when they hold
    // something (an attribute's user variables and further foreign-key references) or only read
    // (older names) lie between those a file has in order.
    constexpr size_t kLookAhead = 8;
    size_t slot = next != nullptr ? *next : xml_.size();
    const size_t last = std::min(xml_.size(), slot + kLookAhead);
    while (slot < last && (!xml_[slot].write || xml_[slot].name != name)) {
        ++slot;
    }
    if (slot < last) {
        return static_cast<int>(slot);
    }
    const auto it = xmlSlots_.find(name);
    return it != xmlSlots_.end() ? it->second : -1;
}

bool FieldTable::ReadXmlField(TBase& object, const TXmlElement& child, size_t* next) const {
    const int slot = FindXmlSlot(child.Name(), next);
    if (slot < 0) {
        return false;
    }
    xml_[static_cast<size_t>(slot)].read(object, child);
    if (next != nullptr) {
        *next = static_cast<size_t>(slot) + 1;
    }
    return true;
}

bool FieldTable::ReadXmlText(TBase& object, std::string_view name, fieldio::XmlFieldText content, size_t* next) const {
    const int slot = FindXmlSlot(name, next);
    if (slot < 0) {
        return true;
    }
    const XmlField& field = xml_[static_cast<size_t>(slot)];
    if (!field.readText) {
        return false;
    }
    ReadXmlFieldText(field, object, content);
    if (next != nullptr) {
        *next = static_cast<size_t>(slot) + 1;
    }
    return true;
}

void FieldTable::AddBinary(BinaryField field) {
    if (field.tag == kTagEnd || field.tag == kTagId || field.tag == kTagName || field.tag == kTagGuid) {
        throw std::logic_error(Format("tag %u belongs to the record frame", unsigned{field.tag}));
    }
    if (std::any_of(binary_.begin(), binary_.end(), [&](const BinaryField& f) { return f.tag == field.tag; })) {
        throw std::logic_error(Format("tag %u registered twice", unsigned{field.tag}));
    }
    binary_.push_back(std::move(field));
    // The slots span the class's tags (a few dozen); tables are built once, so a rebuild per
    // entry is cheap.
    const auto [lowest, highest] = std::minmax_element(
        binary_.begin(), binary_.end(), [](const BinaryField& a, const BinaryField& b) { return a.tag < b.tag; });
    firstTag_ = lowest->tag;
    tagSlots_.assign(static_cast<size_t>(highest->tag - lowest->tag) + 1, -1);
    for (size_t i = 0; i < binary_.size(); ++i) {
        tagSlots_[binary_[i].tag - firstTag_] = static_cast<int16_t>(i);
    }
}

void FieldTable::AddXml(XmlField field) {
    if (field.name == "NAME" || field.name == "ID" || field.name == "GUID") {
        throw std::logic_error("element " + field.name + " belongs to the element frame");
    }
    if (xmlSlots_.contains(field.name)) {
        throw std::logic_error("element " + field.name + " registered twice");
    }
    xmlSlots_.emplace(field.name, static_cast<uint16_t>(xml_.size()));
    xml_.push_back(std::move(field));
    // Tables are built once: rebuilt whole for each entry.
    nextWritten_.assign(xml_.size() + 1, static_cast<uint16_t>(xml_.size()));
    for (size_t slot = xml_.size(); slot-- > 0;) {
        nextWritten_[slot] = xml_[slot].write ? static_cast<uint16_t>(slot) : nextWritten_[slot + 1];
    }
    nextText_.assign(xml_.size() + 1, -1);
    for (size_t slot = 0; slot < xml_.size(); ++slot) {
        const size_t written = nextWritten_[slot];
        if (written < xml_.size() && xml_[written].readText) {
            nextText_[slot] = static_cast<int16_t>(written);
        }
    }
}

namespace fieldio {

BinaryField UserVariablesBinaryField(uint16_t tag) {
    return {tag,
            [](const TBase& o, ByteWriter& w) {
                o.StoreUserVariables();
                w.WriteStrings(o.UserVariables().Lines());
            },
            [](TBase& o, ByteReader& r) {
                StringList lines;
                r.ReadStrings(lines);
                o.SetUserVariableLines(std::move(lines));
            }};
}

XmlField UserVariablesXmlField(std::string name) {
    return {name,
            [name](const TBase& o, XmlLines& out) {
                o.StoreUserVariables();
                out.CData(name, JoinLines(o.UserVariables().Lines()));
            },
            [](TBase& o, const TXmlElement& e) { o.SetUserVariableLines(SplitLines(e.AsText())); },
            [](TBase& o, std::string_view, fieldio::XmlFieldText content) {
                o.SetUserVariableLines(SplitLines(content.text));
            }};
}

}  // namespace fieldio

void WriteTableXmlFields(const TBase& object, XmlLines& out) {
    out.Text("NAME", object.NAME);
    out.Int("ID", object.ID);
    out.Text("GUID", object.GetGuidString());
    if (const FieldTable* table = object.GetFieldTable()) {
        table->WriteXmlFields(object, out);
    }
}

void WriteXmlElement(const TBase& object, XmlLines& out) {
    const std::string name = object.GetXmlElementName();
    out.Open(name);
    WriteTableXmlFields(object, out);
    out.Close(name);
}

}  // namespace zentaro
