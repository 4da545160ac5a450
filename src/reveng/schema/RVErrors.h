#pragma once

#include <cstdint>
#include <string_view>

#include "reveng/schema/ERVError.h"

// The errors and warnings of the conversion of a schema into a model, by number. Each error is
// logged when it is made (ERVError); the warnings only go to the log.
namespace zentaro {

class TSchema;

// 0: a column with neither data type nor domain.
ERVFatalError NoDataTypeError(TSchema& schema, std::string_view column, std::string_view table);
// 0: a column's domain without dictionary-type record.
ERVFatalError UnknownDictTypeError(TSchema& schema, std::string_view domain);
// 1 and 2: a foreign-key item whose child or parent column is missing.
ERVFatalError NoChildAttributeError(TSchema& schema, std::string_view childTable);
ERVFatalError NoParentAttributeError(TSchema& schema, std::string_view parentTable);
// 4: a foreign key through the primary key names a parent column that is no key column.
ERVFatalError ParentNotPrimaryKeyError(TSchema& schema, std::string_view column, std::string_view parentTable,
                                       std::string_view foreignKey);
// 8: a single-column unique constraint names no column of its table.
ERVFatalError UniqueItemNotFoundError(TSchema& schema, std::string_view constraint, std::string_view column);
// 8: a foreign key of several items fits no key; the two texts differ by whether it names the
// parent key.
ERVFatalError UniqueLinkItemCountError(TSchema& schema, bool namesParentKey);
// 9: the item counts of a foreign key and of its alternate key differ.
ERVFatalError AlterKeyItemCountError(TSchema& schema, std::string_view foreignKey, int32_t foreignKeyItems,
                                     int32_t alterKeyItems);
// 10: a parent column that is no item of the alternate key.
ERVFatalError AlterKeyItemMissingError(TSchema& schema, std::string_view column);
// 14: a single-item foreign key fits no key.
ERVFatalError LinkTypeUnknownError(TSchema& schema, std::string_view foreignKey);
// 11: a role-to-user link the model has already.
ERVNoFatalError DuplicateRoleUserLinkError(TSchema& schema);

// What a permission is given on (the object types of permission records).
enum class PermissionObject : uint8_t { Entity, Procedure, View };
// 12: the owner has permissions on that object already.
ERVNoFatalError PermissionExistsError(TSchema& schema, PermissionObject object);

// Warnings: an unknown data type, replaced with the default one (two log lines each).
void LogUnknownDictDataType(TSchema& schema, std::string_view dictType, int32_t dataType);
void LogUnknownColumnDataType(TSchema& schema, std::string_view column, std::string_view table, int32_t dataType);
// A foreign key onto a unique index that is no key: the index becomes an alternate key as well,
// which the create script makes as the index alone (asIndex) or as a constraint beside it.
void LogIndexAsAlterKey(TSchema& schema, std::string_view foreignKey, std::string_view index, std::string_view table,
                        bool asIndex);

}  // namespace zentaro
