/*
 * Answers questions about a model by following IDs from list to list: attribute to dictionary type
 * to data type, and for foreign keys on to the export type. The data types belong to the model's
 * type set, so without one the type texts formatted here come out empty. TypeOfDictType is the
 * step shared by the name texts, the physical texts and GetAttributeTypeDetails, which leaves the
 * choice of check and default to GetAttributeRuleTexts. The column lists are gathered by scanning
 * the item lists and keep their order.
 */
#include <unordered_set>

#include "model/lists/ListScan.h"
#include "project/definitions/SqlNames.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/AttributeTypeDetails.h"
#include "project/projekt/ColumnLists.h"
#include "project/projekt/TProjekt.h"

// What the editors, the explorer and the generator ask of a model: type texts, column lists,
// key words and the placeholders of stored texts.
namespace zentaro {

namespace {

// The data type of a dictionary type; with resolve its export type when it names one that exists.
const TTyp* TypeOfDictType(const TList_typ* types, const TDict_item& dictType, bool resolve) {
    const TTyp* type = types != nullptr ? types->FindById(dictType.DATATYPEID) : nullptr;
    // An EXPORTTO that finds no type falls through to the type itself. Only one step is taken: the
    // export type's own EXPORTTO is not followed.
    if (type != nullptr && resolve && type->HasExportType()) {
        if (const TTyp* exported = types->FindById(type->EXPORTTO)) {
            return exported;
        }
    }
    return type;
}

}  // namespace

// A positive dataTypeId wins and dictTypeId is then ignored; otherwise the dictionary type
// supplies the ID. The message appears only when neither ID is positive; an ID that finds nothing
// just gives null.
TTyp* TProjekt::GetDataType(int32_t dataTypeId, int32_t dictTypeId) const {
    if (dataTypeId <= 0) {
        if (dictTypeId <= 0) {
            ShowErrorMessage(global_.GetPrompt(), "Error on retrieving datatype.");
            return nullptr;
        }
        const TDict_item* dictType = DictTypes.FindById(dictTypeId);
        dataTypeId = dictType != nullptr ? dictType->DATATYPEID : 0;
    }
    const TList_typ* types = DataTypes();
    return types != nullptr ? types->FindById(dataTypeId) : nullptr;
}

std::string TProjekt::FormatDictType(const TDict_item& dictType, bool resolve) const {
    const TTyp* type = TypeOfDictType(DataTypes(), dictType, resolve);
    return type != nullptr ? type->FormatName(dictType.LENGTH, dictType.DECIMAL) : std::string();
}

std::string TProjekt::FormatDictTypePhysical(const TDict_item& dictType, bool resolve) const {
    const TTyp* type = TypeOfDictType(DataTypes(), dictType, resolve);
    return type != nullptr ? type->FormatType(dictType.LENGTH, dictType.DECIMAL) : std::string();
}

std::string TProjekt::GetDictName(int32_t dictTypeId) const {
    const TDict_item* dictType = DictTypes.FindById(dictTypeId);
    return dictType != nullptr ? dictType->DICTNAME : std::string();
}

std::string TProjekt::GetEntityName(int32_t entityId) const {
    const TEntita* entity = Entities.FindById(entityId);
    return entity != nullptr ? entity->NAME : std::string();
}

std::string TProjekt::FormatAttributeType(int32_t attributeId) const {
    const TAtribut* attribute = Attributes.FindAttribute(attributeId);
    return attribute != nullptr ? FormatAttributeType(*attribute) : std::string();
}

// A dictionary type takes the place of the attribute's own DATATYPEID, LENGTH and DECIMAL. Only a
// foreign key asks for the export type, so a key column can show one type in the parent and
// another in the child.
std::string TProjekt::FormatAttributeType(const TAtribut& attribute) const {
    if (attribute.DICTTYPEID > 0) {
        const TDict_item* dictType = DictTypes.FindById(attribute.DICTTYPEID);
        return dictType != nullptr ? FormatDictType(*dictType, attribute.IsForeignKey()) : std::string();
    }
    const TList_typ* types = DataTypes();
    const TTyp* type = types != nullptr ? types->FindById(attribute.DATATYPEID) : nullptr;
    return type != nullptr ? type->FormatName(attribute.LENGTH, attribute.DECIMAL) : std::string();
}

std::string TProjekt::FormatAttributeTypePhysical(const TAtribut& attribute) const {
    return attribute.GetSQLDataType();
}

AttributeTypeDetails TProjekt::GetAttributeTypeDetails(int32_t attributeId) const {
    const TAtribut* attribute = Attributes.FindById(attributeId);
    return attribute != nullptr ? zentaro::GetAttributeTypeDetails(*this, *attribute) : AttributeTypeDetails();
}

// A dictionary type that is not found counts as none, and the attribute's own fields are used.
// Without a data type the length, decimal and rule texts are still filled, but typeName,
// dataTypeId and physicalType keep their initial values.
AttributeTypeDetails GetAttributeTypeDetails(const TProjekt& model, const TAtribut& attribute) {
    AttributeTypeDetails details;
    details.checkConstraint = attribute.CHECKCONSTRAINT;
    details.def = attribute.DEF;
    details.def2 = attribute.DEF2;
    const TList_typ* types = model.DataTypes();
    const TDict_item* dictType = attribute.DICTTYPEID > 0 ? model.DictTypes.FindById(attribute.DICTTYPEID) : nullptr;
    const TTyp* type = nullptr;
    if (dictType == nullptr) {
        type = types != nullptr ? types->FindById(attribute.DATATYPEID) : nullptr;
        details.length = attribute.LENGTH;
        details.decimal = attribute.DECIMAL;
        details.defaultValue = attribute.DEFAULT;
        details.check = attribute.CHECK;
    } else {
        type = TypeOfDictType(types, *dictType, false);
        details.length = dictType->LENGTH;
        details.decimal = dictType->DECIMAL;
        // A foreign key takes the export type, sized as the dictionary type's type says.
        const TTyp* exported = TypeOfDictType(types, *dictType, attribute.IsForeignKey());
        // They differ only for a foreign key whose export type exists, so neither pointer is null
        // inside: a missing type makes both lookups null. With a dictionary length of 20 and
        // EXPORTTOLENGTH 10, an export type with LLENGTH set starts from 10, one without it from
        // 20, and ClampLengthScale then has the last word.
        if (exported != type) {
            if (exported->LLENGTH) {
                details.length = type->EXPORTTOLENGTH;
            }
            if (exported->LDECIMAL) {
                details.decimal = type->EXPORTTODECIMAL;
            }
            exported->ClampLengthScale(details.length, details.decimal);
            type = exported;
        }
        const AttributeRuleTexts rules = GetAttributeRuleTexts(model, attribute);
        details.defaultValue = *rules.defaultValue;
        details.check = *rules.check;
    }
    if (type != nullptr) {
        details.typeName = type->NAME;
        details.dataTypeId = type->ID;
        details.physicalType = type->FormatType(details.length, details.decimal);
    }
    return details;
}

// The result points into the attribute or the dictionary item and is valid only while that object
// lives. Check and default are chosen separately: with OVERRIDECHECK set and OVERRIDEDEFAULT
// clear, the attribute's check goes with the dictionary's default. Without a dictionary type the
// override flags do not matter.
AttributeRuleTexts GetAttributeRuleTexts(const TProjekt& model, const TAtribut& attribute) {
    const std::string& check = attribute.CHECK;
    const std::string& defaultValue = attribute.DEFAULT;
    const TDict_item* dictType = attribute.DICTTYPEID > 0 ? model.DictTypes.FindById(attribute.DICTTYPEID) : nullptr;
    if (dictType == nullptr) {
        return {&check, &defaultValue};
    }
    const std::string& dictCheck = dictType->CHECK;
    const std::string& dictDefault = dictType->DEFAULT;
    return {attribute.OVERRIDECHECK ? &check : &dictCheck, attribute.OVERRIDEDEFAULT ? &defaultValue : &dictDefault};
}

// Columns follow the order of AlterKeyItems, not of Attributes, and an item whose attribute is not
// found is left out.
std::string TProjekt::GetAlterKeyColumns(int32_t alterKeyId) const {
    StringList names;
    for (const TAlterKeyItem* item : AlterKeyItems.Items()) {
        if (item->ALTERKEYID != alterKeyId) {
            continue;
        }
        if (const TAtribut* attribute = Attributes.FindById(item->ATTRIBUTEID)) {
            names.push_back(attribute->COLNAME);
        }
    }
    return JoinComma(names);
}

// The index items carry the names themselves, so no attribute is looked up here.
std::string TProjekt::GetIndexColumns(int32_t indexId) const {
    StringList names;
    for (const TIndex_item* item : IndexItems.Items()) {
        if (item->INDEXID == indexId) {
            names.push_back(item->NAME);
        }
    }
    return JoinComma(names);
}

// These are the NAMEs of the parent entity's primary key attributes, in list order. An unknown
// relationship matches no attribute.
std::string TProjekt::GetParentKeyNames(int32_t relationId) const {
    const TRelace* relation = Relations.FindById(relationId);
    StringList names;
    for (const TAtribut* attribute : Attributes.Items()) {
        if (relation != nullptr && attribute->ENTITYID == relation->PARENTENTITYID && attribute->PK) {
            names.push_back(attribute->NAME);
        }
    }
    return JoinComma(names);
}

// The items are matched through their index, so the entity's index IDs are collected first. One
// pass over the items with a set lookup then replaces a scan of all indexes for each item.
void TProjekt::CopyEntityIndexItems(int32_t entityId, TNewList<TBase>& target) const {
    std::unordered_set<int32_t> indexes;
    for (const TIndex* index : Indexes.Items()) {
        if (index->ENTITYID == entityId) {
            indexes.insert(index->ID);
        }
    }
    CopyWhere(IndexItems, target, [&](const TIndex_item& item) { return indexes.contains(item.INDEXID); });
}

void TProjekt::CopyEntityAlterKeyItems(int32_t entityId, TNewList<TBase>& target) const {
    std::unordered_set<int32_t> keys;
    for (const TAlterKey* key : AlterKeys.Items()) {
        if (key->ENTITYID == entityId) {
            keys.insert(key->ID);
        }
    }
    CopyWhere(AlterKeyItems, target, [&](const TAlterKeyItem& item) { return keys.contains(item.ALTERKEYID); });
}

// The list belongs to the type set, not to the model, so a pointer kept across SetDatabase still
// leads to the former database's words.
const StringList* TProjekt::GetKeywords() const {
    const ttyp_sady* definition = TypeSet();
    return definition != nullptr ? &definition->KEYWORDS : nullptr;
}

bool TProjekt::IsKeyword(std::string_view name) const {
    const StringList* keywords = GetKeywords();
    // Words kept for type names (PostgreSQL's name, date, money ...) are no key words.
    return keywords != nullptr && std::ranges::any_of(*keywords, [name](const std::string& word) {
               return !SqlNames::IsTypeWord(word) && SameTextTrim(word, name);
           });
}

// The three macro methods only forward; a new placeholder is added in the attribute, relationship
// or index class.
std::string TProjekt::ExpandAttributeMacros(std::string_view text, const TAtribut& attribute) const {
    return attribute.ExpandMacros(text);
}

std::string TProjekt::ExpandRelationMacros(std::string_view text, const TRelace& relation) const {
    return relation.ExpandRelationMacros(text);
}

std::string TProjekt::ExpandIndexMacros(std::string_view text, const TIndex& index) const {
    return index.ExpandIndexMacros(text);
}

}  // namespace zentaro
