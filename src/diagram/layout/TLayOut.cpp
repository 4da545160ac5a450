/*
 * Turns the arrangement of a project's entities into tag text and back. Saving walks the live
 * model and writes its entities and submodels tag by tag. Loading goes in two steps:
 * ReadLayoutTags parses the text into plain records, then ApplyLayout copies the records onto the
 * model, so a failure while reading leaves the project untouched. ApplyLayout works on whatever
 * records the last successful read left behind, so reading has to come first.
 */
#include "diagram/layout/TLayOut.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <unordered_map>
#include <utility>

#include "model/common/ConvertError.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "model/objects/TSubmodel.h"
#include "model/objects/Tsubmod_item.h"
#include "model/xml/XmlElement.h"
#include "model/xml/XmlParser.h"
#include "model/xml/XmlWriter.h"
#include "project/files/TextFile.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

constexpr const char* kLineEnd = "\r\n";

void AddLine(std::string& text, const std::string& line) {
    text += line;
    text += kLineEnd;
}

// Position and colour come from the caller because an entity has one place in the main model and
// another in each submodel that shows it. The two names are the entity's own in both cases.
void AddEntityBlock(std::string& text, const TEntita& entity, Point position, uint32_t color) {
    AddLine(text, "<ENTITY>");
    AddLine(text, XmlText("NAME", entity.NAME));
    AddLine(text, XmlText("TABLENAME", entity.TABLENAME));
    AddLine(text, XmlInt("LEFT", position.x));
    AddLine(text, XmlInt("TOP", position.y));
    // The stored form is signed, as the colour's 32 bits read as an integer (a system colour is
    // negative).
    AddLine(text, XmlInt("COLOR", static_cast<int32_t>(color)));
    AddLine(text, "</ENTITY>");
}

// Child elements in document order; text between them does not count.
template <typename Visit>
void ForEachElement(const TXmlElement& parent, Visit visit) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const TXmlElement& child = *parent.Child(i);
        if (child.GetKind() == TXmlElement::kElement) {
            visit(child);
        }
    }
}

// Converts elements into records and turns a failed conversion into an ELayoutFileError that names
// the file. It keeps only a reference to the path, so the path must outlive the reader.
class Reader {
public:
    explicit Reader(const std::filesystem::path& file) : file_(file) {}

    // Being noreturn lets Integer end in its catch branch without returning a value.
    [[noreturn]] void Fail(const std::string& what) const {
        throw ELayoutFileError(
            Format("The layout file \"%s\" cannot be read: %s", file_.string().c_str(), what.c_str()));
    }
    int32_t Integer(const TXmlElement& element) const {
        try {
            return element.AsInteger();
        } catch (const EConvertError& e) {
            Fail(element.Name() + ": " + e.what());
        }
    }
    // The signed stored form, or the unsigned one that earlier versions of this program wrote.
    uint32_t Color(const TXmlElement& element) const {
        // Both "4278190085" and "-16777211" give 0xFF000005. from_chars accepts no minus sign for
        // an unsigned type, so the second text falls through to Integer, and the cast restores the
        // same 32 bits. The check on stop makes sure that a number followed by other characters is
        // not taken for a colour here.
        const std::string text = TrimBlanks(element.AsText());
        uint32_t value = 0;
        const char* const end = text.data() + text.size();
        if (const auto [stop, error] = std::from_chars(text.data(), end, value); error == std::errc() && stop == end) {
            return value;
        }
        return static_cast<uint32_t>(Integer(element));
    }
    void ReadEntities(const TXmlElement& entities, std::vector<TLayoutEnt>& records) const {
        ForEachElement(entities, [&](const TXmlElement& entity) {
            if (entity.Name() == "ENTITY") {
                records.push_back(ReadEntity(entity));
            }
        });
    }
    // A field that is missing keeps the record's default, a field given twice takes the last
    // value, and an element with another name is passed over.
    TLayoutEnt ReadEntity(const TXmlElement& entity) const {
        TLayoutEnt record;
        ForEachElement(entity, [&](const TXmlElement& field) {
            const std::string& name = field.Name();
            if (name == "NAME") {
                record.NAME = field.AsText();
            } else if (name == "TABLENAME") {
                record.TABLENAME = field.AsText();
            } else if (name == "LEFT") {
                record.LEFT = Integer(field);
            } else if (name == "TOP") {
                record.TOP = Integer(field);
            } else if (name == "COLOR") {
                record.COLOR = Color(field);
            }
        });
        return record;
    }
    TLayoutSubmodel ReadSubmodel(const TXmlElement& submodel) const {
        TLayoutSubmodel record;
        ForEachElement(submodel, [&](const TXmlElement& field) {
            const std::string& name = field.Name();
            if (name == "NAME") {
                record.NAME = field.AsText();
            } else if (name == "ZOOM") {
                record.ZOOM = Integer(field);
            } else if (name == "ENTITIES") {
                // ReadEntities appends, so a second ENTITIES list adds to the first instead of
                // replacing it.
                ReadEntities(field, record.entities);
            }
        });
        return record;
    }

private:
    const std::filesystem::path& file_;
};

