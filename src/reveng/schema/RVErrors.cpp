/*
 * Makes the numbered errors and the warnings of the conversion from the names and counts at hand.
 * Each error function returns a finished exception for the caller to throw; its text is in the log
 * by then, so even a result that is dropped leaves its line there. The Log functions write their
 * lines and return, and the caller carries on with the substitute they describe.
 */
#include "reveng/schema/RVErrors.h"

#include <string>

#include "model/common/Text.h"
#include "reveng/schema/TSchema.h"

// The texts keep their historic wording, run-together words included.
namespace zentaro {

namespace {

// Inner quotes are not doubled, so the result is meant for reading and not for use in SQL.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The two halves of the message of UniqueLinkItemCountError, which decides what stands between
// them.
constexpr const char* kUniqueLinkStart = "Should the foreign key be connected through one Unique item";
constexpr const char* kUniqueLinkEnd = "then the number of foreign key items must be only 1.";
constexpr const char* kReplacedWithDefault = "It will be replaced with default data type.";

}  // namespace

ERVFatalError NoDataTypeError(TSchema& schema, std::string_view column, std::string_view table) {
    // The braces construct the returned error in place through the constructor inherited from
    // ERVError.
    return {0, schema,
            "Attribute " + std::string(column) + " in entity " + std::string(table) + " has no data type set"};
}

ERVFatalError UnknownDictTypeError(TSchema& schema, std::string_view domain) {
    return {0, schema, "Could not find dictionary type " + std::string(domain) + "."};
}

ERVFatalError NoChildAttributeError(TSchema& schema, std::string_view childTable) {
    return {1, schema,
            "No attribute found in child table " + Quoted(childTable) + ", that would belong to the foreign key item."};
}

ERVFatalError NoParentAttributeError(TSchema& schema, std::string_view parentTable) {
    return {
        2, schema,
        "No attribute found in parent table " + Quoted(parentTable) + ", that would belong to the foreign key item"};
}

ERVFatalError ParentNotPrimaryKeyError(TSchema& schema, std::string_view column, std::string_view parentTable,
                                       std::string_view foreignKey) {
    return {4, schema,
            "The foreign key attribute " + Quoted(column) + " is not a primary key in table " + Quoted(parentTable) +
                "even though the relationship " + Quoted(foreignKey) + " is connected through a primary key."};
}

ERVFatalError UniqueItemNotFoundError(TSchema& schema, std::string_view constraint, std::string_view column) {
    return {8, schema,
            "An attribute could not be found for item " + std::string(constraint) + "." + std::string(column)};
}

// The halves are joined directly when the foreign key names its parent key, and by a carriage
// return and a blank when it does not; the number is 8 either way, so only this tells the cases
// apart in the log.
ERVFatalError UniqueLinkItemCountError(TSchema& schema, bool namesParentKey) {
    return {8, schema, std::string(kUniqueLinkStart) + (namesParentKey ? "" : "\r ") + kUniqueLinkEnd};
}

// Each Format call fills in one number: 3 foreign-key items against 2 key items read "Number of
// items (3) in the foreign key doesn't match the number of items in the alternate key (2), ".
ERVFatalError AlterKeyItemCountError(TSchema& schema, std::string_view foreignKey, int32_t foreignKeyItems,
                                     int32_t alterKeyItems) {
    return {9, schema,
            "Relationship " + Quoted(foreignKey) + " " +
                Format("Number of items (%d) in the foreign key doesn't match ", foreignKeyItems) +
                Format("the number of items in the alternate key (%d), ", alterKeyItems) +
                "through which the foreign key is connected."};
}

ERVFatalError AlterKeyItemMissingError(TSchema& schema, std::string_view column) {
    return {10, schema, "No item in the alternate key matchesthe item " + Quoted(column) + " in the foreign key"};
}

ERVFatalError LinkTypeUnknownError(TSchema& schema, std::string_view foreignKey) {
    return {14, schema, "Couldn't determinate the type of link of relationship " + Quoted(foreignKey)};
}

ERVNoFatalError DuplicateRoleUserLinkError(TSchema& schema) {
    return {11, schema, "Duplicated link between roles and users"};
}

ERVNoFatalError PermissionExistsError(TSchema& schema, PermissionObject object) {
    // Whatever is neither Entity nor Procedure is reported as a view, so a new enumerator needs
    // its own branch here.
    const char* kind = object == PermissionObject::Entity      ? "entity"
                       : object == PermissionObject::Procedure ? "procedure"
                                                               : "view";
    return {12, schema, std::string("Permissions for ") + kind + " exist already"};
}

// The data type to pass is the unknown one from the record, not its replacement.
void LogUnknownDictDataType(TSchema& schema, std::string_view dictType, int32_t dataType) {
    schema.Log("Dictionary type " + std::string(dictType) + Format(" contains unknown data type %d.", dataType));
    schema.Log(kReplacedWithDefault);
}

void LogUnknownColumnDataType(TSchema& schema, std::string_view column, std::string_view table, int32_t dataType) {
    schema.Log("Attribute " + std::string(column) + " in entity " + std::string(table) +
               Format(" contains unknown data type %d.", dataType));
    schema.Log(kReplacedWithDefault);
}

// The index name appears twice because the alternate key takes it over; asIndex changes just the
// end of the sentence.
void LogIndexAsAlterKey(TSchema& schema, std::string_view foreignKey, std::string_view index, std::string_view table,
                        bool asIndex) {
    schema.Log("Foreign key " + Quoted(foreignKey) + " references unique index " + Quoted(index) + " of table " +
               Quoted(table) + ", which is no key constraint: the model keeps the index as alternate key " +
               Quoted(index) + " too" +
               (asIndex ? ", made by the index alone." : ", which the create script makes as a UNIQUE constraint."));
}

}  // namespace zentaro
