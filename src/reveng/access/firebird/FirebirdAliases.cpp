/*
 * Finds the Firebird configuration folder and reads the database aliases from its databases.conf
 * line by line, tracking the depth of braces to pass over settings blocks.
 */
#include "reveng/access/firebird/FirebirdAliases.h"

#include <cstdlib>
#include <fstream>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro::access {

namespace {

std::string Unquote(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

}  // namespace

std::filesystem::path FirebirdConfigFolder() {
    const char* root = std::getenv("FIREBIRD");
    return root && *root ? std::filesystem::path(root) : std::filesystem::path("/etc/firebird/3.0");
}

std::vector<FirebirdAlias> ReadFirebirdAliases(const std::filesystem::path& folder) {
    std::vector<FirebirdAlias> aliases;
    // A file that cannot be opened makes the first getline fail, which leaves the list empty.
    std::ifstream in(folder / "databases.conf", std::ios::binary);
    std::string line;
    int depth = 0;  // inside a block of per-database settings when above 0
    while (std::getline(in, line)) {
        // Comments are cut off first, so that a brace or "=" inside one has no effect.
        line = TrimBlanks(line.substr(0, line.find('#')));
        const bool opens = !line.empty() && line.back() == '{';
        if (depth > 0 || (!line.empty() && line.front() == '{')) {
            for (char c : line) {
                depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            }
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        // For "emp = /d/e.fdb {" the size is 16 and equals is 4, so 10 characters are taken and
        // the brace is left out.
        const std::string path = TrimBlanks(line.substr(equals + 1, opens ? line.size() - equals - 2 : line.npos));
        aliases.push_back({cp1250::FromUtf8(TrimBlanks(line.substr(0, equals))), cp1250::FromUtf8(Unquote(path))});
        depth = opens ? 1 : 0;
    }
    return aliases;
}

}  // namespace zentaro::access