// Positions are at least 1.
Point FilePosition(const TLayoutEnt& record) {
    // The limit is applied when a record is put on the model, not when it is read: LEFT -40 and
    // TOP 0 stay in the record but place the entity at (1, 1).
    return {std::max(record.LEFT, 1), std::max(record.TOP, 1)};
}

}  // namespace

std::string TLayOut::WriteLayoutTags() const {
    std::string text;
    AddLine(text, "<LAYOUT>");
    AddLine(text, "<MODEL>");
    AddLine(text, "<ENTITIES>");
    for (const TEntita* entity : project_.Entities.Items()) {
        AddEntityBlock(text, *entity, entity->POSITION, entity->COLOR);
    }
    AddLine(text, "</ENTITIES>");
    AddLine(text, "</MODEL>");
    AddLine(text, "<SUBMODELS>");
    // Grouping the items by submodel first needs a single pass over them, and within a group they
    // keep the project's order.
    std::unordered_map<int32_t, std::vector<const Tsubmod_item*>> entityItems;
    for (const Tsubmod_item* item : project_.SubmodelItems.Items()) {
        if (item->OBJECTTYPE == Tsubmod_item::kEntity) {
            entityItems[item->SUBMODELID].push_back(item);
        }
    }
    for (const TSubmodel* submodel : project_.Submodels.Items()) {
        // The main model's arrangement already stands in the MODEL section above.
        if (submodel->IsMainModel()) {
            continue;
        }
        AddLine(text, "<SUBMODEL>");
        AddLine(text, XmlText("NAME", submodel->NAME));
        AddLine(text, XmlInt("ZOOM", submodel->ZOOM));
        AddLine(text, "<ENTITIES>");
        // A submodel with no entity items gets an empty group from operator[], so it is still
        // written, with an empty ENTITIES list.
        for (const Tsubmod_item* item : entityItems[submodel->ID]) {
            // An item whose placed object is null or of another class is left out, whatever its
            // OBJECTTYPE says.
            if (const auto* entity = dynamic_cast<const TEntita*>(item->PlacedObject())) {
                AddEntityBlock(text, *entity, item->POSITION, item->COLOR);
            }
        }
        AddLine(text, "</ENTITIES>");
        AddLine(text, "</SUBMODEL>");
    }
    AddLine(text, "</SUBMODELS>");
    AddLine(text, "</LAYOUT>");
    return text;
}

void TLayOut::SaveToFile(const std::filesystem::path& file) const {
    SaveTextFileAtomically(file, WriteLayoutTags());
}

void TLayOut::ReadLayoutTags(std::string text, const std::filesystem::path& file) {
    const Reader reader(file);
    TXmlParser parser;
    parser.SetText(std::move(text));
    try {
        parser.Parse();
    } catch (const EXmlParserError& e) {
        reader.Fail(e.what());
    }
    const TXmlElement* layout = parser.Root().ChildByName("LAYOUT");
    if (layout == nullptr) {
        throw ELayoutFileError(Format("The file \"%s\" is not a layout file.", file.string().c_str()));
    }
    if (!layout->IsClosed()) {
        reader.Fail("the file ends before </LAYOUT>");
    }
    // The records are collected in locals because a bad number can throw halfway through. The
    // members then still hold the records of the previous read, not a mixture.
    std::vector<TLayoutEnt> entities;
    std::vector<TLayoutSubmodel> submodels;
    ForEachElement(*layout, [&](const TXmlElement& part) {
        if (part.Name() == "MODEL") {
            ForEachElement(part, [&](const TXmlElement& list) {
                if (list.Name() == "ENTITIES") {
                    reader.ReadEntities(list, entities);
                }
            });
        } else if (part.Name() == "SUBMODELS") {
            ForEachElement(part, [&](const TXmlElement& submodel) {
                if (submodel.Name() == "SUBMODEL") {
                    submodels.push_back(reader.ReadSubmodel(submodel));
                }
            });
        }
    });
    entities_ = std::move(entities);
    submodels_ = std::move(submodels);
    loadNote_ = parser.ZeroBytesLeftOut().Note(file.string());
}

