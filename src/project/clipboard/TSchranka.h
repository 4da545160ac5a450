#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/automation/DispatchHandle.h"
#include "model/common/Point.h"
#include "model/common/Text.h"
#include "model/lists/TList_AlterKeyItems.h"
#include "model/lists/TList_AlterKeys.h"
#include "model/lists/TList_atrib.h"
#include "model/lists/TList_entity.h"
#include "model/lists/TList_freetexts.h"
#include "model/lists/TList_index.h"
#include "model/lists/TList_indexitems.h"
#include "model/lists/TList_relace.h"

namespace zentaro {

class TBase;
class TList_typ;
class TPrevodSadyMapGlobal;
class TProjekt;
class TTyp;
class TXmlElement;
class tlist_sady;

// The program's own clipboard of model content (never the system clipboard): entities with their
// attributes, indexes, alternate keys and the relationships among them, and notes. The global
// settings object owns the one that copy and paste use; each gallery item owns another as its
// fragment.
//
// Copying keeps free-standing copies of the objects (no owner model, same IDs). Pasting makes a
// second set of copies for the target model, with that model's next IDs, new GUIDs, positions
// shifted by the paste counter and, on request, new names where they clash; every reference among
// them is relinked. The caller then adds copies of the pasted objects to the model. The i-th
// pasted object of a kind is the copy of the i-th copied one.
class TSchranka {
public:
    TSchranka() = default;
    TSchranka(const TSchranka&) = delete;
    TSchranka& operator=(const TSchranka&) = delete;

    // The whole copy of a selection: source model and database, Clear, AddObject for each object,
    // FinishCopy. An empty selection changes nothing.
    void Copy(TProjekt& source, const std::vector<const TBase*>& objects);
    // Frees the copied and the pasted objects; the paste counter becomes 1.
    void Clear();
    void ClearPasted();
    // No copied entity and no copied note.
    bool IsEmpty() const;
    // Copied entities and notes number less than two.
    bool IsSingleObject() const;

    // The model (and its DATABASEID) that AddObject takes the parts of entities from.
    void SetSource(TProjekt& source);
    // A copy of an entity with its attributes, indexes and alternate keys from the source model,
    // or of a note; other objects are ignored. An attribute typed by a dictionary type takes its
    // data type, length and scale, and its default and check unless it overrides them.
    void AddObject(const TBase& object);
    // The relationships between copied entities; foreign keys through other relationships are
    // dropped; DEPENDENT by the copied identifying relationships.
    void FinishCopy();

    // Makes the pasted copies for the target model (see the class comment); rename gives clashing
    // entities unique names and table names, and relationships and (where the database wants
    // unique index names) indexes the paste counter as suffix. Attribute types are converted when
    // the target database differs from the source database.
    void PasteInto(TProjekt& target, bool rename);
    // Moves the pasted entities and notes so that their top-left corner lies on the point.
    void MovePastedTo(Point point);

    // The target model of the last paste is not the source model (a source that is gone or
    // unknown counts as another model).
    bool IsOtherModel() const;
    bool IsOtherDatabase() const { return SourceDatabaseId != TargetDatabaseId; }

    // Replaces this clipboard's content by copies of other's copied objects, with its models,
    // database ids and paste counter; the pasted objects are not copied.
    void Assign(const TSchranka& other);
    // NAME of the built-in definition of the source database; empty when there is none.
    std::string GetDatabaseName(const tlist_sady& typeSets) const;

    // The text form: "IDSERVER", per copied entity its "ENTITY" element holding its attributes,
    // relationships (by parent), alternate keys with their items and indexes with their items,
    // then a "FREETEXT" element per copied note.
    void WriteXml(StringList& lines) const;
    // Appends what the element holds to the copied lists and sets the source database id. The
    // short names "ENT", "ATR", "REL", "ALTERKEYIT" and "INDIT" are read too.
    void ReadXml(const TXmlElement& element);
    // Deletes every copied alternate-key item that repeats the key and attribute of an earlier one.
    bool RemoveDuplicateAlterKeyItems();

    int32_t SourceDatabaseId = 0;
    int32_t TargetDatabaseId = 0;
    int32_t PasteCounter = 1;

    TList_entity CopiedEntities{nullptr};
    TList_atrib CopiedAttributes{nullptr};
    TList_index CopiedIndexes{nullptr};
    TList_indexitems CopiedIndexItems{nullptr};
    TList_relace CopiedRelations{nullptr};
    TList_freetexts CopiedNotes{nullptr};
    TList_AlterKeys CopiedAlterKeys{nullptr};
    TList_AlterKeyItems CopiedAlterKeyItems{nullptr};

    TTypedList<TEntita> PastedEntities{nullptr};
    TTypedList<TAtribut> PastedAttributes{nullptr};
    TTypedList<TIndex> PastedIndexes{nullptr};
    TTypedList<TIndex_item> PastedIndexItems{nullptr};
    TTypedList<TRelace> PastedRelations{nullptr};
    TTypedList<TFreetext> PastedNotes{nullptr};
    TTypedList<TAlterKey> PastedAlterKeys{nullptr};
    TTypedList<TAlterKeyItem> PastedAlterKeyItems{nullptr};

private:
    void AddEntity(const TEntita& entity);
    void AddAttribute(const TProjekt& source, const TAtribut& attribute);
    // Pasting, by kind (SchrankaPaste.cpp).
    void PasteEntity(TProjekt& target, const TEntita& copied, bool rename);
    void PasteAttribute(TProjekt& target, const TAtribut& copied);
    void ConvertAttributeType(TProjekt& target, TAtribut& attribute) const;
    // The user's mapping of the source type, else its transform rule; false when neither applies.
    bool ConvertByRule(const TPrevodSadyMapGlobal& maps, const TList_typ& targetTypes, const TTyp& sourceType,
                       TAtribut& attribute) const;
    void Relink();

    DispatchHandle source_;  // weak: the source model may be closed before a paste
    DispatchHandle target_;
};

}  // namespace zentaro
