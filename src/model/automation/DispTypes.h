#pragma once

#include <cstdint>
#include <string>

#include "model/automation/DispId.h"
#include "model/automation/Variant.h"

// The result of a dispatch call, shared by the automation base, the script host and the D-Bus
// service.
namespace zentaro {

// Status codes of a call (the HRESULT values automation clients know).
enum class DispStatus : uint32_t {
    Ok = 0,
    NotImpl = 0x80004001,         // E_NOTIMPL
    MemberNotFound = 0x80020003,  // DISP_E_MEMBERNOTFOUND
    Exception = 0x80020009,       // DISP_E_EXCEPTION
};

constexpr int32_t kDispEException = static_cast<int32_t>(0x80020009);

// Filled when the status is Exception: the message, the upper-case member name, the code, and
// whether a script engine has already shown the error (so the next one up stays quiet).
struct ExcepInfo {
    std::string description;
    std::string source;
    int32_t scode = 0;
    bool reported = false;
};

// What a dispatch id is, so that a script engine knows whether to read it or to call it.
// Unknown: the object keeps no record of it (treated as a property).
enum class MemberShape : uint8_t { Unknown, Property, Function, Procedure };

struct DispResult {
    DispStatus status = DispStatus::Ok;
    Variant value;  // the call's result; Empty when none was asked for
    ExcepInfo excepInfo;

    bool Succeeded() const { return status == DispStatus::Ok; }

    static DispResult Failure(DispStatus status) {
        DispResult r;
        r.status = status;
        return r;
    }
    static DispResult Exception(std::string description, std::string source = {}, int32_t scode = kDispEException) {
        DispResult r;
        r.status = DispStatus::Exception;
        r.excepInfo = {std::move(description), std::move(source), scode};
        return r;
    }
};

}  // namespace zentaro
