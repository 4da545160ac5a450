/*
 * Fills a model from a schema's records in a fixed order of steps. Run settles the column ordinals
 * and sorts the lists, then converts dictionary types, tables and columns; the steps for indexes,
 * keys, checks and triggers look up what these left behind. The shared state is tables_, where
 * each selected record stands beside its entity, its columns and their attributes, and
 * tablesByKey_, which leads from a table's name to its places there. Further maps keep dictionary
 * types, unique indexes, alternate keys, views and procedures as they are made, so that a step can
 * find the results of an earlier one.
 */
#include "reveng/schema/SchemaConversion.h"

#include "reveng/schema/ConvertToModel.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "model/common/Ascii.h"
#include "model/common/Cp1250.h"
#include "model/common/SqlLineBreaks.h"
#include "model/common/SqlTextParts.h"
#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TTyp.h"
#include "project/definitions/ttyp_sady.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"
#include "reveng/schema/RVErrors.h"

namespace zentaro {

namespace {

// The record's user variables become the object's variable lines.
// A record without variables leaves the object without a list of them.
void TakeVariables(const TReTable& record, TBase& object) {
    // The lines are what the object receives, so the variables have to be stored to them first.
    record.UserVariables().StoreToLines();
    object.SetUserVariableLines(record.UserVariables().Lines());
}

// Lifts ordinary columns above the key columns: column 3 becomes 1003, while a key column takes
// its place in the key, such as 1. This works as long as key orders stay below the shifted
// ordinals.
constexpr int32_t kColumnOrdinalShift = 1000;
// Added on top of the record's ordinal when the attribute is made: 1003 becomes 1053. A key column
// of order 2 starts at 52 and is set back to 2 by ConvertPrimaryKeys.
constexpr int32_t kAttributeOrderShift = 50;

}  // namespace

// Gives positions that hold for columns and attributes alike, or null for an unknown name. There
// are several when names differ only in what Key ignores or a column is recorded twice.
const std::vector<size_t>* SchemaConversion::Table::Columns(const std::string& nameKey) const {
    const auto it = columnsByName.find(nameKey);
    return it == columnsByName.end() ? nullptr : &it->second;
}

int SchemaConversion::Table::FirstColumn(const std::string& nameKey) const {
    const std::vector<size_t>* found = Columns(nameKey);
    // A list is created by its first push_back, so it has a front whenever it is found.
    return found == nullptr ? -1 : static_cast<int>(found->front());
}

SchemaConversion::SchemaConversion(TSchema& schema, TProjekt& project) : schema_(schema), project_(project) {}

std::string SchemaConversion::Key(std::string_view name) const {
    std::string key;
    AppendKey(key, name);
    return key;
}

// The form in which names are stored in the name maps and searched there, so both sides must come
// through here. A case-sensitive schema takes the name as it is, blanks included; otherwise " Id "
// and "ID" give the same key.
void SchemaConversion::AppendKey(std::string& key, std::string_view name) const {
    if (schema_.CaseSensitive) {
        key += name;
    } else {
        key += cp1250::UpperCase(TrimBlanksView(name));
    }
}

void SchemaConversion::WriteTableKey(std::string& key, std::string_view catalog, std::string_view schema,
                                     std::string_view name) const {
    // The line feeds keep the parts apart: catalog "A" with schema "BC" must not give the same key
    // as "AB" with "C". The caller's string is overwritten, so one buffer can serve many records.
    key.clear();
    AppendKey(key, catalog);
    key += '\n';
    AppendKey(key, schema);
    key += '\n';
    AppendKey(key, name);
}

std::string SchemaConversion::TableKey(std::string_view catalog, std::string_view schema, std::string_view name) const {
    std::string key;
    WriteTableKey(key, catalog, schema, name);
    return key;
}

std::string SchemaConversion::TableKey(const TSchemaTableItem& record) const {
    return TableKey(record.TableCatalog, record.TableSchema, record.TableName);
}

// A table that is unknown or was not selected gives an empty list, so callers simply loop and its
// columns, keys and triggers drop out without an error.
const std::vector<size_t>& SchemaConversion::TablesOf(const std::string& tableKey) const {
    static const std::vector<size_t> kNone;
    const auto it = tablesByKey_.find(tableKey);
    return it == tablesByKey_.end() ? kNone : it->second;
}

namespace {

// Each object's NAME in its readable form where no other object of the group has that name
// already (names of one kind are told apart without regard to case); the others keep theirs.
template <class Objects>
void ReadableNames(const Objects& objects) {
    // All present names are entered before the first one changes. With both "Order" in quotes and
    // a bare Order in the group, the quoted one therefore keeps its quotes, whichever comes first.
    std::unordered_set<std::string> taken;
    for (const auto* object : objects) {
        taken.insert(cp1250::UpperCase(object->NAME));
    }
    for (auto* object : objects) {
        std::string readable = SchemaConversion::ReadableName(object->NAME);
        // The insert both tests and reserves the new name, so two objects cannot be given the same
        // readable name.
        if (readable != object->NAME && taken.insert(cp1250::UpperCase(readable)).second) {
            object->NAME = std::move(readable);
        }
    }
}

}  // namespace

void SchemaConversion::Run() {
    PrepareOrdinals();
    // Fetched before SortLists mixes the tables, because ConvertColumns looks a table up once for
    // each run of neighbouring columns. The records have their new ordinals by now.
    const std::vector<TSchemaColumns*> columns = Records<TSchemaColumns>(SchemaList::Columns);
    SortLists();
    ConvertDictTypes();
    ConvertTables();
    ConvertColumns(columns);
    ConvertIndexes();
    ConvertPrimaryKeys();
    ConvertUniqueConstraints();
    ConvertForeignKeys();
    // The names people read (role names too stay as the database writes them, as do the physical
    // names): after the foreign keys, which compare the names as the database wrote them.
    ReadableNames(project_.Entities.Items());
    for (const Table& table : tables_) {
        ReadableNames(table.attributes);
    }
    ReadableNames(project_.Relations.Items());
    ConvertChecks();
    ConvertCodeObjects();
    ConvertSecurity();
    // Has to follow the foreign keys, since it changes just the attributes that belong to one.
    ApplyExportTypes();
    const SqlLexicon lexicon = DefinitionLexicon(project_.TypeSet());
    project_.SCRIPTBEFORE = SplitSqlCodeLines(schema_.BeforeScript, lexicon);
    project_.SCRIPTAFTER = SplitSqlCodeLines(schema_.AfterScript, lexicon);
    UpdateRelationPartiality(project_);
    // As a load records them: a later migration changes only what the user changed in a parent.
    for (TAtribut* attribute : project_.Attributes.Items()) {
        attribute->StoreInheritedValues();
    }
}

// Primary-key columns first, in key order; the others after them in their own order. The first
// column of a key's name takes the order of the last key record naming it.
void SchemaConversion::PrepareOrdinals() {
    // Table key, then column key, then the column's order in the primary key. With columns A, B, C
    // at 1, 2, 3 and a key on C of order 1, the loop below leaves 1001, 1002 and 1, which sorts as
    // C, A, B.
    std::unordered_map<std::string, std::unordered_map<std::string, int32_t>> keyOrders;
    for (const TSchemaPrimaryKeys* key : Records<TSchemaPrimaryKeys>(SchemaList::PrimaryKeys)) {
        keyOrders[TableKey(*key)][Key(key->ColumnName)] = key->Ordinal;
    }
    SameTable same;
    std::unordered_map<std::string, int32_t>* orders = nullptr;
    for (TSchemaColumns* column : Records<TSchemaColumns>(SchemaList::Columns)) {
        // The shift goes into the record itself and stays there after the conversion; a key column
        // has it overwritten below.
        column->Ordinal += kColumnOrdinalShift;
        if (keyOrders.empty()) {
            continue;
        }
        // The lookup is repeated only when the table changes; for its neighbours orders still
        // points to the same table's entry, or is null when that table has no key.
        if (!same.Is(*column)) {
            const auto table = keyOrders.find(TableKey(*column));
            orders = table == keyOrders.end() ? nullptr : &table->second;
        }
        if (orders != nullptr) {
            const auto order = orders->find(Key(column->ColumnName));
            if (order != orders->end()) {
                column->Ordinal = order->second;
                // Once used, the entry is removed, so a second column of the same key name keeps
                // its shifted ordinal.
                orders->erase(order);
            }
        }
    }
}

bool SchemaConversion::SameTable::Is(const TSchemaTableItem& record) {
    // Compares the texts as written, not their keys: another spelling of the same table costs one
    // more lookup but gives the same places. known_ keeps a first record with empty names from
    // matching the initial empty members.
    if (known_ && record.TableCatalog == catalog_ && record.TableSchema == schema_ && record.TableName == name_) {
        return true;
    }
    known_ = true;
    catalog_ = record.TableCatalog;
    schema_ = record.TableSchema;
    name_ = record.TableName;
    return false;
}

const std::vector<size_t>& SchemaConversion::TablesOf(const TSchemaTableItem& record) {
    // Reuses one buffer for the key instead of building a string for each record; the reference
    // returned leads into tablesByKey_, not into the buffer.
    WriteTableKey(keyBuffer_, record.TableCatalog, record.TableSchema, record.TableName);
    return TablesOf(keyBuffer_);
}

void SchemaConversion::SortLists() {
    for (SchemaList list : {SchemaList::PrimaryKeys, SchemaList::ForeignKeys, SchemaList::Columns,
                            SchemaList::UniqueConstraints, SchemaList::Indexes}) {
        // Ordinals repeat from table to table, so records with equal ones must stay in their
        // order. The grouping steps depend on this sorting: the first record of an index or
        // constraint is the one that supplies its common properties.
        schema_.List(list).StableSort([](const TReTable& a, const TReTable& b) { return a.Ordinal < b.Ordinal; });
    }
}

void SchemaConversion::ConvertDictTypes() {
    const TList_typ* dataTypes = project_.DataTypes();
    for (const TSchemaDictTypes* record : Records<TSchemaDictTypes>(SchemaList::DictTypes)) {
        int32_t dataType = record->DataType;
        // A project without a list of data types counts as knowing none, so each record is then
        // logged and given the default type.
        if (dataTypes == nullptr || dataTypes->FindById(dataType) == nullptr) {
            LogUnknownDictDataType(schema_, record->DictTypeName, record->DataType);
            dataType = project_.GetDefaultTypeId();
        }
        TDict_item& item = *project_.DictTypes.AddNew();
        item.NAME = record->DictTypeName;
        item.DICTNAME = record->DictTypeName;
        item.DATATYPEID = dataType;
        item.LENGTH = record->Length;
        item.DECIMAL = record->Decimal;
        item.DEFAULT = record->Default;
        item.CHECK = record->Check;
        item.USERDATATYPE = record->UserDataType;
        item.DESCRIPTION = record->Description;
        item.DEF = record->Def;
        item.DEF2 = record->Def2;
        TakeVariables(*record, item);
        // emplace keeps the first entry: a second dictionary type of the same key still becomes an
        // item of the model, but columns are linked to the first.
        dictTypes_.emplace(Key(record->DictTypeName), &item);
    }
}

void SchemaConversion::ConvertTables() {
    const SqlLexicon lexicon = DefinitionLexicon(project_.TypeSet());
    int32_t n = 0;
    for (TSchemaTables* record : Records<TSchemaTables>(SchemaList::Tables)) {
        if (!record->Selected) {
            continue;
        }
        ++n;
        TEntita& entity = *project_.Entities.AddNew();
        entity.NAME = record->TableName;
        entity.TABLENAME = record->TableName;
        // n counts the selected tables from 1, and each coordinate that is 0 is replaced on its
        // own. The 12th table without a position lands at x = (12 % 10) * 70 = 140 and y = 12 * 10
        // = 120.
        entity.POSITION = {record->X != 0 ? record->X : (n % 10) * 70, record->Y != 0 ? record->Y : n * 10};
        if (record->Color != 0) {
            entity.COLOR = static_cast<uint32_t>(record->Color);
        }
        entity.STORAGE = SplitSqlCodeLines(record->Storage, lexicon);
        entity.DESCRIPTION = SplitCrLfLines(record->Description);
        entity.USERTRIGGER = SplitSqlCodeLines(record->Others, lexicon);
        TakeVariables(*record, entity);
        // size() is the position the next line fills, so these two lines must keep their order.
        // Positions are stored rather than pointers because tables_ may move its elements as it
        // grows.
        tablesByKey_[TableKey(*record)].push_back(tables_.size());
        tables_.push_back({record, &entity});
    }
}

// The columns come table by table: each table's places are found once, and the columns then take
// the sorted list's order (a stable sort of the same order by the same key).
void SchemaConversion::ConvertColumns(const std::vector<TSchemaColumns*>& unsorted) {
    std::vector<std::pair<TSchemaColumns*, const std::vector<size_t>*>> placed;
    placed.reserve(unsorted.size());
    SameTable same;
    // Points into tablesByKey_ or to the shared empty list. The map no longer changes once the
    // tables are converted, so the pointers kept in placed stay valid.
    const std::vector<size_t>* places = nullptr;
    for (TSchemaColumns* record : unsorted) {
        if (!same.Is(*record)) {
            places = &TablesOf(*record);
        }
        placed.emplace_back(record, places);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first->Ordinal < b.first->Ordinal; });
    const TList_typ* dataTypes = project_.DataTypes();
    for (const auto& [record, tables] : placed) {
        // When several selected tables share a key, the column becomes an attribute in each of
        // them.
        for (size_t t : *tables) {
            Table& table = tables_[t];
            TAtribut& attribute = *project_.Attributes.AddNew();
            attribute.NAME = record->ColumnName;
            attribute.COLNAME = record->ColumnName;
            attribute.LENGTH = record->Length;
            attribute.DECIMAL = record->Decimal;
            attribute.NOTNULL = !record->Nullable;
            attribute.DEF = record->Def;
            attribute.DEF2 = record->Def2;
            attribute.USERDATATYPE = record->UserDataType;
            attribute.DEFAULTCONSTRAINT = record->DefaultConstraintName;
            attribute.DESCRIPTION = record->Description;
            attribute.OVERRIDECHECK = record->OverrideCheck;
            attribute.OVERRIDEDEFAULT = record->OverrideDefault;
            attribute.Ordinal = record->Ordinal + kAttributeOrderShift;
            TakeVariables(*record, attribute);
            // A data type in the record wins over a domain. With data type 0 the column must name
            // a domain that ConvertDictTypes has stored, otherwise the conversion stops here.
            if (record->DataType != 0) {
                attribute.DATATYPEID = record->DataType;
                if (dataTypes == nullptr || dataTypes->FindById(record->DataType) == nullptr) {
                    LogUnknownColumnDataType(schema_, attribute.NAME, table.record->TableName, record->DataType);
                    attribute.DATATYPEID = project_.GetDefaultTypeId();
                }
            } else if (IsBlank(record->DictTypeName)) {
                throw NoDataTypeError(schema_, record->ColumnName, record->TableName);
            } else {
                const auto dictType = dictTypes_.find(Key(record->DictTypeName));
                if (dictType == dictTypes_.end()) {
                    throw UnknownDictTypeError(schema_, record->DictTypeName);
                }
                attribute.DICTTYPEID = dictType->second->ID;
            }
            attribute.DEFAULT = record->Default;
            attribute.ENTITYID = table.entity->ID;
            // The position is taken before the record and the attribute are added. Both lists grow
            // together, so one position finds the column and its attribute.
            table.columnsByName[Key(record->ColumnName)].push_back(table.columns.size());
            table.columns.push_back(record);
            table.attributes.push_back(&attribute);
            attributes_.emplace(attribute.ID, &attribute);
        }
    }
}

