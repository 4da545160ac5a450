#pragma once

class QWidget;

namespace zentaro {

class TBase;
class TGlobal;
class TProjekt;

// The editor of a model object by its class, modal over the owner (the Model Explorer's double
// click); true when it was closed with OK. A class without an editor opens nothing: false.
bool EditModelObject(TGlobal& program, QWidget* owner, TProjekt& project, TBase& object);

}  // namespace zentaro
