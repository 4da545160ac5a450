/*
 * Turns the copied objects into nested XML lines and back. The lists are flat, so writing compares
 * owner IDs to gather the parts of each entity, key and index, and a part whose owner is not in
 * the lists is not written. Reading uses the nesting just to choose the list an element goes to;
 * it sets no owner ID from the enclosing element, so the links rest on the fields that
 * ReadXmlFields takes in.
 */
#include <memory>

#include "model/xml/XmlElement.h"
#include "model/xml/XmlWriter.h"
#include "project/clipboard/TSchranka.h"

// The clipboard's text form, the content of gallery items.
namespace zentaro {

namespace {

bool IsOneOf(const std::string& name, const char* full, const char* shortName) {
    // The null test comes first because comparing a std::string with a null pointer is undefined.
    return name == full || (shortName != nullptr && name == shortName);
}

// A copy read from the element, appended to the list.
template <class T>
T& ReadInto(TTypedList<T>& list, const TXmlElement& element) {
    // The unique_ptr frees the object if reading its fields throws; the list gets it only once it
    // is filled.
    auto object = std::make_unique<T>(nullptr);
    object->ReadXmlFields(element);
    T& added = *object;
    list.Add(object.release());
    return added;
}

}  // namespace

void TSchranka::WriteXml(StringList& lines) const {
    lines.push_back(XmlInt("IDSERVER", SourceDatabaseId));
    for (const TEntita* entity : CopiedEntities.Items()) {
        // Open tag, fields and close tag are written separately so that the parts land inside the
        // entity's element.
        lines.push_back(entity->GetXmlOpenTag());
        entity->WriteXmlFields(lines);
        for (const TAtribut* attribute : CopiedAttributes.Items()) {
            if (attribute->ENTITYID == entity->ID) {
                attribute->ToXmlLines(lines);
            }
        }
        for (const TRelace* relation : CopiedRelations.Items()) {
            // Matching the parent alone keeps a relationship from being written a second time
            // under its child entity.
            if (relation->PARENTENTITYID == entity->ID) {
                relation->ToXmlLines(lines);
            }
        }
        for (const TAlterKey* key : CopiedAlterKeys.Items()) {
            if (key->ENTITYID != entity->ID) {
                continue;
            }
            lines.push_back(key->GetXmlOpenTag());
            key->WriteXmlFields(lines);
            for (const TAlterKeyItem* item : CopiedAlterKeyItems.Items()) {
                if (item->ALTERKEYID == key->ID) {
                    item->ToXmlLines(lines);
                }
            }
            lines.push_back(key->GetXmlCloseTag());
        }
        for (const TIndex* index : CopiedIndexes.Items()) {
            if (index->ENTITYID != entity->ID) {
                continue;
            }
            lines.push_back(index->GetXmlOpenTag());
            index->WriteXmlFields(lines);
            for (const TIndex_item* item : CopiedIndexItems.Items()) {
                if (item->INDEXID == index->ID) {
                    item->ToXmlLines(lines);
                }
            }
            lines.push_back(index->GetXmlCloseTag());
        }
        lines.push_back(entity->GetXmlCloseTag());
    }
    // Notes after the entities, so that readers which know only entities pass over them.
    for (const TFreetext* note : CopiedNotes.Items()) {
        note->ToXmlLines(lines);
    }
}

// Does not clear the lists first, and leaves source_ and the paste counter as they were. Without
// an IDSERVER child the source database id also keeps its former value.
void TSchranka::ReadXml(const TXmlElement& element) {
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TXmlElement& child = *element.Child(i);
        if (child.GetKind() != TXmlElement::kElement) {
            continue;
        }
        if (child.Name() == "IDSERVER") {
            SourceDatabaseId = child.AsInteger();
        } else if (IsOneOf(child.Name(), "ENTITY", "ENT")) {
            ReadInto(CopiedEntities, child);
            // A child element whose name matches none of the tests below is passed over without an
            // error.
            for (int j = 0; j < child.ChildCount(); ++j) {
                const TXmlElement& part = *child.Child(j);
                if (part.GetKind() != TXmlElement::kElement) {
                    continue;
                }
                if (IsOneOf(part.Name(), "ATTRIBUTE", "ATR")) {
                    ReadInto(CopiedAttributes, part);
                } else if (IsOneOf(part.Name(), "RELATION", "REL")) {
                    ReadInto(CopiedRelations, part);
                } else if (part.Name() == "ALTERKEY") {
                    ReadInto(CopiedAlterKeys, part);
                    // Key items are looked for inside their key's element, as WriteXml nests them;
                    // one standing directly under the entity is not read.
                    for (int k = 0; k < part.ChildCount(); ++k) {
                        const TXmlElement& item = *part.Child(k);
                        if (item.GetKind() == TXmlElement::kElement &&
                            IsOneOf(item.Name(), "ALTERKEYITEM", "ALTERKEYIT")) {
                            ReadInto(CopiedAlterKeyItems, item);
                        }
                    }
                } else if (part.Name() == "INDEX") {
                    ReadInto(CopiedIndexes, part);
                    for (int k = 0; k < part.ChildCount(); ++k) {
                        const TXmlElement& item = *part.Child(k);
                        if (item.GetKind() == TXmlElement::kElement && IsOneOf(item.Name(), "INDEXITEM", "INDIT")) {
                            ReadInto(CopiedIndexItems, item);
                        }
                    }
                }
            }
        } else if (child.Name() == "FREETEXT") {
            ReadInto(CopiedNotes, child);
        }
    }
}

}  // namespace zentaro