void SchemaConversion::ConvertIndexes() {
    const SqlLexicon lexicon = DefinitionLexicon(project_.TypeSet());
    const ByTable<TSchemaIndex> byTable = GroupByTable<TSchemaIndex>(SchemaList::Indexes);
    for (const Table& table : tables_) {
        const auto found = byTable.find(TableKey(*table.record));
        if (found == byTable.end()) {
            continue;
        }
        // One group per index name, in order of first appearance.
        std::vector<std::string> order;
        std::unordered_map<std::string, std::vector<const TSchemaIndex*>> groups;
        for (const TSchemaIndex* record : found->second) {
            // An empty group means the name is new. The order list is needed because the map gives
            // back its names in no particular order.
            auto& group = groups[Key(record->IndexName)];
            if (group.empty()) {
                order.push_back(Key(record->IndexName));
            }
            group.push_back(record);
        }
        for (const std::string& name : order) {
            const std::vector<const TSchemaIndex*>& group = groups[name];
            // The properties of the index as a whole come from its first record, while the
            // description ends up as that of the last one, set in the item loop.
            const TSchemaIndex& first = *group.front();
            TIndex& index = *project_.Indexes.AddNew();
            index.ENTITYID = table.entity->ID;
            index.NAME = first.IndexName;
            index.STORAGE = SplitSqlCodeLines(first.Storage, lexicon);
            index.CASESENSITIVE = first.CaseSensitive;
            TakeVariables(first, index);
            index.UNIQUE = first.Unique;
            index.DESCENDING = first.DescendingIndex;
            index.FILTER = first.Filter;
            index.DESCRIPTION = first.Description;
            // An index on an expression gets its text and no items. It leaves here before
            // CLUSTERED is set and before it could be entered among the unique indexes.
            if (first.ExprType) {
                index.STAND = false;
                index.EXPRESSION = first.Expression;
                continue;
            }
            index.CLUSTERED = first.Clustered;
            std::vector<TIndex_item*>* uniqueItems = nullptr;
            // Only a unique index without a filter is remembered, since a filtered one guarantees
            // uniqueness just for the rows its filter admits.
            if (index.UNIQUE && IsBlank(index.FILTER)) {
                // Points into the entry just added, and is used up before the next index can add
                // another entry and move this one.
                uniqueItems = &uniqueIndexes_[index.ENTITYID].emplace_back(&index, std::vector<TIndex_item*>()).second;
            }
            for (const TSchemaIndex* record : group) {
                index.DESCRIPTION = record->Description;
                const int column = table.FirstColumn(Key(record->ColumnName));
                // An item whose column the table does not have is left out, and the index keeps
                // its others.
                if (column < 0) {
                    continue;
                }
                TIndex_item& item = *project_.IndexItems.AddNew();
                item.INDEXID = index.ID;
                item.ATTRIBUTEID = table.attributes[static_cast<size_t>(column)]->ID;
                // The low byte alone is kept: 1 stays 1, while 257 would become 1 as well.
                item.ORDINAL = static_cast<uint8_t>(record->Ordinal & 0xFF);
                item.DESCENDING = record->DescendingColumn;
                item.NAME = record->ColumnName;
                if (uniqueItems != nullptr) {
                    uniqueItems->push_back(&item);
                }
            }
        }
    }
}

