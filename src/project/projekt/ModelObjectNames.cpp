#include "project/projekt/ModelObjectNames.h"

#include "model/common/SqlTextParts.h"
#include "model/common/Text.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

ModelObjectNames::ModelObjectNames(const TProjekt& model) {
    for (const TEntita* entity : model.Entities.Items()) {
        Add(entity->TABLENAME);
    }
    for (const TTrigger* code : model.Triggers.Items()) {
        if (code->TYPE != TTrigger::kTrigger) {
            Add(code->NAME);
        }
    }
    for (const TTextObject* text : model.TextObjects.Items()) {
        Add(text->NAME);
    }
}

std::string ModelObjectNames::KeyOf(std::string_view name) {
    name = TrimBlanksView(name);
    if (!name.empty() && name.front() != '"' && name.front() != '`' && name.front() != '[') {
        const size_t dot = name.rfind('.');
        if (dot != std::string_view::npos) {
            name.remove_prefix(dot + 1);
        }
    }
    return SqlNameKey(name);
}

void ModelObjectNames::Add(std::string_view name) {
    const std::string key = KeyOf(name);
    if (!key.empty()) {
        ++counts_[key];
    }
}

bool ModelObjectNames::NamedIn(std::string_view text, std::string_view own) const {
    if (counts_.empty() || IsBlank(text)) {
        return false;
    }
    const std::string ownKey = own.empty() ? std::string() : KeyOf(own);
    for (const std::string& name : SqlNamesIn(text)) {
        const auto found = counts_.find(name);
        if (found != counts_.end() && (name != ownKey || found->second > 1)) {
            return true;
        }
    }
    return false;
}

}  // namespace zentaro
