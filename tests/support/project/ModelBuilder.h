#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/common/Point.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDataFlow.h"
#include "model/objects/TDataStore.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TFreetext.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TProces.h"
#include "model/objects/TRazitko_item.h"
#include "model/objects/TRelace.h"
#include "model/objects/TSubmodel.h"
#include "model/objects/TTemplate.h"
#include "model/objects/TTerminator.h"
#include "model/objects/TToDoItem.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TUserEdit.h"
#include "model/objects/Tsubmod_item.h"
#include "project/projekt/TProjekt.h"
#include "support/project/FakeGlobal.h"

// Model content built in code for the tests of projects. Each call appends one object to its list
// of the model with the list's next ID (and the list's defaults, as AddNew gives them), fills the
// fields a test usually needs and returns the object for further changes:
//
//     TestProject p;                                   // a model on the test database
//     TEntita& customer = p.build.Entity("Customer");
//     TAtribut& id = p.build.Key(customer, "Id", kIntegerType);
//     TEntita& order = p.build.Entity("Order");
//     TRelace& places = p.build.Relation(customer, order);
//     p.build.ForeignKey(order, id, places);
//
// Nothing is migrated, checked or marked modified: the builder states the model as given.
namespace zentaro::testing {

class ModelBuilder {
public:
    explicit ModelBuilder(TProjekt& model) : model_(model) {}

    // NAME and TABLENAME the name.
    TEntita& Entity(std::string_view name);
    // NAME and COLNAME the name; the data type (the model's default type when 0) with its default
    // length and scale.
    TAtribut& Attribute(TEntita& entity, std::string_view name, int32_t dataTypeId = 0);
    // An attribute in the primary key (PK set).
    TAtribut& Key(TEntita& entity, std::string_view name, int32_t dataTypeId = 0);
    // A migrated foreign-key attribute of child referring to parentKey through relation, with
    // the parent key's name, column name and type.
    TAtribut& ForeignKey(TEntita& child, const TAtribut& parentKey, const TRelace& relation);
    // NAME from the list ("Relationship<ID>"), FKCONSTRAINT the model's DEFAULTPHRELNAME.
    TRelace& Relation(TEntita& parent, TEntita& child, uint8_t type = TRelace::kIdentifying);
    // An index with one item per column (item NAME the attribute's NAME), in the given order.
    TIndex& Index(TEntita& entity, std::string_view name, std::initializer_list<const TAtribut*> columns);
    TAlterKey& AlterKey(TEntita& entity, std::string_view name, std::initializer_list<const TAtribut*> columns);
    // DICTNAME the name.
    TDict_item& DictType(std::string_view name, int32_t dataTypeId, int32_t length = 0, int32_t decimal = 0);
    // A submodel with the model's display defaults.
    TSubmodel& Submodel(std::string_view name);
    // A placement of an entity, relationship, title-block placement or note in the submodel
    // (OBJECTTYPE by its class; anything else is a test mistake and throws).
    Tsubmod_item& Place(const TSubmodel& submodel, TBase& object, Point position = {});
    TFreetext& Note(std::string_view text);
    TRazitko_item& TitleBlockItem(Point position = {});
    TTrigger& Trigger(TEntita& entity, std::string_view name, std::string_view source);
    TToDoItem& ToDo(std::string_view text, uint8_t parentType = TToDoItem::kModel, int32_t parentId = 0);
    // A user-defined field of the model (Origin: the model).
    TUserEdit& UserEditor(std::string_view name, UserEditLevel level, uint8_t type = TUserEdit::kText,
                          std::string_view defaultValue = "");
    // A template of the model: a model template, or with ownerEntityId an entity template.
    TTemplate& Template(std::string_view name, std::string_view text, int32_t ownerEntityId = 0);
    // DFD objects on a level (0 the top level).
    TProces& Process(std::string_view name, int32_t level = 0);
    TDataStore& DataStore(std::string_view name, int32_t level = 0, int32_t entityId = 0);
    TTerminator& Terminator(std::string_view name, int32_t level = 0);
    TDataFlow& Flow(const TBase& from, const TBase& to, int32_t level = 0);

private:
    TProjekt& model_;
};

// A new model on the test database (kTestDatabaseId, with the database defaults applied) and a
// builder for it: the usual start of a test of a project.
struct TestProject {
    TestProject();

    FakeGlobal global;
    ttyp_sady& definition;  // of the test database
    TProjekt model{global};
    ModelBuilder build{model};
};

}  // namespace zentaro::testing