void SchemaConversion::ConvertPrimaryKeys() {
    for (TSchemaPrimaryKeys* record : Records<TSchemaPrimaryKeys>(SchemaList::PrimaryKeys)) {
        for (size_t t : TablesOf(*record)) {
            // The records arrive sorted by ordinal, so each table collects its key columns in key
            // order.
            tables_[t].primaryKeys.push_back(record);
        }
    }
    for (Table& table : tables_) {
        for (const TSchemaPrimaryKeys* key : table.primaryKeys) {
            // Set again for each key record, so the last one names the constraint, even when its
            // column is not found in the table.
            table.entity->PKCONSTRAINT = key->PkName;
            if (const std::vector<size_t>* columns = table.Columns(Key(key->ColumnName))) {
                for (size_t column : *columns) {
                    table.attributes[column]->SetPK(true);
                    // Replaces the shifted ordinal from ConvertColumns with the plain place in the
                    // key, so that key attributes stay ahead of the others.
                    table.attributes[column]->Ordinal = key->Ordinal;
                }
            }
        }
    }
}

void SchemaConversion::ConvertUniqueConstraints() {
    const ByTable<TSchemaUniqueConstraints> byTable =
        GroupByTable<TSchemaUniqueConstraints>(SchemaList::UniqueConstraints);
    for (const Table& table : tables_) {
        const auto found = byTable.find(TableKey(*table.record));
        if (found == byTable.end()) {
            continue;
        }
        std::vector<std::string> order;
        std::unordered_map<std::string, std::vector<const TSchemaUniqueConstraints*>> groups;
        for (const TSchemaUniqueConstraints* record : found->second) {
            auto& group = groups[Key(record->ConstraintName)];
            if (group.empty()) {
                order.push_back(Key(record->ConstraintName));
            }
            group.push_back(record);
        }
        for (const std::string& name : order) {
            const std::vector<const TSchemaUniqueConstraints*>& group = groups[name];
            const TSchemaUniqueConstraints& first = *group.front();
            // A constraint on a single column becomes a property of its attribute, unless the
            // schema asks for alternate keys throughout. Constraints of several columns take the
            // path below in either case.
            if (group.size() == 1 && !schema_.UniqueAsAlterKey) {
                const int column = table.FirstColumn(Key(first.ColumnName));
                if (column < 0) {
                    // Without its column there is nothing to carry the constraint, so this is an
                    // error; an alternate key below merely skips a column it cannot find.
                    throw UniqueItemNotFoundError(schema_, first.ConstraintName, first.ColumnName);
                }
                TAtribut& attribute = *table.attributes[static_cast<size_t>(column)];
                attribute.UNIQUE = true;
                attribute.UNIQUECONSTRAINT = first.ConstraintName;
                first.UserVariables().StoreToLines();
                attribute.UserVariables().StoreToLines();
                // Works on a copy, as SetLines replaces the whole list: the attribute's own
                // variables come first, then those of the constraint. Both sides were stored to
                // their lines just before.
                StringList lines = attribute.UserVariables().Lines();
                lines.insert(lines.end(), first.UserVariables().Lines().begin(), first.UserVariables().Lines().end());
                attribute.UserVariables().SetLines(std::move(lines));
                continue;
            }
            TAlterKey& key = *project_.AlterKeys.AddNew();
            key.NAME = first.ConstraintName;
            key.ALTERKEYNAME = first.ConstraintName;
            key.ENTITYID = table.entity->ID;
            TakeVariables(first, key);
            // The key is entered by entity and by name, and its items by its ID further down. A
            // name can lead to several keys because different tables may use the same one.
            alterKeysByEntity_[key.ENTITYID].push_back(&key);
            alterKeysByName_[Key(key.ALTERKEYNAME)].push_back(&key);
            for (const TSchemaUniqueConstraints* record : group) {
                if (const std::vector<size_t>* columns = table.Columns(Key(record->ColumnName))) {
                    for (size_t column : *columns) {
                        TAlterKeyItem& item = *project_.AlterKeyItems.AddNew();
                        item.ALTERKEYID = key.ID;
                        item.ATTRIBUTEID = table.attributes[column]->ID;
                        item.ORDINAL = record->Ordinal;
                        item.NAME = record->ColumnName;
                        item.DESCENDING = record->DescendingColumn;
                        // Taken from the last record whose column was found; if none was, the key
                        // stays without items and description.
                        key.DESCRIPTION = record->Description;
                        alterKeyItems_[key.ID].push_back(&item);
                    }
                }
            }
        }
    }
}

