#pragma once

#include <functional>
#include <optional>
#include <string>

#include "reveng/access/TextBridge.h"
#include "reveng/engines/paradox/ParadoxFileList.h"

namespace zentaro {

class GlobalContext;
class SchemaRunHost;
class TProjekt;

namespace paradox {

// The options of the "Settings" page.
struct ParadoxOptions {
    bool indexes = true;
    bool closeWhenDone = false;
    bool directoriesIntoStorage = true;
};

// What the Paradox dialog decides: the directory lines, the table files found in them with their
// ticks, and Run, which builds a model for the Paradox target from the ticked tables and hands it
// to its window.
class ParadoxFrontEnd {
public:
    static constexpr int32_t kParadoxDatabaseId = 1;

    ParadoxFrontEnd(GlobalContext& global, SchemaRunHost& host);

    // The directories, one per line (file-system paths).
    const StringList& DirectoryLines() const { return lines_; }
    void SetDirectoryLines(StringList lines) { lines_ = std::move(lines); }
    // Appends the directory of the chosen file as a line and refreshes.
    void AddDirectoryOf(const std::filesystem::path& chosenFile);
    void Refresh();

    const std::vector<ParadoxFile>& Files() const { return files_.Files(); }
    void SetTicked(int index, bool ticked) { files_.SetSelected(index, ticked); }

    // Builds the model of the ticked tables and opens its window. Names that Windows-1250 cannot
    // hold come in spelled forms, each object keeping its original (reveng::KeepOriginalNames), and
    // a message box lists them. The error text on failure (naming the file that could not be
    // read), with no model left behind.
    std::optional<std::string> Run(const ParadoxOptions& options);

    // Called after each table of a run, so the window stays responsive.
    std::function<void()> ProcessEvents;

private:
    void ConvertTable(TProjekt& model, const ParadoxFile& file, int position, const ParadoxOptions& options,
                      access::TextBridge& names);

    GlobalContext& global_;
    SchemaRunHost& host_;
    StringList lines_;
    ParadoxFileList files_;
};

}  // namespace paradox
}  // namespace zentaro
