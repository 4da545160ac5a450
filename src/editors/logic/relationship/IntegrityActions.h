#pragma once

#include <array>
#include <cstdint>

#include "project/projekt/CapabilityFlags.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

class TRelace;

// The ten referential actions whose generation a relationship chooses: its own choice, the
// model's default and whether the target database supports the action.
struct GenerationAction {
    const char* controlName;
    const char* caption;
    uint8_t TRelace::*choice;
    bool IntegrityGeneration::*modelDefault;
    bool (CapabilityFlags::*supported)();
};

inline constexpr int kGenerationActionCount = 10;
extern const std::array<GenerationAction, kGenerationActionCount> kGenerationActions;

// The combo index of a stored referential-integrity code, -1 for a code the list cannot show.
int ParentIntegrityShown(int32_t code);
int ChildIntegrityShown(int32_t code);
// The combo index of a stored generation method (0 default, 1 declarative, 2 trigger), or -1.
int GenerationShown(uint8_t method);

}  // namespace zentaro