namespace {

// A name without the double quotes a reader may give it in, and without its schema.
std::string_view BareName(std::string_view name) {
    // For example dbo.Orders gives Orders, but "a.b" in quotes gives a.b, because a dot inside the
    // quotes belongs to the name.
    name = TrimBlanksView(name);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        return name.substr(1, name.size() - 2);
    }
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

}  // namespace

void SchemaConversion::ConvertChecks() {
    const SqlLexicon lexicon = DefinitionLexicon(project_.TypeSet());
    // The name the database gives a column's check written without one ("%tablename%_%colname%_check").
    std::string databaseNamed;
    if (ttyp_sady* definition = project_.TypeSet()) {
        databaseNamed = TrimBlanks(definition->UserVariables().GetString("DefaultCheckName"));
    }
    const auto namedByDatabase = [&databaseNamed](const TSchemaCheckColumnConstraints& record, const TEntita& table,
                                                  const TAtribut& column) {
        // A pattern without the column's name cannot tell which column a check belongs to, so no
        // check then counts as named by the database.
        if (databaseNamed.empty() || databaseNamed.find("%colname%") == std::string::npos) {
            return false;
        }
        // With the pattern %tablename%_%colname%_check, column Qty of table Orders gives
        // Orders_Qty_check, which is compared with the bare constraint name.
        const std::string name = ReplaceTextPairs(databaseNamed, {"%tablename%", std::string(BareName(table.TABLENAME)),
                                                                  "%colname%", std::string(BareName(column.COLNAME))});
        return SameTextTrim(BareName(record.ConstraintName), name);
    };
    // A column holds one check: a further one of it is a check of its table, as a check of a table's
    // own record would be. The column's is the one the database named for it, as a create script
    // writing the column's check without a name makes it, else the first.
    std::unordered_map<const TAtribut*, const TSchemaCheckColumnConstraints*> checked;
    for (const auto* record : Records<TSchemaCheckColumnConstraints>(SchemaList::ColumnCheckConstraints)) {
        for (size_t t : TablesOf(*record)) {
            const Table& table = tables_[t];
            if (const std::vector<size_t>* columns = table.Columns(Key(record->ColumnName))) {
                for (size_t column : *columns) {
                    TAtribut& attribute = *table.attributes[column];
                    // emplace stores the record only when the attribute holds no check yet; first
                    // tells whether it did, and held leads to the holder in both cases.
                    const auto [held, first] = checked.emplace(&attribute, record);
                    if (!first) {
                        const TSchemaCheckColumnConstraints* further = record;
                        // The newcomer takes the column only if it bears the database's name and
                        // the holder does not. Take ck1, Orders_Qty_check and ck3 on one column:
                        // ck1 gets it first, gives way to the second and moves to the table, and
                        // ck3 goes straight to the table.
                        if (namedByDatabase(*record, *table.entity, attribute) &&
                            !namedByDatabase(*held->second, *table.entity, attribute)) {
                            further = held->second;
                            held->second = record;
                            attribute.CHECK = record->Text;
                            attribute.CHECKCONSTRAINT = record->ConstraintName;
                        }
                        // further is whichever of the two lost the column, so no check is dropped.
                        AddTableCheck(*table.entity, further->TableName, further->ConstraintName, further->Text,
                                      lexicon);
                        continue;
                    }
                    attribute.CHECK = record->Text;
                    attribute.CHECKCONSTRAINT = record->ConstraintName;
                    // A column of a domain with a check of its own keeps it beside the domain's.
                    if (attribute.DICTTYPEID > 0) {
                        attribute.OVERRIDECHECK = true;
                    }
                }
            }
        }
    }
    for (const auto* record : Records<TSchemaCheckConstraints>(SchemaList::CheckConstraints)) {
        for (size_t t : TablesOf(*record)) {
            AddTableCheck(*tables_[t].entity, record->TableName, record->ConstraintName, record->Text, lexicon);
        }
    }
}

