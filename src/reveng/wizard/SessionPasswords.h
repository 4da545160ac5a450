#pragma once

#include <map>
#include <optional>
#include <string>

namespace zentaro::reveng {

// The passwords of the connections made while the program runs, kept in memory only (never in a
// file or the secret store), so that the wizard opened again on the same connection need not ask.
// The key names the connection without its secrets.
class SessionPasswords {
public:
    void Remember(const std::string& key, const std::string& password) { kept_[key] = password; }
    std::optional<std::string> Find(const std::string& key) const {
        const auto found = kept_.find(key);
        return found == kept_.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void Forget(const std::string& key) { kept_.erase(key); }

private:
    std::map<std::string, std::string> kept_;
};

}  // namespace zentaro::reveng
