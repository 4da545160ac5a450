#include "reveng/engines/odbccatalog/ConnectionText.h"

#include <vector>

#include "model/common/Text.h"

namespace zentaro::odbccatalog {

namespace {

// The attributes of a connection string as written, each with its key; a braced value runs to
// its closing brace ("}}" inside stands for one brace).
std::vector<std::pair<std::string, std::string>> Attributes(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> attributes;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = at;
        const size_t equals = text.find('=', at);
        const size_t semicolon = text.find(';', at);
        if (equals == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < equals)) {
            at = semicolon == std::string_view::npos ? text.size() : semicolon + 1;
            attributes.emplace_back("", std::string(text.substr(start, at - start)));
            continue;
        }
        at = equals + 1;
        if (at < text.size() && text[at] == '{') {
            for (++at; at < text.size(); ++at) {
                if (text[at] == '}') {
                    if (at + 1 < text.size() && text[at + 1] == '}') {
                        ++at;
                    } else {
                        ++at;
                        break;
                    }
                }
            }
        }
        const size_t end = text.find(';', at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        attributes.emplace_back(TrimBlanks(text.substr(start, equals - start)),
                                std::string(text.substr(start, at - start)));
    }
    return attributes;
}

}  // namespace

std::string ConnectionStringOf(std::string_view text) {
    const std::string trimmed = TrimBlanks(text);
    if (!trimmed.empty() && trimmed.find('=') == std::string::npos) {
        return "DSN=" + trimmed;
    }
    return trimmed;
}

std::string WithoutPassword(std::string_view connectionString) {
    std::string kept;
    for (const auto& [key, written] : Attributes(connectionString)) {
        if (!SameTextTrim(key, "PWD") && !SameTextTrim(key, "Password")) {
            kept += written;
        }
    }
    while (!kept.empty() && (kept.back() == ';' || kept.back() == ' ')) {
        kept.pop_back();
    }
    return kept;
}

}  // namespace zentaro::odbccatalog
