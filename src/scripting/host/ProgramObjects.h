#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scripting/host/NamedMakers.h"

namespace zentaro {

class TZNAO;

// The program objects that scripts create by name ("System".CreateOleObject): the shell registers
// a factory per name at start-up. Names compare without regard to case.
class ProgramObjects {
public:
    using Factory = std::function<std::unique_ptr<TZNAO>()>;

    // A second registration of a name replaces the first.
    void Register(std::string name, Factory factory) { makers_.Register(std::move(name), std::move(factory)); }
    void Unregister(std::string_view name) { makers_.Unregister(name); }
    // A new object of that name; nullptr when the name is not registered.
    std::unique_ptr<TZNAO> Create(std::string_view name) const;

private:
    NamedMakers<Factory> makers_;
};

}  // namespace zentaro
