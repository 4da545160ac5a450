#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "duktape.h"
#include "model/automation/DispTypes.h"
#include "scripting/host/ScriptLanguage.h"
#include "scripting/js/JsHeapGuard.h"
#include "scripting/js/JsNameCache.h"
#include "scripting/js/JsPointerMap.h"

namespace zentaro::js {

class JsForeignObject;

// What may hold on to a program object's slot besides its Proxy: the functions made for its
// methods (kept on the Proxy's target), and global members, which pin it.
struct ProgramObjectRefs {
    struct Bound {
        DispId id;
        void* function;
    };
    std::vector<Bound> bound;  // a few per object: scanned
    bool pinned = false;
};

// The JavaScript language: one duktape heap.
//
// Program objects appear in scripts as Proxies whose target keeps the object's slot in a hidden
// property; one Proxy per object while the script can reach it, so identity holds. A Proxy that
// nothing but the engine holds any more (nor any function made for one of its methods) is let go
// once new objects have doubled the engine's count, and its slot serves again: a walk over a large
// model keeps only what the script keeps. Script objects and functions that reach the
// program become foreign objects owned by the engine; they answer "Object no longer exists" once
// it is gone. Every entry from the program is a protected call; errors of program members are
// thrown only after the member has returned, so they blame the script line.
class JsEngine final : public ScriptLanguage {
public:
    explicit JsEngine(ScriptEngineSetup setup);
    ~JsEngine() override;
    JsEngine(const JsEngine&) = delete;
    JsEngine& operator=(const JsEngine&) = delete;

    bool Compile(std::string_view code, std::string_view unitName) override;
    bool Load(std::string_view code, std::string_view unitName) override;
    bool HasFunction(std::string_view name) override;
    bool CallFunction(std::string_view name, std::span<const Variant> args, Variant* result) override;
    void AddNamedObject(std::string_view name, const DispatchHandle& object, bool globalMembers) override;
    void RequestStop() override;
    const ScriptErrorInfo& LastError() const override { return lastError_; }
    void SetErrorSink(ErrorSink sink) override { sink_ = std::move(sink); }

    // The engine that a native function runs in.
    static JsEngine& Of(duk_context* ctx);
    size_t HeapBytes() const { return guard_.BytesUsed(); }

    // Values across the boundary (JsValues.cpp).
    void PushVariant(const Variant& value);
    Variant ToVariant(duk_idx_t idx);
    // Runs a program call made from script code: the time limit does not count it.
    template <class Call>
    DispResult CallProgram(Call&& call) {
        EnterProgram();
        DispResult result = call();
        LeaveProgram();
        return result;
    }

    // Program objects (JsObjects.cpp).
    void PushObject(const DispatchHandle& handle);
    // The handle of the program object at idx; false for any other value.
    bool ProgramObjectAt(duk_idx_t idx, DispatchHandle& handle) const;
    const DispatchHandle& ObjectInSlot(int slot) const { return objects_.at(slot).handle; }
    bool IsObjectSlot(int slot) const {
        return slot >= 0 && slot < static_cast<int>(objects_.size()) &&
               objects_[static_cast<size_t>(slot)].proxy != nullptr;
    }
    // The function made for a method of the object in a slot, kept alive by the object's target;
    // nullptr before the first.
    void* BoundMember(int slot, DispId id) const;
    void RememberBoundMember(int slot, DispId id, void* function);
    // What a native function bound to one member calls, by the function's heap pointer, and the
    // member's name as first read (for errors).
    struct BoundCall {
        int slot;
        DispId id;
        MemberShape shape;
        uint16_t flags;
        std::string name;
    };
    void NoteBoundCall(void* function, BoundCall call) { boundCalls_.Assign(function, std::move(call)); }
    // nullptr for a function the engine made no such record for.
    const BoundCall* BoundCallOf(void* function) const { return boundCalls_.Find(function); }
    // The slot whose Proxy has that target; -1 for any other object.
    int SlotOfTarget(void* target) const;
    JsNameCache& Names() { return names_; }

    // Argument lists of calls from scripts: one lent per nesting level, kept for the next call.
    std::vector<Variant> BorrowArguments();
    void ReturnArguments(std::vector<Variant> args) noexcept;

    // Foreign objects (JsForeignObject.cpp): the script value at idx as a program object.
    DispatchHandle ForeignObjectFor(duk_idx_t idx);
    // A call of the program into a foreign object; false with LastError on failure. An empty name
    // is the value itself (a function call).
    bool InvokeForeign(int slot, const std::string& name, uint16_t flags, std::span<const Variant> args,
                       Variant* result);
    // Whether the property of a foreign object is a function.
    bool ForeignIsFunction(int slot, const std::string& name);

private:
    // What an entry does: runs script code, or sets the engine up (its making, the naming of an
    // object), which runs none and is never stopped; a stop asked meanwhile ends the next entry.
    enum class Entry { Script, Setup };
    // One protected entry from the program. On failure the error goes to LastError and, unless
    // shown already, to the sink. An entry of script code begins and ends with the check of the
    // limits: one made after a stop ends with it, whatever it would have run, and so does one whose
    // last step was a call of a member during which the stop came.
    bool Run(const std::function<void(duk_context*)>& body, Entry entry = Entry::Script);
    bool RunSetup(const std::function<void(duk_context*)>& body) { return Run(body, Entry::Setup); }
    void FinishError(ScriptErrorInfo error, bool outermost, StopReason reason);
    ScriptErrorInfo DescribeError(duk_idx_t idx);
    void KeepSource(std::string_view code, std::string_view unitName);
    void Initialize();
    void PushForeignValue(int slot);
    void PushStashed(void* heapPtr);
    void KeepAlive(void* stashArray, int slot);
    // Lets go of the Proxies that only the engine holds.
    void ReleaseUnreachedObjects();
    bool OnlyTheEngineHolds(int slot) const;
    void DefineGlobalMembers(const DispatchHandle& object);
    void EnterProgram();
    void LeaveProgram();

    std::string languageName_;
    SteadyScriptClock steadyClock_;
    JsHeapGuard guard_;
    duk_context* ctx_ = nullptr;
    bool compiling_ = false;
    ScriptErrorInfo lastError_;
    // The code of each unit (Windows-1250), so that an error can be placed on its line.
    std::map<std::string, std::string> sources_;
    ErrorSink sink_;

    void* handler_ = nullptr;       // the Proxy handler shared by every program object
    void* objectsArray_ = nullptr;  // the stash's arrays that keep Proxies and foreign values
    void* foreignArray_ = nullptr;
    void* dateCtor_ = nullptr;     // the language's own Date and its getTime, as made
    void* dateGetTime_ = nullptr;  // (a script may replace the globals)

    struct ProgramObject {
        DispatchHandle handle;
        void* proxy;  // nullptr: a free slot
        ProgramObjectRefs refs;
        void* target = nullptr;
    };
    std::vector<ProgramObject> objects_;
    JsPointerMap<int> objectSlots_;  // by the handle's identity
    std::vector<int> freeSlots_;
    size_t madeSinceRelease_ = 0;  // Proxies made since the last release
    size_t keptAtRelease_ = 0;     // live Proxies after it
    struct ForeignValue {
        std::unique_ptr<JsForeignObject> object;
        void* value;
    };
    std::vector<ForeignValue> foreign_;
    std::unordered_map<void*, int> foreignSlots_;
    JsPointerMap<BoundCall> boundCalls_;
    JsPointerMap<int> targetSlots_;
    JsNameCache names_;
    std::vector<std::vector<Variant>> spareArguments_;
};

}  // namespace zentaro::js
