/*
 * Formats the arguments before the kind name is put in front, so that name is never read as part
 * of the pattern.
 */
#include "model/common/CalcError.h"

#include <cstdarg>

#include "model/common/DisplayTables.h"
#include "model/common/Text.h"

namespace zentaro {

ECalcError ECalcError::CreateFmt(int kind, const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    std::string text = FormatV(pattern, args);
    va_end(args);
    return ECalcError(std::string(TemplateKindName(kind)) + "." + text);
}

}  // namespace zentaro
