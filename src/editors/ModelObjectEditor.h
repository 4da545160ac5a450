#pragma once

#include <optional>

class QWidget;

namespace zentaro {

class TBase;
class TGlobal;
class TProjekt;

// The editor of a model object by its class, modal over the owner (the Model Explorer's double
// click): whether it was closed with OK; nothing for a class without an editor.
std::optional<bool> EditModelObject(TGlobal& program, QWidget* owner, TProjekt& project, TBase& object);

}  // namespace zentaro
