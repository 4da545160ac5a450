/*
 * Changes the letter case of a script part by part, leaving literals, delimited names and
 * dollar-quoted bodies as they are.
 */
#include "generator/job/ScriptLetterCase.h"

#include "model/common/Cp1250.h"
#include "model/common/SqlTextParts.h"

namespace zentaro {

std::string ApplyNameCase(std::string text, int32_t nameCase, const SqlLexicon& lexicon) {
    if (nameCase != 1 && nameCase != 2) {
        return text;
    }
    // The parts are read from the text as it came.
    std::string out(text);
    ForEachSqlPart(
        text,
        [&out, nameCase](const SqlPartAt& part) {
            if (part.kind == SqlPart::Literal || part.kind == SqlPart::DelimitedName ||
                part.kind == SqlPart::DollarQuoted) {
                return;
            }
            for (size_t i = part.from; i < part.to; ++i) {
                // Each byte is replaced by one byte, so the part positions found in text stay
                // valid in out. The unsigned cast keeps letters above 127 from turning negative.
                const auto byte = static_cast<unsigned char>(out[i]);
                out[i] = static_cast<char>(nameCase == 1 ? cp1250::ToUpper(byte) : cp1250::ToLower(byte));
            }
        },
        lexicon);
    return out;
}

}  // namespace zentaro
