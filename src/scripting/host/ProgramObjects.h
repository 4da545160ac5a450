#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

class TZNAO;

// The program objects that scripts create by name ("System".CreateOleObject): the shell registers
// a factory per name at start-up. Names compare without regard to case.
class ProgramObjects {
public:
    using Factory = std::function<std::unique_ptr<TZNAO>()>;

    // A second registration of a name replaces the first.
    void Register(std::string name, Factory factory);
    void Unregister(std::string_view name);
    // A new object of that name; nullptr when the name is not registered.
    std::unique_ptr<TZNAO> Create(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        Factory factory;
    };
    std::vector<Entry> entries_;
};

}  // namespace zentaro
