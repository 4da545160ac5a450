/*
 * Wires the four console events to the object's own Lines, so output gathers in memory and is
 * saved from there. The handlers hold this, so they serve only the object they were built in.
 */
#include "scripting/objects/TConsoleStringList.h"

#include "scripting/host/ScriptPaths.h"
#include "scripting/objects/ScriptTextFile.h"

namespace zentaro {

TConsoleStringList::TConsoleStringList(const DateFormatter& dates, std::function<void()> pump,
                                       const GlobalSettings& settings)
    : TConsole(dates, std::move(pump)) {
    OnWrite = [this](TConsole&, const std::string& text) { AppendToLastLine(Lines, text); };
    OnWriteln = [this](TConsole&, const std::string& text) { AppendAsLines(Lines, text); };
    OnClear = [this](TConsole&) { Lines.clear(); };
    // settings is held by reference and read at each save, so it must outlive this object.
    OnSaveToFile = [this, &settings](TConsole&, const std::string& fileName) {
        SaveScriptTextFile(ScriptFilePath(fileName, false, settings), Lines, false);
    };
}

}  // namespace zentaro
