/*
 * Compares two SQL texts by folding to upper case just those parts where letter case carries no
 * meaning, then comparing the results byte by byte. The lexicon decides where literals, names and
 * dollar-quoted bodies begin and end.
 */
#include "model/common/SqlLetterCase.h"

#include <algorithm>
#include <string>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro {

namespace {

// The text in upper case where its letter case does not count.
std::string Folded(std::string_view text, const SqlLexicon& lexicon, bool namesCased) {
    // Folding replaces bytes in place and never changes the length, so the offsets of the parts in
    // text hold for the copy too.
    std::string folded(text);
    const auto upper = [&folded](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            folded[i] = static_cast<char>(cp1250::ToUpper(static_cast<unsigned char>(folded[i])));
        }
    };
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& at) {
            switch (at.kind) {
                case SqlPart::Literal:  // its prefix, up to its opening quote
                    // Where no quote is found the search gives npos, and the minimum stops at the
                    // part's end.
                    upper(at.from, std::min(text.find_first_of("'\"", at.from), at.to));
                    break;
                case SqlPart::DollarQuoted:
                    break;
                case SqlPart::DelimitedName:
                    if (!namesCased) {
                        upper(at.from, at.to);
                    }
                    break;
                default:
                    upper(at.from, at.to);
            }
        },
        lexicon);
    return folded;
}

}  // namespace

bool SameSqlButLetterCase(std::string_view a, std::string_view b, const SqlLexicon& lexicon, bool namesCased) {
    a = TrimBlanksView(a);
    b = TrimBlanksView(b);
    // Equal lengths are a precondition of equal folded texts, so the cheap test spares the
    // folding.
    return a == b || (a.size() == b.size() && Folded(a, lexicon, namesCased) == Folded(b, lexicon, namesCased));
}

}  // namespace zentaro
