#include "reveng/access/TextBridge.h"

#include <algorithm>

#include "model/common/Cp1250.h"
#include "model/common/SqlTextParts.h"
#include "reveng/access/Transliteration.h"

namespace zentaro::access {

namespace {

// Names are short: longer texts, and texts past this many, are not remembered as read.
constexpr size_t kKeptLength = 128;
constexpr size_t kKeptCount = 500000;

// The separators of fields that a statement joins into one text (file, group, record and unit
// separator): each field is a text of its own.
bool IsFieldSeparator(char c) {
    return c >= '\x1c' && c <= '\x1f';
}

// Runs convert on every field of the text and joins the results with the same separators.
template <class Convert>
std::string EachField(std::string_view text, Convert convert) {
    std::string out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsFieldSeparator(text[i])) {
            out += convert(text.substr(start, i - start));
            if (i < text.size()) {
                out += text[i];
            }
            start = i + 1;
        }
    }
    return out;
}

}  // namespace

std::string TextBridge::ToServer(std::string_view text) const {
    if (lossy_.empty()) {
        return cp1250::ToUtf8(text);
    }
    return EachField(text, [this](std::string_view field) {
        const auto found = byForm_.find(field);
        return found != byForm_.end() ? lossy_[found->second].original : QuotedToServer(field);
    });
}

// A statement that names a form in a literal or a delimited name names the original. The
// statement is read with the forms of quotes and comments that every database reads alike.
std::string TextBridge::QuotedToServer(std::string_view text) const {
    std::string out;
    size_t plain = 0;
    ForEachSqlPart(text, [&](const SqlPartAt& part) {
        if ((part.kind != SqlPart::Literal && part.kind != SqlPart::DelimitedName) || !part.closed) {
            return;
        }
        const char open = text[part.from];
        const char close = open == '[' ? ']' : open;
        std::string content;
        for (size_t i = part.from + 1; i + 1 < part.to; ++i) {
            content += text[i];
            if (text[i] == close) {
                ++i;  // doubled
            }
        }
        const auto found = byForm_.find(content);
        if (found == byForm_.end()) {
            return;
        }
        out += cp1250::ToUtf8(text.substr(plain, part.from - plain));
        out += open;
        for (const char c : lossy_[found->second].original) {
            out += c;
            if (c == close) {
                out += close;
            }
        }
        out += close;
        plain = part.to;
    });
    return out + cp1250::ToUtf8(text.substr(plain));
}

bool TextBridge::NamesAForm(std::string_view text) const {
    if (byForm_.empty()) {
        return false;
    }
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsFieldSeparator(text[i])) {
            if (byForm_.find(text.substr(start, i - start)) != byForm_.end()) {
                return true;
            }
            start = i + 1;
        }
    }
    return false;
}

std::string TextBridge::FromServer(std::string_view utf8) {
    if (cp1250::AsciiPrefix(utf8) == utf8.size() && !NamesAForm(utf8)) {
        // Read as it stands, each field remembered as read.
        size_t start = 0;
        for (size_t i = 0; i <= utf8.size(); ++i) {
            if (i == utf8.size() || IsFieldSeparator(utf8[i])) {
                Keep(utf8.substr(start, i - start));
                start = i + 1;
            }
        }
        return std::string(utf8);
    }
    if (std::find_if(utf8.begin(), utf8.end(), IsFieldSeparator) == utf8.end()) {
        return FromServerField(utf8);
    }
    return EachField(utf8, [this](std::string_view field) { return FromServerField(field); });
}

void TextBridge::Keep(std::string_view text) {
    if (text.size() <= kKeptLength && kept_.size() < kKeptCount && kept_.find(text) == kept_.end()) {
        kept_.emplace(text);
    }
}

std::string TextBridge::FromServerField(std::string_view utf8) {
    size_t lost = 0;
    std::string direct = cp1250::FromUtf8Counted(utf8, lost);
    if (lost == 0 && byForm_.find(direct) == byForm_.end()) {
        Keep(direct);
        return direct;
    }
    replacements_ += lost;
    const std::string original(utf8);
    const auto known = byOriginal_.find(original);
    if (known != byOriginal_.end()) {
        return lossy_[known->second].form;
    }
    size_t spelled = 0;
    const std::string spelling = lost == 0 ? direct : SpellInCp1250(utf8, spelled);
    std::string form = spelling;
    for (int n = 2; byForm_.count(form) != 0 || kept_.count(form) != 0; ++n) {
        form = spelling + "_" + std::to_string(n);
    }
    byOriginal_.emplace(original, lossy_.size());
    byForm_.emplace(form, lossy_.size());
    lossy_.push_back({form, original});
    return form;
}

}  // namespace zentaro::access
