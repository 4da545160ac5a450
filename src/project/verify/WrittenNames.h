#pragma once

namespace zentaro {

class TEntita;
class TProjekt;

// Which names a script writes besides those of its tables and columns: constraint names of each
// kind (a column's where it has a check, is unique or has a default), index names and domain names.
// A name no script writes is not measured against the database's limits.
struct WrittenNames {
    bool primaryKeys = true;
    bool foreignKeys = true;
    bool alternateKeys = true;
    bool checks = true;
    bool uniques = true;
    bool defaults = true;
    bool indexes = true;
    bool domains = true;
};

// What the database's capabilities let a script write (as the alter script writes them).
WrittenNames NamesTheDatabaseWrites(TProjekt& model);
// Of those, the primary and foreign key constraint names only where the model's generation settings
// choose "Generate primary key constraint names" and "Generate foreign key constraint names".
WrittenNames NamesTheModelGenerates(TProjekt& model);
// Whether the table's primary key constraint name is written: as NamesTheModelGenerates says, except
// for a key held by its column's type (SQLite's INTEGER PRIMARY KEY AUTOINCREMENT), which takes none.
// Needs the model's links.
bool PkNameWritten(TProjekt& model, const TEntita& table);

}  // namespace zentaro