void TLayOut::LoadFromFile(const std::filesystem::path& file) {
    // An exception from either call on this line skips ApplyLayout, which is what keeps the model
    // as it was.
    ReadLayoutTags(ReadTextFile(file, kMaxTagFileBytes), file);
    ApplyLayout();
}

void TLayOut::ApplyLayout() {
    // The first entity of each table name, without regard to case and surrounding blanks.
    std::unordered_map<std::string, TEntita*> byTableName;
    for (TEntita* entity : project_.Entities.Items()) {
        // emplace leaves a key that is already present alone, and that makes the first entity win.
        byTableName.emplace(cp1250::UpperCase(TrimBlanks(entity->TABLENAME)), entity);
    }
    // Builds the key the same way as the map above, so " orders " finds the table "ORDERS". Null
    // means the model has no such table, and the callers skip the record.
    const auto find = [&](const TLayoutEnt& record) -> TEntita* {
        const auto it = byTableName.find(cp1250::UpperCase(TrimBlanks(record.TABLENAME)));
        return it == byTableName.end() ? nullptr : it->second;
    };
    for (const TLayoutEnt& record : entities_) {
        if (TEntita* entity = find(record)) {
            entity->POSITION = FilePosition(record);
            // Only the display name changes. The table name, from which the lookup keys were made,
            // stays, so the map remains valid for the submodels below.
            entity->NAME = record.NAME;
            entity->COLOR = record.COLOR;
        }
    }
    std::map<std::pair<int32_t, int32_t>, Tsubmod_item*> placements;  // (submodel, entity)
    for (Tsubmod_item* item : project_.SubmodelItems.Items()) {
        if (item->OBJECTTYPE == Tsubmod_item::kEntity) {
            // When an entity is placed twice in one submodel, the first item is kept here and the
            // later ones are not touched by the layout.
            placements.emplace(std::make_pair(item->SUBMODELID, item->OBJECTID), item);
        }
    }
    for (const TLayoutSubmodel& record : submodels_) {
        TSubmodel* submodel = nullptr;
        for (TSubmodel* candidate : project_.Submodels.Items()) {
            // Unlike table names, submodel names must match exactly, case and blanks included. The
            // main model is never a match, so a record bearing its name leads to a new submodel.
            if (!candidate->IsMainModel() && candidate->NAME == record.NAME) {
                submodel = candidate;
                break;
            }
        }
        if (submodel == nullptr) {
            std::unique_ptr<TSubmodel> added = project_.NewSubmodel();
            added->NAME = record.NAME;
            // Without the clamp the cast would wrap: 300 would become 44 instead of 255. An
            // existing submodel keeps its own zoom, since this branch runs for new ones only.
            added->ZOOM = static_cast<uint8_t>(std::clamp(record.ZOOM, 0, 255));
            // The pointer is taken before release() hands the object over to the project's list.
            submodel = added.get();
            project_.Submodels.Add(added.release());
        }
        for (const TLayoutEnt& entityRecord : record.entities) {
            TEntita* entity = find(entityRecord);
            if (entity == nullptr) {
                continue;
            }
            // operator[] adds a null entry for a missing pair, and the reference lets the new item
            // be stored in it. A second record for the same entity in this submodel therefore
            // finds that item and does not add another.
            Tsubmod_item*& item = placements[{submodel->ID, entity->ID}];
            if (item == nullptr) {
                item = project_.SubmodelItems.AddNew();
                item->SUBMODELID = submodel->ID;
                item->OBJECTID = entity->ID;
            }
            // Position and colour go to the placement and not to the entity, so the main model's
            // arrangement set above is not disturbed.
            item->POSITION = FilePosition(entityRecord);
            item->OBJECTTYPE = Tsubmod_item::kEntity;
            item->SetPlacedObject(entity);
            item->COLOR = entityRecord.COLOR;
        }
    }
    // Runs after the loop, once all entity items are in place, because the relationships are
    // placed between them.
    project_.UpdateSubmodelItems();
    project_.SetModified(true);
}

}  // namespace zentaro
