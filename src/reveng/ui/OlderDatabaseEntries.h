#pragma once

namespace zentaro {

class TGlobal;

namespace access {
class LibraryLoader;
}

// "Paradox" and "Unsupported databases" of the main window: each opens its modal dialog, whose
// models open in windows of the main window.
void InstallOlderDatabaseDialogs(TGlobal& program, access::LibraryLoader& loader);
void RemoveOlderDatabaseDialogs();

}  // namespace zentaro
