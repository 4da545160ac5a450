#pragma once

namespace zentaro {

class TGlobal;

namespace access {
class LibraryLoader;
}

// "Interbase via Native Link" and "Interbase via BDE" of the main window: each opens its modal
// InterBase dialog, whose models open in windows of the main window.
void InstallInterbaseDialogs(TGlobal& program, access::LibraryLoader& loader);
void RemoveInterbaseDialogs();

}  // namespace zentaro
