#pragma once

#include <string_view>

#include "duktape.h"
#include "model/automation/DispTypes.h"
#include "scripting/host/ScriptLanguage.h"

// Script errors raised by the engine's native functions, and thrown values read back.
namespace zentaro::js {

// Throws an error of that code with the program text as its message. It blames the innermost
// script line, never a C++ file.
[[noreturn]] void ThrowText(duk_context* ctx, duk_errcode_t code, std::string_view programText);
[[noreturn]] void ThrowObjectGone(duk_context* ctx);
// The failure of a program call: a member's error keeps its message, the upper-case member name
// as property `source`, and the mark of an error already shown; an unknown member is a TypeError
// naming the interface and the member.
[[noreturn]] void ThrowCallFailure(duk_context* ctx, const DispResult& result, std::string_view interfaceName,
                                   std::string_view memberName);

// Where on its line (Windows-1250, from 0) an error points: the first name it speaks of (quoted in
// its description, the member after "has no member", or the upper-case member name of its
// source) that stands there as a whole word; -1 when none does, as for most syntax errors.
int32_t ErrorColumnOnLine(std::string_view line, const ScriptErrorInfo& error);

// Reads a thrown value: its description, its line (from 0), a `source` it names, and the mark.
// The source given stays when the value names none.
void ReadErrorValue(duk_context* ctx, duk_idx_t idx, ScriptErrorInfo& info);

}  // namespace zentaro::js
