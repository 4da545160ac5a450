#pragma once

namespace zentaro {

class DefinitionStore;
class TList_Packages;
class TPackage;
class TProjekt;
class UserEditorCopies;
struct Guid;

// The package commands of the templates editor on the live lists. A user editor is changed on its
// working copy, marked so that applying the copies takes the change to its list.

// Switches the package and its templates on or off in the program's system templates (built-in
// and the user's), the built-in definition and the user customisation of the model's database,
// the templates and editors of every user customisation, and the editor copies; the model's own
// templates stay as they are.
void SetPackageEnabled(DefinitionStore& definitions, TProjekt& model, UserEditorCopies& editors, TPackage& package,
                       bool enabled);

// Deletes the package's templates everywhere (the model's included), marks its editor copies
// removed, deletes its editors from the definitions that have no copies, and deletes the package
// from both package lists. The package may be freed by this.
void RemovePackage(DefinitionStore& definitions, TProjekt& model, UserEditorCopies& editors, const Guid& package);

// RemovePackage for every package of the list, the last first.
void RemoveAllPackages(DefinitionStore& definitions, TProjekt& model, UserEditorCopies& editors,
                       TList_Packages& packages);

// Items of a package the user's package list does not hold belong to no package any more: the
// user's system templates, the templates of the built-in definition of the model's database, the
// model's templates and the editor copies.
void DetachForeignPackages(DefinitionStore& definitions, TProjekt& model, UserEditorCopies& editors);

}  // namespace zentaro