// Adds a statement such as "alter table Orders add constraint ck_qty check (Qty > 0)", closed by
// the schema's terminator, to the entity's extra statements. ConvertTables must have run before,
// as it assigns that list from the record and would overwrite what is added here.
void SchemaConversion::AddTableCheck(TEntita& entity, const std::string& tableName, const std::string& name,
                                     const std::string& text, const SqlLexicon& lexicon) {
    // A check without a name is left for the database to name.
    const std::string named = IsBlank(name) ? std::string() : " constraint " + DdlName(name);
    // A line comment the check ends in ends before the parenthesis.
    const std::string statement = "alter table " + DdlName(tableName) + " add" + named + " check (" +
                                  WithCommentEnded(text, lexicon) + ")" + schema_.Terminator;
    // A list holding nothing but blanks is replaced, so that the statement does not start after
    // empty lines.
    if (IsBlank(JoinLines(entity.USERTRIGGER))) {
        entity.USERTRIGGER = SplitSqlCodeLines(statement, lexicon);
    } else {
        for (std::string& line : SplitSqlCodeLines(statement, lexicon)) {
            entity.USERTRIGGER.push_back(std::move(line));
        }
    }
}

// A name the template already gave in its quoted form: "..." with every inner quote doubled.
bool SchemaConversion::IsQuotedName(std::string_view name) {
    // The length test keeps a single quote character from serving as both the opening and the
    // closing one.
    if (name.size() < 2 || name.front() != '"' || name.back() != '"') {
        return false;
    }
    const std::string_view inside = name.substr(1, name.size() - 2);
    for (size_t i = 0; i < inside.size(); ++i) {
        // A quote must be followed by its twin, which the ++i inside the condition steps over. So
        // "a""b" passes, while "a"b" and the two-part "a"."b" do not; a bare pair of quotes passes
        // too.
        if (inside[i] == '"' && (i + 1 >= inside.size() || inside[++i] != '"')) {
            return false;
        }
    }
    return true;
}

