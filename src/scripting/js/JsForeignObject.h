#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/automation/TZNAO.h"

namespace zentaro::js {

class JsEngine;

// A script object or function that reached the program (an argument, a stored value, a result),
// as a program object owned by its engine. Every name is a member: reading it reads the script
// property, writing it writes it, calling it calls the script function with the object as
// `this`; the default member (id 0) called is the function itself. It ends with its engine;
// handles to it then answer "Object no longer exists".
class JsForeignObject final : public TZNAO2 {
public:
    JsForeignObject(JsEngine& engine, int slot, bool callable) : engine_(engine), slot_(slot), callable_(callable) {}

    const char* ClassName() const override { return "JsForeignObject"; }
    std::string GetInterfaceName() const override { return callable_ ? "Function" : "Object"; }
    MemberShape ShapeOfId(DispId id) override;
    // Names are its own, whatever the tables hold.
    bool TableNamesFirst() const override { return false; }

    JsEngine& Engine() const { return engine_; }
    int Slot() const { return slot_; }
    bool Callable() const { return callable_; }

protected:
    DispId LookupName(std::string_view name) override;
    DispStatus InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) override;

private:
    const std::string* NameOf(DispId id) const;

    JsEngine& engine_;
    int slot_;
    bool callable_;
    std::vector<std::string> names_;  // by dispatch id from kFirstDynamicDispId
};

}  // namespace zentaro::js
