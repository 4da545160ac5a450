#pragma once

#include <optional>
#include <string>

namespace zentaro::reveng {

// The desktop's keeper of secrets, by alias and key ("Password", "DbPwd"). The settings file
// never holds a password; this store does, when the user asks to keep it.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // False when no store can be reached: nothing can be kept.
    virtual bool Available() = 0;
    // False when the secret was not kept.
    virtual bool Store(const std::string& alias, const std::string& key, const std::string& secret) = 0;
    virtual std::optional<std::string> Fetch(const std::string& alias, const std::string& key) = 0;
    // Forgets every secret of the alias.
    virtual void Remove(const std::string& alias) = 0;
};

// Where the desktop has no keeper of secrets: nothing is kept.
class NoSecretStore final : public SecretStore {
public:
    bool Available() override { return false; }
    bool Store(const std::string&, const std::string&, const std::string&) override { return false; }
    std::optional<std::string> Fetch(const std::string&, const std::string&) override { return std::nullopt; }
    void Remove(const std::string&) override {}
};

inline constexpr const char* kNoSecretStoreMessage = "The password cannot be kept: no secret store is available.";

}  // namespace zentaro::reveng