// Reads the name part by part between dots and drops the quotes: "my schema"."Order" becomes my
// schema.Order, and "say ""hi""" becomes say "hi". A name that does not follow this form anywhere
// comes back unchanged as a whole, never half converted.
std::string SchemaConversion::ReadableName(std::string_view name) {
    std::string readable;
    size_t at = 0;
    bool anyQuoted = false;
    // at may equal the size for one more round, so that an empty name or an empty part after a
    // final dot is read as a bare part and the dot is kept.
    while (at <= name.size()) {
        if (at < name.size() && name[at] == '"') {
            // "..." with every inner quote doubled, up to a dot or the end.
            size_t end = at + 1;
            std::string part;
            for (; end < name.size(); ++end) {
                if (name[end] == '"') {
                    if (end + 1 < name.size() && name[end + 1] == '"') {
                        part += '"';
                        ++end;
                        continue;
                    }
                    break;
                }
                part += name[end];
            }
            // Gives up when the closing quote is missing, when nothing stands between the quotes,
            // or when something other than a dot follows them.
            if (end >= name.size() || part.empty() || (end + 1 < name.size() && name[end + 1] != '.')) {
                return std::string(name);
            }
            readable += part;
            anyQuoted = true;
            at = end + 1;
        } else {
            const size_t dot = name.find('.', at);
            const std::string_view part = name.substr(at, dot == std::string_view::npos ? dot : dot - at);
            // A quote in the middle of a bare part, as in a"b, does not fit the form either.
            if (part.find('"') != std::string_view::npos) {
                return std::string(name);
            }
            readable += part;
            at = dot == std::string_view::npos ? name.size() : dot;
        }
        if (at >= name.size()) {
            break;
        }
        // Here at stands on the dot that ended the part; it is copied and passed.
        readable += '.';
        ++at;
    }
    return anyQuoted ? readable : std::string(name);
}

