/*
 * Edits a private working set of conversion maps, which reaches the stored maps only when Ok runs.
 * The chosen source and target IDs select the map shown, and the line queries and edits look their
 * line up in it anew, so a line number means something only for the pair chosen at that moment. A
 * line has to be ticked through SetChanged before ChooseTargetType or SetSize will alter it.
 */
#include "editors/logic/conversion/ConversionMapSetup.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "model/objects/TTyp.h"
#include "project/definitions/DefinitionStore.h"

namespace zentaro {

namespace {

// An ID that is not listed falls back to the first entry, and an empty list gives 0.
int32_t FirstOrGiven(const std::vector<DefinitionChoice>& choices, int32_t id) {
    for (const DefinitionChoice& choice : choices) {
        if (choice.id == id) {
            return id;
        }
    }
    return choices.empty() ? 0 : choices.front().id;
}

// Only spaces are trimmed, and the rest must be one whole number that fits 32 bits: " 12 " gives
// 12, while "12a", "+5", "1 2" and blank text are refused.
bool ParseSizeText(const std::string& text, int32_t& value) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) {
        return false;
    }
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end;
}

// A minimum above its maximum wins, as with the types' own sizes.
int32_t ClampToType(int32_t value, int32_t minimum, int32_t maximum) {
    // With minimum 10 and maximum 8, the value 9 is first lowered to 8 and then raised to 10.
    return std::max(minimum, std::min(value, maximum));
}

// The source definitions whose stored maps the choices touch.
std::set<int32_t> StoredSources(const TListPrevodSady& stored) {
    std::set<int32_t> ids;
    for (int i = 0; i < stored.Count(); ++i) {
        ids.insert(stored.GetItem(i)->IDFROM);
    }
    return ids;
}

}  // namespace

ConversionMapSetup::ConversionMapSetup(DefinitionStore& definitions, UiPrompt& prompt, int32_t targetId,
                                       int32_t sourceId)
    : definitions_(definitions), prompt_(prompt), targets_(EnabledDefinitionChoices(definitions)) {
    working_.Definitions = &definitions.TypeSets;
    working_.BuildMaps(definitions.CustomTypeSets.ConversionMaps.Maps);
    for (int i = 0; i < definitions.TypeSets.Count(); ++i) {
        const ttyp_sady& definition = *definitions.TypeSets.GetItem(i);
        sources_.push_back({definition.ID, definition.NAME});
    }
    std::stable_sort(sources_.begin(), sources_.end(), [](const DefinitionChoice& a, const DefinitionChoice& b) {
        return cp1250::CompareText(a.name, b.name) < 0;
    });
    // Both lists must be sorted by now, because the fallback takes the first entry by name.
    sourceId_ = FirstOrGiven(sources_, sourceId);
    targetId_ = FirstOrGiven(targets_, targetId);
}

// A null result also stands for equal sides, so callers have to test it before use.
TPrevodSadyMap* ConversionMapSetup::ShownMap() const {
    return sourceId_ == targetId_ ? nullptr : working_.FindMap(sourceId_, targetId_);
}

TPrevodSadyMapDataType* ConversionMapSetup::Mapping(int line) const {
    const TPrevodSadyMap* map = ShownMap();
    if (map == nullptr || line < 0 || line >= map->Mappings.Count()) {
        return nullptr;
    }
    return map->Mappings.GetItem(line);
}

