/*
 * Describes the referential actions as a table of member pointers and translates stored codes into
 * combo indexes. Code that handles the actions loops over the table and applies a row's pointers
 * to a relationship, the model defaults or the project, instead of naming the fields. The
 * translations answer -1 for a value without an entry, which leaves the combo unselected.
 */
#include "editors/logic/relationship/IntegrityActions.h"

#include "model/objects/TRelace.h"
#include "shell/logic/config/IntegrityChoice.h"

namespace zentaro {

// The row number is also the index RelationLogic uses for its form's generation choices and
// enabled flags, so moving a row moves the meaning of those entries with it.
const std::array<GenerationAction, kGenerationActionCount> kGenerationActions = {{
    {"cb_GenParUpdRestrict", "Parent update restrict", &TRelace::LDRIPARUPDRESTRICT,
     &IntegrityGeneration::LDRIPARUPDRESTRICT, &CapabilityFlags::GetDriParUpdRestrictSupp},
    {"cb_GenParUpdCascade", "Parent update cascade", &TRelace::LDRIPARUPDCASCADE,
     &IntegrityGeneration::LDRIPARUPDCASCADE, &CapabilityFlags::GetDriParUpdCascadeSupp},
    {"cb_GenParUpdSetNull", "Parent update set NULL", &TRelace::LDRIPARUPDSETNULL,
     &IntegrityGeneration::LDRIPARUPDSETNULL, &CapabilityFlags::GetDriParUpdSetNullSupp},
    {"cb_GenParUpdSetDefault", "Parent update set default", &TRelace::LDRIPARUPDSETDEFAULT,
     &IntegrityGeneration::LDRIPARUPDSETDEFAULT, &CapabilityFlags::GetDriParUpdSetDefaultSupp},
    {"cb_GenParDelRestrict", "Parent delete restrict", &TRelace::LDRIPARDELRESTRICT,
     &IntegrityGeneration::LDRIPARDELRESTRICT, &CapabilityFlags::GetDriParDelRestrictSupp},
    {"cb_GenParDelCascade", "Parent delete cascade", &TRelace::LDRIPARDELCASCADE,
     &IntegrityGeneration::LDRIPARDELCASCADE, &CapabilityFlags::GetDriParDelCascadeSupp},
    {"cb_GenParDelSetNull", "Parent delete set NULL", &TRelace::LDRIPARDELSETNULL,
     &IntegrityGeneration::LDRIPARDELSETNULL, &CapabilityFlags::GetDriParDelSetNullSupp},
    {"cb_GenParDelSetDefault", "Parent delete set default", &TRelace::LDRIPARDELSETDEFAULT,
     &IntegrityGeneration::LDRIPARDELSETDEFAULT, &CapabilityFlags::GetDriParDelSetDefaultSupp},
    {"cb_GenChInsRestrict", "Child insert restrict", &TRelace::LDRICHILDINSRESTRICT,
     &IntegrityGeneration::LDRICHILDINSRESTRICT, &CapabilityFlags::GetDriChildInsRestrictSupp},
    {"cb_GenChUpdRestrict", "Child update restrict", &TRelace::LDRICHILDUPDRESTRICT,
     &IntegrityGeneration::LDRICHILDUPDRESTRICT, &CapabilityFlags::GetDriChildUpdRestrictSupp},
}};

namespace {

constexpr int kParentIntegrityEntries = 5;
constexpr int kChildIntegrityEntries = 2;
constexpr int kGenerationEntries = 3;

// Inverts codeOf by trying the indexes from 0 up, so the forward mapping stays the single source
// of the codes. The first index that yields the code wins.
int IndexOfCode(int32_t code, int entries, int32_t (*codeOf)(int)) {
    for (int i = 0; i < entries; ++i) {
        if (codeOf(i) == code) {
            return i;
        }
    }
    return -1;
}

}  // namespace

int ParentIntegrityShown(int32_t code) {
    return IndexOfCode(code, kParentIntegrityEntries, ParentIntegrityCode);
}

int ChildIntegrityShown(int32_t code) {
    return IndexOfCode(code, kChildIntegrityEntries, ChildIntegrityCode);
}

// The stored method is itself the index: 2 gives 2, while 3 gives -1.
int GenerationShown(uint8_t method) {
    return method < kGenerationEntries ? method : -1;
}

}  // namespace zentaro