// Gives a name as a statement needs it, in quotes only where they are required. Without a target
// definition there are no rules to go by and the name stays as it is, as does one already quoted,
// which would otherwise be quoted twice.
std::string SchemaConversion::DdlName(const std::string& name) const {
    const ttyp_sady* definition = project_.TypeSet();
    if (definition == nullptr || name.empty() || IsQuotedName(name)) {
        return name;
    }
    bool delimit = false;
    for (const std::string& keyword : definition->KEYWORDS) {
        // Keywords are compared without regard to case, so Order is quoted when the definition
        // lists ORDER.
        delimit = delimit || cp1250::SameText(TrimBlanksView(keyword), name);
    }
    bool upper = false;
    bool lower = false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool isUpper = IsAsciiUpper(c);
        const bool isLower = IsAsciiLower(c);
        upper = upper || isUpper;
        lower = lower || isLower;
        // Bytes from 0x80 up count as plain, so accented letters alone do not force quotes; the
        // definition's own list of invalid characters can still rule them out. A blank, as in
        // order items, is not plain.
        const bool plain = isUpper || isLower || IsAsciiDigit(c) || c == '_' || byte >= 0x80;
        delimit = delimit || !plain || definition->INVALIDCHARACTERS.find(c) != std::string::npos;
    }
    // A database that tells cases apart keeps a mixed-case name only when it is quoted.
    delimit = delimit || (schema_.CaseSensitive && upper && lower);
    if (!delimit) {
        return name;
    }
    // The definitions hold no quote of their own: the standard double quote, doubled inside.
    std::string result = "\"";
    // An inner quote is written twice, so a"b becomes "a""b", the form IsQuotedName recognises.
    for (const char c : name) {
        result += c;
        if (c == '"') {
            result += c;
        }
    }
    return result + "\"";
}

