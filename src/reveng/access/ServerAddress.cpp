/*
 * Splits a connection text into host and database name.
 */
#include "reveng/access/ServerAddress.h"

namespace zentaro::access {

HostAndDatabase ParseHostAndDatabase(std::string_view text) {
    if (!text.empty() && text.front() == '[') {
        // Brackets shield the colons of an IPv6 address: "[::1]:shop" gives host "::1" and
        // database "shop".
        const size_t close = text.find(']');
        if (close != std::string_view::npos && close + 1 < text.size() && text[close + 1] == ':') {
            return {std::string(text.substr(1, close - 1)), std::string(text.substr(close + 2))};
        }
    }
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return {"localhost", std::string(text)};
    }
    // Only the first colon splits: "a:b:c" gives "a" and "b:c", and ":shop" gives localhost.
    std::string host(text.substr(0, colon));
    return {host.empty() ? "localhost" : host, std::string(text.substr(colon + 1))};
}

}  // namespace zentaro::access
