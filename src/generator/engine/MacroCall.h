#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generator/calc/CalcHost.h"
#include "generator/calc/CalcProgram.h"
#include "model/common/Text.h"

namespace zentaro {

// The raw argument texts of a macro call; each is scanned when first evaluated and kept.
class MacroArgs {
public:
    using Scan = std::function<std::shared_ptr<const CalcProgram>(const std::string& text)>;

    MacroArgs() = default;
    explicit MacroArgs(StringList texts) : texts_(std::move(texts)) {}

    size_t size() const { return texts_.size(); }
    bool empty() const { return texts_.empty(); }
    const std::string& operator[](size_t i) const { return texts_[i]; }
    const std::string& at(size_t i) const { return texts_.at(i); }
    StringList::const_iterator begin() const { return texts_.begin(); }
    StringList::const_iterator end() const { return texts_.end(); }
    const StringList& Texts() const { return texts_; }
    // The arguments from that one on, sharing what was scanned.
    MacroArgs From(size_t first) const;

    // The program of argument i: scan's result the first time, the same program afterwards.
    const CalcProgram& Program(size_t i, const Scan& scan) const;
    // The same; a program scanned before is found without making a Scan of the callable.
    template <class F>
    const CalcProgram& Program(size_t i, F&& scan) const {
        if (i < programs_.size() && programs_[i]) {
            return *programs_[i];
        }
        // A const Scan picks the overload above.
        const Scan wrapped(std::forward<F>(scan));
        return Program(i, wrapped);
    }

private:
    StringList texts_;
    mutable std::vector<std::shared_ptr<const CalcProgram>> programs_;
};

// A macro call split into its name and raw argument texts (nothing evaluated).
struct MacroCall : CalcPrepared {
    std::string name;
    MacroArgs args;
    // Left by the macro dispatcher at the first run: what it found for the name, so later runs
    // of the same call skip the lookup.
    mutable const void* bound = nullptr;
};

// The call text runs from the name to the bracket that closes its "(": the delimiter quotes
// brackets and commas (and stays in the argument), a "," at the call's own level separates two
// arguments and belongs to neither, and "()" is one empty argument. Double quotes quote nothing.
MacroCall SplitMacroCall(std::string_view call, char delimiter);

}  // namespace zentaro
