#pragma once

#include <optional>

class QWidget;

namespace zentaro {

class TBase;
class TGlobal;
class TProjekt;

// The editor of a model object by its class, modal over the owner (the Model Explorer's double
// click): whether it changed the object (OK with nothing changed did not); nothing for a class
// without an editor.
std::optional<bool> EditModelObject(TGlobal& program, QWidget* owner, TProjekt& project, TBase& object);

}  // namespace zentaro
