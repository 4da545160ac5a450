#pragma once

namespace zentaro {

class IDesignWindow;
class TGlobal;

// Puts the version manager into the program: the main window opens ".dp2" files and new projects
// in its windows, a diagram window's "Insert Model into Version Manager" starts a new project and
// its "Compare Versions" opens the comparison dialog.
// The program object outlives the entries.
void InstallVersionManager(TGlobal& global);
// Takes the entries out again (before the program object goes).
void RemoveVersionManager();

// "Insert Model into Version Manager": "New project", then a new manager window in the main window
// with the diagram window's model as the project's first version. Nothing when cancelled; a
// project that could not be made closes its manager window again.
void CreateVersionProject(TGlobal& global, IDesignWindow& window);

// "Compare Versions": the comparison dialog, modal, with the diagram window's model as the new side;
// in version-manager mode it offers the other stored versions of the window's project.
void ShowVersionComparison(TGlobal& global, IDesignWindow& window);

}  // namespace zentaro
