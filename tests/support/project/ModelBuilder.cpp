/*
 * Appends objects to a model's lists and ties them together by ID: a method reads the IDs of the
 * objects it is given and stores them in the new one, so an owner or a referenced object has to be
 * made first. The references returned are to the objects in the model's own lists, so a test can
 * go on changing them in place. TestProject prepares a model on the test database, whose types
 * then supply the default lengths of new attributes.
 */
#include "support/project/ModelBuilder.h"

#include <stdexcept>

#include "model/objects/TTyp.h"
#include "project/dfd/DfdObjects.h"

namespace zentaro::testing {

namespace {

// DfdEndKind reports an object that cannot be an end as a loose end. Here that is taken for a
// mistake in the test, so a flow with a loose end cannot be made through Flow.
uint8_t EndKind(const TBase& object) {
    const uint8_t kind = DfdEndKind(object);
    if (kind == TDataFlow::kEndLoose) {
        throw std::logic_error("a data flow ends at a process, terminator or data store");
    }
    return kind;
}

}  // namespace

TEntita& ModelBuilder::Entity(std::string_view name) {
    TEntita& entity = *model_.Entities.AddNew();
    entity.NAME = name;
    entity.TABLENAME = name;
    return entity;
}

// The attribute belongs to the table through ENTITYID alone; the entity itself is not changed.
TAtribut& ModelBuilder::Attribute(TEntita& entity, std::string_view name, int32_t dataTypeId) {
    TAtribut& attribute = *model_.Attributes.AddNew();
    attribute.NAME = name;
    attribute.COLNAME = name;
    attribute.ENTITYID = entity.ID;
    attribute.DATATYPEID = dataTypeId != 0 ? dataTypeId : model_.GetDefaultTypeId();
    // Without a list of types, or with an ID the list does not hold, LENGTH and DECIMAL stay as
    // AddNew left them.
    if (const TList_typ* types = model_.DataTypes()) {
        if (const TTyp* type = types->FindById(attribute.DATATYPEID)) {
            attribute.LENGTH = type->DEFAULTLENGTH;
            attribute.DECIMAL = type->DEFAULTDECIMAL;
        }
    }
    return attribute;
}

TAtribut& ModelBuilder::Key(TEntita& entity, std::string_view name, int32_t dataTypeId) {
    TAtribut& attribute = Attribute(entity, name, dataTypeId);
    attribute.SetPK(true);
    return attribute;
}

// Makes one column, so a parent with a key of two columns needs two calls with the same relation.
TAtribut& ModelBuilder::ForeignKey(TEntita& child, const TAtribut& parentKey, const TRelace& relation) {
    TAtribut& attribute = Attribute(child, parentKey.NAME, parentKey.DATATYPEID);
    // Attribute has set COLNAME to the parent's NAME and the length and scale to the type's
    // defaults. The parent's own values replace them: a key of length 20 gives a foreign key of
    // length 20, whatever the type's default is.
    attribute.COLNAME = parentKey.COLNAME;
    attribute.DICTTYPEID = parentKey.DICTTYPEID;
    attribute.LENGTH = parentKey.LENGTH;
    attribute.DECIMAL = parentKey.DECIMAL;
    attribute.SetForeignKey(parentKey.ID, relation.ID, parentKey.ENTITYID);
    attribute.Migrated = true;
    // An identifying relationship puts the column into the child's primary key, another type
    // leaves it out. TYPE is read now, so it has to be final before this call.
    attribute.SetPK(relation.TYPE == TRelace::kIdentifying);
    return attribute;
}

// Links the two tables but gives the child no column. That comes from ForeignKey, or from an
// attribute check as in BuildHostileModel.
TRelace& ModelBuilder::Relation(TEntita& parent, TEntita& child, uint8_t type) {
    TRelace& relation = *model_.Relations.AddRelation(parent.ID, child.ID);
    relation.TYPE = type;
    relation.FKCONSTRAINT = model_.DEFAULTPHRELNAME;
    return relation;
}

// Items are numbered from 0 in the order given: {&select, &mixed} gives select 0 and mixed 1. The
// columns are not checked against the table, and an empty list makes an index without items.
// ORDINAL is counted in a uint8_t, which suffices for 256 columns.
TIndex& ModelBuilder::Index(TEntita& entity, std::string_view name, std::initializer_list<const TAtribut*> columns) {
    TIndex& index = *model_.Indexes.AddNew();
    index.NAME = name;
    index.ENTITYID = entity.ID;
    uint8_t ordinal = 0;
    for (const TAtribut* column : columns) {
        TIndex_item& item = *model_.IndexItems.AddNew();
        item.NAME = column->NAME;
        item.INDEXID = index.ID;
        item.ATTRIBUTEID = column->ID;
        item.ORDINAL = ordinal++;
    }
    return index;
}

// Built like Index, with the name stored twice, as NAME and ALTERKEYNAME.
TAlterKey& ModelBuilder::AlterKey(TEntita& entity, std::string_view name,
                                  std::initializer_list<const TAtribut*> columns) {
    TAlterKey& key = *model_.AlterKeys.AddNew();
    key.NAME = name;
    key.ALTERKEYNAME = name;
    key.ENTITYID = entity.ID;
    int32_t ordinal = 0;
    for (const TAtribut* column : columns) {
        TAlterKeyItem& item = *model_.AlterKeyItems.AddNew();
        item.NAME = column->NAME;
        item.ALTERKEYID = key.ID;
        item.ATTRIBUTEID = column->ID;
        item.ORDINAL = ordinal++;
    }
    return key;
}

TDict_item& ModelBuilder::DictType(std::string_view name, int32_t dataTypeId, int32_t length, int32_t decimal) {
    TDict_item& dictType = *model_.DictTypes.AddDictType(name, dataTypeId, length, decimal);
    dictType.DICTNAME = name;
    return dictType;
}

TSubmodel& ModelBuilder::Submodel(std::string_view name) {
    TSubmodel& submodel = *model_.Submodels.AddNew();
    submodel.NAME = name;
    model_.ApplySubmodelDefaults(submodel);
    return submodel;
}

// Finds the kind from the object's class before anything is added, so an object that is refused
// leaves no item behind in the model.
Tsubmod_item& ModelBuilder::Place(const TSubmodel& submodel, TBase& object, Point position) {
    uint8_t type;
    if (dynamic_cast<TEntita*>(&object) != nullptr) {
        type = Tsubmod_item::kEntity;
    } else if (dynamic_cast<TRelace*>(&object) != nullptr) {
        type = Tsubmod_item::kRelation;
    } else if (dynamic_cast<TRazitko_item*>(&object) != nullptr) {
        type = Tsubmod_item::kTitleBlock;
    } else if (dynamic_cast<TFreetext*>(&object) != nullptr) {
        type = Tsubmod_item::kNote;
    } else {
        throw std::logic_error("only entities, relationships, title blocks and notes are placed");
    }
    Tsubmod_item& item = *model_.SubmodelItems.AddNew();
    item.SUBMODELID = submodel.ID;
    // Each list counts its own IDs, so an entity and a note may both have ID 1; OBJECTTYPE tells
    // which of them is meant.
    item.OBJECTID = object.ID;
    item.OBJECTTYPE = type;
    item.POSITION = position;
    // The item is also handed the object itself, since the builder runs no later step that would
    // find it from the ID.
    item.SetPlacedObject(&object);
    return item;
}

TFreetext& ModelBuilder::Note(std::string_view text) {
    TFreetext& note = *model_.FreeTexts.AddNew();
    note.TEXT = SplitLines(text);
    return note;
}

TRazitko_item& ModelBuilder::TitleBlockItem(Point position) {
    TRazitko_item& item = *model_.Stamps.AddNew();
    item.POS = position;
    return item;
}

TTrigger& ModelBuilder::Trigger(TEntita& entity, std::string_view name, std::string_view source) {
    TTrigger& trigger = *model_.Triggers.AddNew();
    trigger.NAME = name;
    trigger.ENTITYID = entity.ID;
    trigger.SOURCE = SplitLines(source);
    return trigger;
}

TToDoItem& ModelBuilder::ToDo(std::string_view text, uint8_t parentType, int32_t parentId) {
    TToDoItem& item = *model_.ToDoItems.AddNew();
    item.TEXT = SplitLines(text);
    item.PARENTOBJECTTYPE = parentType;
    item.PARENTOBJECTID = parentId;
    return item;
}

TUserEdit& ModelBuilder::UserEditor(std::string_view name, UserEditLevel level, uint8_t type,
                                    std::string_view defaultValue) {
    TUserEdit& editor = *model_.UserEditors.AddNew();
    editor.NAME = name;
    editor.CAPTION = name;
    editor.LEVEL = static_cast<uint8_t>(level);
    editor.TYPE = type;
    editor.DEFAULT = defaultValue;
    return editor;
}

// The owner decides both fields: 0 gives a model template with IDPARENT 0, another value an entity
// template of that entity.
TTemplate& ModelBuilder::Template(std::string_view name, std::string_view text, int32_t ownerEntityId) {
    TTemplate& t = *model_.ModelTemplates.AddNew();
    t.NAME = name;
    t.VALUE = SplitLines(text);
    t.LEVEL = ownerEntityId != 0 ? TTemplate::kEntity : TTemplate::kModel;
    t.IDPARENT = ownerEntityId;
    return t;
}

// The level is the ID of the process that contains this one, not a depth: passing the ID of
// "Order" puts the new process inside "Order".
TProces& ModelBuilder::Process(std::string_view name, int32_t level) {
    TProces& process = *model_.Processes.AddNew();
    process.NAME = name;
    process.PROCESSID = level;
    // The numbering is per level. The new process is already in the list and on its level when the
    // number is asked for.
    process.PROCESSNO = model_.Processes.NextProcessNo(level);
    return process;
}

TDataStore& ModelBuilder::DataStore(std::string_view name, int32_t level, int32_t entityId) {
    TDataStore& store = *model_.DataStores.AddNew();
    store.NAME = name;
    store.PROCESSID = level;
    store.ENTITYID = entityId;
    return store;
}

TTerminator& ModelBuilder::Terminator(std::string_view name, int32_t level) {
    TTerminator& terminator = *model_.Terminators.AddNew();
    terminator.NAME = name;
    terminator.PROCESSID = level;
    return terminator;
}

// An end is stored as kind and ID, because processes, terminators and data stores are numbered in
// separate lists. The level is taken as given and not compared with those of the two ends.
TDataFlow& ModelBuilder::Flow(const TBase& from, const TBase& to, int32_t level) {
    TDataFlow& flow = *model_.DataFlows.AddNew();
    flow.FROMOBJTYPE = EndKind(from);
    flow.FROMID = from.ID;
    flow.TOOBJTYPE = EndKind(to);
    flow.TOID = to.ID;
    flow.PROCESSID = level;
    return flow;
}

// The definition is registered while the members are initialised, before the body runs, so
// SetDatabase can already find it. The defaults come after it because they are those of the
// database just set.
TestProject::TestProject() : definition(global.AddTestDefinition()) {
    model.SetDatabase(kTestDatabaseId);
    model.ApplyDatabaseDefaults();
}

}  // namespace zentaro::testing
