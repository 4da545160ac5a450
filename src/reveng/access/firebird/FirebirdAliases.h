#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zentaro::access {

struct FirebirdAlias {
    std::string alias;  // Windows-1250
    std::string path;   // as written, macros such as $(dir_secDb) left alone
};

// The Firebird configuration folder: $FIREBIRD when set, else /etc/firebird/3.0.
std::filesystem::path FirebirdConfigFolder();

// The aliases of databases.conf in that folder, in file order; none when it cannot be read.
// Comments, blank lines and the per-database blocks in braces are skipped.
std::vector<FirebirdAlias> ReadFirebirdAliases(const std::filesystem::path& folder);

}  // namespace zentaro::access
