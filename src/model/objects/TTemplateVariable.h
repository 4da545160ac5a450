#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/automation/Variant.h"

namespace zentaro {

// A variable that a running script declares for its input form. A plain object, not a model
// object: it lives for one script run.
class TTemplateVariable {
public:
    // Kind values.
    static constexpr uint8_t kText = 0;
    static constexpr uint8_t kBoolean = 1;
    static constexpr uint8_t kInteger = 2;
    static constexpr uint8_t kDate = 3;
    static constexpr uint8_t kChoice = 4;  // Value is the index of the chosen item, -1 for none

    struct Item {
        std::string text;
        int32_t data = 0;
    };

    TTemplateVariable(std::string name, std::string caption, uint8_t kind)
        : Name(std::move(name)), Caption(std::move(caption)), Kind(kind) {}

    std::string Name;     // the identifier the script uses
    std::string Caption;  // the label of its editor
    uint8_t Kind = kText;
    Variant Value;
    std::vector<Item> Items;  // the choices of kind kChoice
};

// The variables of one script run; owns them.
class TTemplateVariableList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // nullptr outside 0 .. Count() - 1.
    TTemplateVariable* GetItem(int index) const;

    // A new variable with an empty value and no items, appended.
    TTemplateVariable* AddVariable(std::string name, std::string caption, uint8_t kind);
    // The first variable whose name equals name by SameTextTrim; -1 when none.
    int IndexOfName(std::string_view name) const;
    TTemplateVariable* FindByName(std::string_view name) const;
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TTemplateVariable>> items_;
};

}  // namespace zentaro
