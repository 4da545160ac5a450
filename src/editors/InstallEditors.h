#pragma once

namespace zentaro {

class TGlobal;

// Plugs the object editors into the program's doors, once at start-up before the main window is
// made: the model windows' dialog entries and object editors (DesignDialogs), the Model
// Explorer's editor and the main window's subsystem entries. Each editor fills its own entries
// here.
void InstallEditors(TGlobal& program);
// Empties every entry InstallEditors filled (tests that want the program without editors).
void RemoveEditors();

}  // namespace zentaro
