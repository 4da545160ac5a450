#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

class TProjekt;
class TToDoItem;

// The object a to-do list was opened for: a TToDoItem kind and, for entities and relationships,
// the object's ID (0 otherwise).
struct ToDoBinding {
    int32_t kind = 1;
    int32_t id = 0;
};

// Which notes the list shows, relative to its object.
enum class ToDoFilterMode : int { Object = 0, All = 1, Category = 2, Dependent = 3 };

bool ToDoMatchesFilter(const TProjekt& project, const TToDoItem& note, ToDoBinding binding, ToDoFilterMode mode);

// "%s-%s" (object name, kind name) for an entity or relationship that exists, else the kind name.
std::string ToDoObjectText(const TProjekt& project, const TToDoItem& note);

// The columns of the list.
enum class ToDoColumn : int { Done = 0, Text, Category, Owner, Priority, Object, Date };

// One shown line of the list.
struct ToDoRow {
    TToDoItem* note;
    std::string text;  // the first line of TEXT
    std::string category;
    std::string owner;
    std::string priority;
    std::string object;
    std::string date;  // "Today", "Yesterday" or the date
};

// The notes that pass the filter, in list order.
std::vector<ToDoRow> ToDoRows(TProjekt& project, ToDoBinding binding, ToDoFilterMode mode);

// The sort order of a column: open notes before done ones, the newest date first, the other
// columns as text without case.
bool ToDoRowLess(const ToDoRow& a, const ToDoRow& b, ToDoColumn column);

}  // namespace zentaro
