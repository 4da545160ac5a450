#include "model/objects/TTemplateVariable.h"

#include "model/common/Text.h"

namespace zentaro {

TTemplateVariable* TTemplateVariableList::GetItem(int index) const {
    return index >= 0 && index < Count() ? items_[index].get() : nullptr;
}

TTemplateVariable* TTemplateVariableList::AddVariable(std::string name, std::string caption, uint8_t kind) {
    items_.push_back(std::make_unique<TTemplateVariable>(std::move(name), std::move(caption), kind));
    return items_.back().get();
}

int TTemplateVariableList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        if (SameTextTrim(items_[i]->Name, name)) {
            return i;
        }
    }
    return -1;
}

TTemplateVariable* TTemplateVariableList::FindByName(std::string_view name) const {
    return GetItem(IndexOfName(name));
}

}  // namespace zentaro
