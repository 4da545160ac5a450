/*
 * Translates between list kinds and class tokens by scanning one constant table in either
 * direction, so a new entry there serves both; the first match wins.
 */
#include "model/lists/ClassTokenTable.h"

namespace zentaro {

std::optional<ListKind> ListKindOfClassToken(uint16_t token) {
    for (const ModelListToken& entry : kModelListTokens) {
        if (entry.classToken == token) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

std::optional<uint16_t> ClassTokenOfListKind(ListKind kind) {
    for (const ModelListToken& entry : kModelListTokens) {
        if (entry.kind == kind) {
            return entry.classToken;
        }
    }
    return std::nullopt;
}

}  // namespace zentaro
