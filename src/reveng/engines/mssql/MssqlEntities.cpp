#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/mssql/MssqlRows.h"
#include "reveng/engines/mssql/MssqlTypes.h"
#include "reveng/engines/mssql/TRevBdeMSSQL.h"
#include "reveng/engines/mssql/Tdma.h"

namespace zentaro::mssql {

namespace {

constexpr int32_t kSysnameUserType = 256;
constexpr int32_t kEntitiesPerRow = 7;
constexpr int32_t kGridStep = 90;
constexpr int32_t kGridOrigin = 20;
constexpr int32_t kAllowsNulls = 0x08;
constexpr int32_t kIdentity = 0x80;
constexpr int32_t kCharId = 10;
constexpr int32_t kCharLength = 10;
constexpr int32_t kBigintId = 47;
constexpr int32_t kSqlVariantId = 190;

// The first object of that id and type code, defaults and rules standing by themselves.
const tSpTable* BoundObject(const TRVList& tables, int32_t objectId, std::string_view kind) {
    for (const tSpTable* object : Rows<tSpTable>(tables)) {
        if (object->id == objectId && TypeCode(object->type) == kind && object->parent_obj == 0) {
            return object;
        }
    }
    return nullptr;
}

}  // namespace

void TRevBdeMSSQL::MakeDictTypes() {
    for (int i = Types.Count() - 1; i >= 0; --i) {
        if (Types.As<tSysType>(i).xusertype == kSysnameUserType) {
            Types.Delete(i);
        }
    }
    if (Version() == Tdma::kVersion65) {
        return;
    }
    for (tSysType* type : Rows<tSysType>(Types)) {
        if (type->xtype == type->xusertype) {
            continue;
        }
        const int32_t dataTypeId = MapXType(type->xtype);
        TDict_item& item =
            *Project->DictTypes.AddDictType(type->name, dataTypeId, HasTypeLength(dataTypeId) ? type->prec : 0,
                                            HasTypeScale(dataTypeId) ? type->scale : 0);
        item.DICTNAME = type->name;
        SetUserBoolean(item, "lnulltype", type->allownulls);
        SetUserString(item, "utypeowner", type->type_owner);
        type->dictType = &item;
        for (const tSpTable* object : Rows<tSpTable>(Tables)) {
            if (type->tdefault != 0 && object->id == type->tdefault && TypeCode(object->type) == "D") {
                SetUserString(item, "utypedefobject", object->table_name);
            }
            if (type->domain != 0 && object->id == type->domain && TypeCode(object->type) == "R") {
                SetUserString(item, "utyperuleobject", object->table_name);
            }
        }
    }
}

void TRevBdeMSSQL::MakeEntities() {
    int32_t counter = 0;
    for (tSpTable* table : Rows<tSpTable>(Tables)) {
        if (!table->selected) {
            continue;
        }
        TEntita& entity = *AddEntity(*Project);
        entity.NAME = table->table_name;
        entity.TABLENAME = entity.NAME;
        SetUserString(entity, "owner", table->table_owner);
        entity.POSITION = {(counter % kEntitiesPerRow) * kGridStep + kGridOrigin,
                           (counter / kEntitiesPerRow) * kGridStep + kGridOrigin};
        table->entity = &entity;
        ++counter;
        Log(Format("Table %s", entity.NAME.c_str()));
        MakeAttributes(*table);
        MakePrimaryKey(*table);
        if (WithIndexes) {
            MakeIndexes(*table);
        }
    }
}

void TRevBdeMSSQL::MakeAttributes(const tSpTable& table) {
    for (tSpColumn* column : Rows<tSpColumn>(Columns)) {
        if (column->id != table.id) {
            continue;
        }
        TAtribut& attribute = *Project->Attributes.AddNew();
        attribute.ENTITYID = table.entity->ID;
        attribute.NAME = column->name;
        attribute.COLNAME = column->name;
        attribute.NOTNULL = (column->status & kAllowsNulls) == 0;
        if ((column->status & kIdentity) != 0) {
            SetUserBoolean(attribute, "identity", true);
        }
        MapColumnType(*column, attribute);
        if (column->cdefault != 0) {
            if (const tSpTable* object = BoundObject(Tables, column->cdefault, "D")) {
                SetUserString(attribute, "defobject", object->table_name);
            }
        }
        if (column->domain != 0) {
            if (const tSpTable* object = BoundObject(Tables, column->domain, "R")) {
                SetUserString(attribute, "ruleobject", object->table_name);
            }
        }
        column->attribute = &attribute;
    }
}

void TRevBdeMSSQL::MapColumnType(const tSpColumn& column, TAtribut& attribute) {
    attribute.DATATYPEID = 0;
    attribute.LENGTH = 0;
    attribute.DECIMAL = 0;
    attribute.DICTTYPEID = 0;
    if (Version() != Tdma::kVersion65) {
        if (column.xtype == column.xusertype) {
            attribute.DATATYPEID = MapXType(column.xtype);
        } else {
            for (const tSysType* type : Rows<tSysType>(Types)) {
                if (type->xusertype == column.xusertype) {
                    attribute.DICTTYPEID = type->dictType != nullptr ? type->dictType->ID : 0;
                }
            }
            if (attribute.DICTTYPEID == 0) {
                attribute.DATATYPEID = MapXType(column.xtype);
            }
        }
    } else {
        attribute.DATATYPEID = MapUserType65(column.usertype);
        if (attribute.DATATYPEID == 0) {
            attribute.DATATYPEID = MapStorageType65(column.type, column.usertype);
        }
        if (attribute.DATATYPEID == 0) {
            MakeDictType65(column, attribute);
        }
    }
    const bool unknown = attribute.DATATYPEID == 0 && attribute.DICTTYPEID == 0;
    const bool newerType = attribute.DATATYPEID == kBigintId || attribute.DATATYPEID == kSqlVariantId;
    if (unknown || (newerType && Version() != Tdma::kVersion2000)) {
        attribute.DATATYPEID = kCharId;
        attribute.LENGTH = kCharLength;
        return;
    }
    if (HasTypeLength(attribute.DATATYPEID)) {
        attribute.LENGTH = column.prec;
    }
    if (HasTypeScale(attribute.DATATYPEID)) {
        attribute.DECIMAL = column.scale;
    }
}

void TRevBdeMSSQL::MakeDictType65(const tSpColumn& column, TAtribut& attribute) {
    attribute.DATATYPEID = kCharId;
    attribute.LENGTH = kCharLength;
    const tSysType* type = nullptr;
    for (const tSysType* candidate : Rows<tSysType>(Types)) {
        if (candidate->usertype == column.usertype) {
            type = candidate;
            break;
        }
    }
    if (type == nullptr) {
        return;
    }
    const TDict_item* item = nullptr;
    for (const TDict_item* existing : Project->DictTypes.Items()) {
        if (SameTextTrim(existing->NAME, type->name)) {
            item = existing;
            break;
        }
    }
    if (item == nullptr) {
        TDict_item& added = *Project->DictTypes.AddDictType(type->name, kCharId, type->length, 0);
        added.DICTNAME = added.NAME;
        item = &added;
    }
    attribute.DATATYPEID = 0;
    attribute.LENGTH = 0;
    attribute.DICTTYPEID = item->ID;
}

void TRevBdeMSSQL::MakePrimaryKey(const tSpTable& table) {
    TRVList keys;
    Catalog->LoadPrimaryKeys(keys, table);
    const std::vector<const tSpColumn*> columns = ColumnsOf(table);
    for (const tSpPKey* key : Rows<tSpPKey>(keys)) {
        table.entity->PKCONSTRAINT = key->Pk_Name;
        for (const tSpColumn* column : columns) {
            if (SameTextTrim(column->name, key->Column_Name)) {
                column->attribute->SetPK(true);
            }
        }
    }
}

void TRevBdeMSSQL::MakeIndexes(const tSpTable& table) {
    const std::vector<const tSpColumn*> columns = ColumnsOf(table);
    for (const tSysIndex* index : Rows<tSysIndex>(Indexes)) {
        if (!index->IsIndex() || index->IsStatistics() || index->id != table.id || index->IsPrimaryKey() ||
            index->IsUniqueConstraint()) {
            continue;
        }
        TIndex& item = *Project->Indexes.AddNew();
        item.ENTITYID = table.entity->ID;
        item.NAME = index->name;
        item.UNIQUE = index->IsUnique();
        item.CLUSTERED = index->IsClustered();
        Log(Format("Index %s", item.NAME.c_str()));
        TRVList keyColumns;
        Catalog->LoadIndexColumns(keyColumns, table, index->name);
        for (const tSpStatistic* keyColumn : Rows<tSpStatistic>(keyColumns)) {
            for (const tSpColumn* column : columns) {
                if (SameTextTrim(column->name, keyColumn->Column_Name)) {
                    TIndex_item& indexColumn = *Project->IndexItems.AddNew();
                    indexColumn.INDEXID = item.ID;
                    indexColumn.ATTRIBUTEID = column->attribute->ID;
                    indexColumn.NAME = column->name;
                }
                Pump();
            }
        }
    }
}

}  // namespace zentaro::mssql