std::vector<ConversionMapLine> ConversionMapSetup::Lines() const {
    std::vector<ConversionMapLine> lines;
    const TPrevodSadyMap* map = ShownMap();
    for (int i = 0; map != nullptr && i < map->Mappings.Count(); ++i) {
        const TPrevodSadyMapDataType& mapping = *map->Mappings.GetItem(i);
        const TTyp* source = mapping.SourceType();
        const TTyp* target = mapping.TargetType();
        ConversionMapLine line;
        line.changed = mapping.Changed;
        // A source type that cannot be resolved is shown under the name kept in the mapping
        // itself; without a target type the remaining texts stay empty.
        line.from = source != nullptr ? source->NAME : mapping.NAME;
        if (target != nullptr) {
            line.to = target->NAME;
            line.length = target->LLENGTH ? std::to_string(mapping.LENGTH) : "";
            line.scale = target->LDECIMAL ? std::to_string(mapping.DECIMAL) : "";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void ConversionMapSetup::SetChanged(int line, bool changed) {
    if (TPrevodSadyMapDataType* mapping = Mapping(line)) {
        mapping->Changed = changed;
    }
}

// The edit methods rely on this check: true for any cell means the mapping exists, and true for
// Length or Scale means its target type exists too.
bool ConversionMapSetup::CanEdit(int line, Cell cell) const {
    const TPrevodSadyMapDataType* mapping = Mapping(line);
    if (mapping == nullptr || !mapping->Changed) {
        return false;
    }
    const TTyp* target = mapping->TargetType();
    switch (cell) {
        case Cell::To:
            return true;
        case Cell::Length:
            return target != nullptr && target->LLENGTH;
        case Cell::Scale:
            return target != nullptr && target->LDECIMAL;
    }
    return false;
}

std::vector<std::string> ConversionMapSetup::TargetTypeNames() const {
    std::vector<std::string> names;
    if (const ttyp_sady* target = definitions_.TypeSets.FindById(targetId_)) {
        for (int i = 0; i < target->DataTypes.Count(); ++i) {
            names.push_back(target->DataTypes.GetItem(i)->NAME);
        }
    }
    return names;
}

int ConversionMapSetup::TargetTypeIndex(int line) const {
    const TPrevodSadyMapDataType* mapping = Mapping(line);
    const ttyp_sady* target = definitions_.TypeSets.FindById(targetId_);
    if (mapping == nullptr || target == nullptr) {
        return -1;
    }
    return target->DataTypes.IndexOfId(mapping->IDTODATATYPE);
}

void ConversionMapSetup::ChooseTargetType(int line, int typeIndex) {
    TPrevodSadyMapDataType* mapping = Mapping(line);
    const ttyp_sady* target = definitions_.TypeSets.FindById(targetId_);
    // CanEdit has already ruled out a null mapping, so the lines below may dereference it.
    if (!CanEdit(line, Cell::To) || target == nullptr || typeIndex < 0 || typeIndex >= target->DataTypes.Count()) {
        return;
    }
    const TTyp* type = target->DataTypes.GetItem(typeIndex);
    // Lines and CanEdit read the type through TargetType(), whereas TargetTypeIndex reads
    // IDTODATATYPE, so both have to name the same type.
    mapping->SetTargetType(type);
    mapping->IDTODATATYPE = type->ID;
}

bool ConversionMapSetup::SetSize(int line, Cell cell, const std::string& text) {
    int32_t value = 0;
    // value is filled only when the text parses, and the dereferences that follow depend on
    // CanEdit having succeeded.
    if (cell == Cell::To || !CanEdit(line, cell) || !ParseSizeText(text, value)) {
        return false;
    }
    TPrevodSadyMapDataType& mapping = *Mapping(line);
    const TTyp& type = *mapping.TargetType();
    if (cell == Cell::Length) {
        // The value -1 skips the clamp, which would otherwise raise it to the minimum. With a
        // range of 1 to 255, 300 is stored as 255 and 0 as 1, but -1 stays -1.
        mapping.LENGTH = value == -1 ? -1 : ClampToType(value, type.MINLENGTH, type.MAXLENGTH);
    } else {
        mapping.DECIMAL = value == -1 ? -1 : ClampToType(value, type.MINDECIMAL, type.MAXDECIMAL);
    }
    return true;
}

bool ConversionMapSetup::Ok() {
    TListPrevodSady& stored = definitions_.CustomTypeSets.ConversionMaps.Maps;
    // The sources are collected before and after storing, so one whose maps are present on only
    // one side is still marked. Sources 1 and 2 before and 2 and 3 after mark 1, 2 and 3.
    std::set<int32_t> touched = StoredSources(stored);
    working_.StoreExplicitMaps(stored);
    touched.merge(StoredSources(stored));
    for (const int32_t id : touched) {
        // A source without a customisation of its own has nothing to mark and is passed over.
        if (TCustom_Typ_Sady* customisation = definitions_.CustomTypeSets.FindTypeSet(id)) {
            customisation->Changed = true;
        }
    }
    return SaveCustomTypeSetsReported(definitions_, prompt_);
}

}  // namespace zentaro
