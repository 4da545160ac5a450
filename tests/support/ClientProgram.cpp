#include "support/ClientProgram.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "model/common/Text.h"

namespace zentaro::testing {

std::map<std::string, std::string> ParseFacts(const std::string& text) {
    std::map<std::string, std::string> facts;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        const size_t eq = text.find('=', i);
        if (eq == std::string::npos) {
            break;
        }
        const std::string key = text.substr(i, eq - i);
        std::string value;
        i = eq + 1;
        if (i < text.size() && text[i] == '\'') {
            const size_t close = text.find('\'', i + 1);
            value = text.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? text.size() : close + 1;
        } else {
            const size_t end = text.find(' ', i);
            value = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? text.size() : end;
        }
        facts[key] = value;
    }
    return facts;
}

std::map<std::string, std::string> FactsFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? ParseFacts(value) : std::map<std::string, std::string>{};
}

std::vector<std::string> OutputLines(const std::string& output) {
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(output)) {
        std::string trimmed = TrimBlanks(line);
        if (!trimmed.empty()) {
            lines.push_back(std::move(trimmed));
        }
    }
    return lines;
}

std::string PsqlProgram(const std::map<std::string, std::string>& facts) {
    const auto it = facts.find("psql");
    return it == facts.end() || it->second.empty() ? "psql" : it->second;
}

bool CopyEmptyFirebirdDatabase(const std::map<std::string, std::string>& facts, const std::string& characterSet,
                               const std::string& file) {
    const auto it = facts.find("empty_" + characterSet);
    if (it == facts.end() || it->second.empty()) {
        return false;
    }
    std::error_code failed;
    if (std::filesystem::copy_file(it->second, file, std::filesystem::copy_options::none, failed)) {
        return true;
    }
    // A copy broken off half way is no database; a file that was there before is left alone.
    if (failed != std::errc::file_exists) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    return false;
}

}  // namespace zentaro::testing