void SchemaConversion::ConvertCodeObjects() {
    const SqlLexicon lexicon = DefinitionLexicon(project_.TypeSet());
    for (const auto* record : Records<TSchemaTriggers>(SchemaList::Triggers)) {
        // A trigger needs an entity, so one of a table that was not selected is left out; text
        // objects, views and procedures below are taken regardless of the tables.
        for (size_t t : TablesOf(*record)) {
            TTrigger& trigger = *project_.Triggers.AddNew();
            trigger.ENTITYID = tables_[t].entity->ID;
            trigger.SOURCE = SplitSqlCodeLines(record->Text, lexicon);
            trigger.ENABLED = true;
            trigger.TYPE = TTrigger::kTrigger;
            trigger.NAME = record->TriggerName;
        }
    }
    for (const auto* record : Records<TSchemaTextObjects>(SchemaList::TextObjects)) {
        TTextObject& object = *project_.TextObjects.AddNew();
        object.NAME = record->TextObjectName;
        object.TYPE = record->TextObjectType;
        object.SOURCE = SplitSqlCodeLines(record->Text, lexicon);
    }
    // Views and procedures are kept as TTrigger objects too, told apart by TYPE and tied to no
    // entity by ENTITYID 0. The map keeps the first object of a name, though each record becomes
    // an object.
    const auto code = [&](const TSchemaSource& record, uint8_t type, std::unordered_map<std::string, TTrigger*>& map) {
        TTrigger& object = *project_.Triggers.AddNew();
        object.TYPE = type;
        object.NAME = record.Name;
        object.SOURCE = SplitSqlCodeLines(record.Text, lexicon);
        object.ENTITYID = 0;
        map.emplace(Key(record.Name), &object);
    };
    for (const auto* record : Records<TSchemaViews>(SchemaList::Views)) {
        code(*record, TTrigger::kView, views_);
    }
    for (const auto* record : Records<TSchemaProcedures>(SchemaList::Procedures)) {
        code(*record, TTrigger::kProcedure, procedures_);
    }
}

// Gives foreign-key attributes the type that their data type names in EXPORTTO, together with its
// length and decimals. An attribute without a data type of its own is passed over.
void SchemaConversion::ApplyExportTypes() {
    const TList_typ* dataTypes = project_.DataTypes();
    if (dataTypes == nullptr) {
        return;
    }
    for (TAtribut* attribute : project_.Attributes.Items()) {
        if (!attribute->IsForeignKey() || attribute->DATATYPEID == 0) {
            continue;
        }
        const TTyp* type = dataTypes->FindById(attribute->DATATYPEID);
        // The replacement must itself be in the list, otherwise the attribute keeps its type. It
        // is a single step: an EXPORTTO of the replacement is not followed.
        if (type != nullptr && type->EXPORTTO != 0 && dataTypes->FindById(type->EXPORTTO) != nullptr) {
            attribute->DATATYPEID = type->EXPORTTO;
            attribute->LENGTH = type->EXPORTTOLENGTH;
            attribute->DECIMAL = type->EXPORTTODECIMAL;
        }
    }
}

void ConvertToModel(TSchema& schema, TProjekt& project) {
    // The conversion object lives for this one call, so its maps and positions are gone afterwards
    // and just the project and the changed records remain.
    SchemaConversion(schema, project).Run();
}

}  // namespace zentaro
