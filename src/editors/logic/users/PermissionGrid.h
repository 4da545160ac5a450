#pragma once

#include <memory>
#include <vector>

#include "editors/logic/users/AccessLists.h"

namespace zentaro {

class TProjekt;
class TUserPermiss;

// The columns of the rights grid.
enum class PermissionColumn : int { Number = 0, ObjectType, Name, Select, Insert, Update, Delete, Execute, DRI, All };
constexpr int kPermissionColumns = 10;

// What a cell shows: nothing (the object type has no such right), granted or not granted.
enum class PermissionMark { None, Granted, NotGranted };

PermissionMark PermissionCellMark(const TUserPermiss& row, int column);
// A click on a cell: the right flipped through its setter, "All" revokes a full row and grants
// any other; the text columns do nothing.
void TogglePermission(TUserPermiss& row, int column);

// One row per entity, procedure and view of the project (in that order) for one owner: a copy of
// the owner's working right on the object or an empty one, named after the object.
std::vector<std::unique_ptr<TUserPermiss>> MakePermissionRows(TProjekt& project, const TNewList<TBase>& permissions,
                                                              AccessOwner owner);
// The rows into the working rights: a row with a right updates or adds the owner's record, an
// empty row removes the record it had.
void CommitPermissionRows(TProjekt& project, TNewList<TBase>& permissions,
                          const std::vector<std::unique_ptr<TUserPermiss>>& rows);

}  // namespace zentaro
