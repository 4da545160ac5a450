#pragma once

namespace zentaro {

class TGlobal;

namespace access {
class LibraryLoader;
}

// The three SQL Server reverse-engineering windows of the main menu ("MS SQL via Native Link",
// "MS SQL via ADO", "MS SQL via ODBC"), each modal and owned by the main window.
void InstallMssqlDialogs(TGlobal& program, access::LibraryLoader& loader);
void RemoveMssqlDialogs();

}  // namespace zentaro
