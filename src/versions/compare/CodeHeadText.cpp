/*
 * Normalizes the head of a SQL statement by cutting character ranges out of its text. The text is
 * split into tokens, the tokens decide which ranges go, and what lies between the ranges is copied
 * unchanged. The phrases to drop from a trigger's head are split beforehand from a comma-separated
 * list, so that they can be matched word by word against those tokens.
 */
#include "versions/compare/CodeHeadText.h"

#include <utility>

#include "model/common/Ascii.h"
#include "model/common/SqlTokens.h"

namespace zentaro {

namespace {

bool IsCodeKind(const SqlToken& token) {
    return IsSqlWord(token, "TRIGGER") || IsSqlWord(token, "PROCEDURE") || IsSqlWord(token, "FUNCTION") ||
           IsSqlWord(token, "VIEW");
}

bool PhraseAt(const std::vector<SqlToken>& tokens, size_t at, const std::vector<std::string>& words) {
    // An empty phrase matches nowhere; a match of no words would make the caller's size() - 1 wrap
    // around.
    if (words.empty() || at + words.size() > tokens.size()) {
        return false;
    }
    for (size_t i = 0; i < words.size(); ++i) {
        if (!IsSqlWord(tokens[at + i], words[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::vector<std::string>> ReadTriggerDefaults(std::string_view list) {
    std::vector<std::vector<std::string>> phrases;
    size_t from = 0;
    // The last piece sets from to size() + 1, which ends the loop; an empty piece, as after a
    // trailing comma, adds no phrase.
    while (from <= list.size()) {
        size_t to = list.find(',', from);
        if (to == std::string_view::npos) {
            to = list.size();
        }
        const std::string_view phrase = list.substr(from, to - from);
        from = to + 1;
        std::vector<std::string> words;
        for (const SqlToken& token : SqlTokens(phrase)) {
            std::string word = token.text;
            for (char& c : word) {
                c = AsciiUpper(c);
            }
            words.push_back(std::move(word));
        }
        if (!words.empty()) {
            phrases.push_back(std::move(words));
        }
    }
    return phrases;
}

std::string PlainCodeHead(std::string_view text, const std::vector<std::vector<std::string>>& triggerDefaults,
                          const SqlLexicon& lexicon) {
    const std::vector<SqlToken> tokens = SqlTokens(text, lexicon);
    if (tokens.empty()) {
        return std::string(text);
    }
    std::vector<std::pair<size_t, size_t>> cuts;  // text[from, to) left out
    std::string made;
    size_t at = 1;
    size_t start = 0;  // where the text after the made CREATE goes on
    if (IsSqlWord(tokens[0], "RECREATE")) {
        made = text.substr(0, tokens[0].from);
        made += "CREATE";
        start = tokens[0].to;
    } else if (IsSqlWord(tokens[0], "CREATE")) {
        if (PhraseAt(tokens, 1, {"OR", "ALTER"}) || PhraseAt(tokens, 1, {"OR", "REPLACE"})) {
            // Cutting from the end of CREATE to the end of the third word turns "CREATE OR ALTER
            // VIEW" into "CREATE VIEW", keeping one space.
            cuts.emplace_back(tokens[0].to, tokens[2].to);
            at = 3;
        }
    } else {
        return std::string(text);
    }
    // Any other kind of object, such as a table after RECREATE, gives back the original text and
    // drops what was made so far.
    if (at >= tokens.size() || !IsCodeKind(tokens[at])) {
        return std::string(text);
    }
    if (IsSqlWord(tokens[at], "TRIGGER")) {
        for (size_t i = at + 1; i < tokens.size() && !IsSqlWord(tokens[i], "AS"); ++i) {
            for (const std::vector<std::string>& phrase : triggerDefaults) {
                if (PhraseAt(tokens, i, phrase)) {
                    // The cut starts where the previous token ends, so the blank before the phrase
                    // goes too: "T ACTIVE AS" becomes "T AS". Skipping the matched words keeps the
                    // cuts ascending and apart, as the copying below needs.
                    cuts.emplace_back(tokens[i - 1].to, tokens[i + phrase.size() - 1].to);
                    i += phrase.size() - 1;
                    break;
                }
            }
        }
    }
    if (start == 0 && cuts.empty()) {
        return std::string(text);
    }
    size_t from = start;
    for (const auto& [cutFrom, cutTo] : cuts) {
        made += text.substr(from, cutFrom - from);
        from = cutTo;
    }
    made += text.substr(from);
    return made;
}

}  // namespace zentaro
