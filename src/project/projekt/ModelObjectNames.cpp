/*
 * Counts the model's object names once, when constructed, and then tests SQL texts against those
 * counts. Both sides are compared as lexicon keys. Objects renamed, added or removed later are not
 * noticed, so a changed model needs a new instance.
 */
#include "project/projekt/ModelObjectNames.h"

#include "model/common/MadeNames.h"
#include "model/common/Text.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

ModelObjectNames::ModelObjectNames(const TProjekt& model, const SqlLexicon& lexicon) : lexicon_(lexicon) {
    for (const TEntita* entity : model.Entities.Items()) {
        Add(entity->TABLENAME);
    }
    for (const TTrigger* code : model.Triggers.Items()) {
        // Real triggers are left out; the other kinds of code kept in this list are counted.
        if (code->TYPE != TTrigger::kTrigger) {
            Add(code->NAME);
        }
    }
    for (const TTextObject* text : model.TextObjects.Items()) {
        Add(text->NAME);
    }
}

void ModelObjectNames::Add(std::string_view name) {
    const std::string key = MadeNameKey(name, lexicon_);
    if (!key.empty()) {
        ++counts_[key];
    }
}

bool ModelObjectNames::NamedIn(std::string_view text, std::string_view own) const {
    if (counts_.empty() || IsBlank(text)) {
        return false;
    }
    const std::string ownKey = own.empty() ? std::string() : MadeNameKey(own, lexicon_);
    for (const std::string& name : NamesReadIn(text, lexicon_)) {
        const auto found = counts_.find(name);
        // A table whose key has count 1 is passed over in its own text; if a view shares the key,
        // the count is 2 and the name is reported.
        if (found != counts_.end() && (name != ownKey || found->second > 1)) {
            return true;
        }
    }
    return false;
}

}  // namespace zentaro
