#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <variant>

namespace zentaro {

// How much of each entity a diagram shows; the numbers are the stored ones.
enum class DisplayLevel : uint8_t {
    Entities = 0,  // names only
    PrimaryKeys = 1,
    AllKeys = 2,
    Attributes = 3,
};
inline constexpr DisplayLevel kLastDisplayLevel = DisplayLevel::Attributes;

// The switches of a submodel's diagram. Each is stored in a field of the submodel
// (TSubmodel::SetViewFlag); the diagram and the main window's check marks read them as ViewFlags.
enum class ViewFlag : uint8_t {
    Shadow,
    PhysicalView,
    DisplayIndexes,
    RelationshipNames,
    FullRoleNames,
    StraightLines,
    AttributeHighlighting,
    AlignInColumns,
    DictionaryTypes,
};
inline constexpr size_t kViewFlagCount = 9;

// A set of view switches.
class ViewFlags {
public:
    ViewFlags() = default;
    ViewFlags(std::initializer_list<ViewFlag> on) {
        for (ViewFlag flag : on) {
            Set(flag, true);
        }
    }

    bool operator[](ViewFlag flag) const { return bits_.test(static_cast<size_t>(flag)); }
    void Set(ViewFlag flag, bool on) { bits_.set(static_cast<size_t>(flag), on); }
    bool operator==(const ViewFlags&) const = default;

private:
    std::bitset<kViewFlagCount> bits_;
};

// The view settings of a submodel that are no switch.
enum class ViewValue : uint8_t { Zoom, Color, DisplayLevel };

// What a script changed of a submodel's view.
using ViewChange = std::variant<ViewFlag, ViewValue>;

}  // namespace zentaro
