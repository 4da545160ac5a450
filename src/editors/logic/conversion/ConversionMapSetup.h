#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editors/logic/conversion/DatabaseConversion.h"
#include "project/definitions/TPrevodSadyMapGlobal.h"

namespace zentaro {

class DefinitionStore;
class TPrevodSadyMap;
class TPrevodSadyMapDataType;
class UiPrompt;

// A line of the setup's tree: the change flag and the texts of "From", "To", "Length", "Dec."
// (the sizes empty where the target type takes none).
struct ConversionMapLine {
    bool changed = false;
    std::string from;
    std::string to;
    std::string length;
    std::string scale;
};

// The decisions of "Database Conversion Setup": a private working set of conversion maps built
// from the stored ones, the pair shown, which cells may be edited, the checks of the edits, and OK,
// which stores the user's choices and writes the user definition file.
class ConversionMapSetup {
public:
    enum class Cell { To, Length, Scale };

    // The source and target chosen at first; a definition not listed chooses the list's first.
    ConversionMapSetup(DefinitionStore& definitions, UiPrompt& prompt, int32_t targetId, int32_t sourceId);

    // "Convert from": every built-in definition; "Convert to": every enabled one; both by name.
    const std::vector<DefinitionChoice>& Sources() const { return sources_; }
    const std::vector<DefinitionChoice>& Targets() const { return targets_; }
    int32_t SourceId() const { return sourceId_; }
    int32_t TargetId() const { return targetId_; }
    void ChooseSource(int32_t id) { sourceId_ = id; }
    void ChooseTarget(int32_t id) { targetId_ = id; }

    // The shown pair's lines; none when both sides are the same definition.
    std::vector<ConversionMapLine> Lines() const;
    // Ticking makes the line's mapping the user's own (its "To" editor opens then).
    void SetChanged(int line, bool changed);
    // Only the user's own lines, and the sizes only where the target type takes them.
    bool CanEdit(int line, Cell cell) const;
    // The target definition's types for the "To" list, and the line's among them (-1: none).
    std::vector<std::string> TargetTypeNames() const;
    int TargetTypeIndex(int line) const;
    void ChooseTargetType(int line, int typeIndex);
    // An integer is stored: -1 as it is, any other value clamped to the target type's range.
    // Other text is refused (false) and the old value stays.
    bool SetSize(int line, Cell cell, const std::string& text);

    // Stores the choices with the user's customisations and writes the user definition file. A file
    // that cannot be written is reported; the choices stay stored for the next save (false).
    bool Ok();

private:
    TPrevodSadyMap* ShownMap() const;
    TPrevodSadyMapDataType* Mapping(int line) const;

    DefinitionStore& definitions_;
    UiPrompt& prompt_;
    TPrevodSadyMapGlobal working_;
    std::vector<DefinitionChoice> sources_;
    std::vector<DefinitionChoice> targets_;
    int32_t sourceId_ = 0;
    int32_t targetId_ = 0;
};

}  // namespace zentaro
