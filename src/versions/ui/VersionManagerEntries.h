#pragma once

namespace zentaro {

class IDesignWindow;
class TGlobal;

// Puts the version manager into the program: the main window opens ".dp2" files and new projects
// in its windows, and a diagram window's "Insert Model into Version Manager" starts a new project.
// The program object outlives the entries.
void InstallVersionManager(TGlobal& global);
// Takes the entries out again (before the program object goes).
void RemoveVersionManager();

// "Insert Model into Version Manager": "New project", then a new manager window in the main window
// with the diagram window's model as the project's first version. Nothing when cancelled; a
// project that could not be made closes its manager window again.
void CreateVersionProject(TGlobal& global, IDesignWindow& window);

}  // namespace zentaro
