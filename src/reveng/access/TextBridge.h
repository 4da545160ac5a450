#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zentaro::access {

// A server text that Windows-1250 cannot hold: the form the program reads it as, and the text as
// the server has it (UTF-8).
struct LossyText {
    std::string form;
    std::string original;
};

// Converts between the program's Windows-1250 texts and the UTF-8 that every link asks of its
// server. A text with characters that Windows-1250 lacks is read in a form spelled with letters
// and digits (SpellInCp1250); two different texts never share a form, and no form equals a text
// read as it was before it. A text that Windows-1250 holds but that equals a form given before
// ("Name" after "Ñame" became "Name") is read in a form of its own ("Name_2"): names read stay
// apart both ways. Such a form sent back to the server is its original again, also where a
// statement names it in a literal or a delimited name ('...', "...", `...` or [...]; not inside a
// comment). Fields that a statement joins with a separator character (U+001C to U+001F) count as
// texts of their own.
class TextBridge {
public:
    std::string ToServer(std::string_view text) const;
    std::string FromServer(std::string_view utf8);
    // Characters read so far that had no Windows-1250 form.
    size_t Replacements() const { return replacements_; }
    // Every text read in another form, in the order first read (a text of Windows-1250 that had to
    // stay apart from a form counts no replacement).
    const std::vector<LossyText>& LossyTexts() const { return lossy_; }

private:
    // Hashes texts and views alike, so that a view is looked up without a copy.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::string FromServerField(std::string_view utf8);
    // Whether a field of the text equals a form given before.
    bool NamesAForm(std::string_view text) const;
    // Remembers a short text read as it was, which no form may equal.
    void Keep(std::string_view text);
    std::string QuotedToServer(std::string_view text) const;

    size_t replacements_ = 0;
    std::vector<LossyText> lossy_;
    std::unordered_map<std::string, size_t> byOriginal_;
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> byForm_;
    std::unordered_set<std::string, TextHash, std::equal_to<>> kept_;  // short texts read as they were
};

}  // namespace zentaro::access
