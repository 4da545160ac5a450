/*
 * Finds and counts script templates by walking the list in order, without an index. The three
 * finders pass over disabled templates and differ in what else they compare, while the two
 * counters include disabled ones. A finder that meets no match answers nullptr.
 */
#include "project/templates/TTemplateList.h"

#include "model/lists/ListXml.h"

namespace zentaro {

// A category outside 0 to 15 makes bitset::set throw std::out_of_range; a negative one does too,
// as the cast turns it into a huge number.
TemplateCategories CategorySet(std::initializer_list<int> categories) {
    TemplateCategories set;
    for (const int category : categories) {
        set.set(static_cast<size_t>(category));
    }
    return set;
}

// The default name is built from the ID, so the ID must be assigned before this runs; ID 7 gives
// "Template7".
void TTemplateList::InitAddedItem(TTemplate& item) {
    item.NAME = Format("Template%d", item.ID);
}

void TTemplateList::ReadXml(const TXmlElement& element) {
    AddItemsFromXml(*this, element, "TEMPLATE");
}

TTemplate* TTemplateList::FindEnabledByName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        TTemplate* t = GetItem(i);
        if (t->ENABLED && SameTextTrim(t->NAME, name)) {
            return t;
        }
    }
    return nullptr;
}

TTemplate* TTemplateList::FindTemplate(std::string_view name, std::string_view languageCode, int32_t parentId,
                                       const TemplateCategories& categories) const {
    for (int i = 0; i < Count(); ++i) {
        TTemplate* t = GetItem(i);
        if (!t->ENABLED || t->LANGUAGE == TTemplate::kNoLanguage || !SameTextTrim(t->NAME, name)) {
            continue;
        }
        // parentId matters at entity level only; a template of another level matches whatever its
        // IDPARENT is.
        if (t->LEVEL == TTemplate::kEntity && t->IDPARENT != parentId) {
            continue;
        }
        // The size check comes first because bitset::test throws for a position of 16 or more. A
        // template with such a category fails every non-empty set but passes the empty one.
        if (categories.any() && (t->CATEGORY >= categories.size() || !categories.test(t->CATEGORY))) {
            continue;
        }
        if (SameTextTrim(t->LANGUAGEWIN, languageCode)) {
            return t;
        }
    }
    return nullptr;
}

// Unlike FindTemplate, this checks neither LANGUAGE nor IDPARENT, so it can return a template that
// has no script language, or one of any parent.
TTemplate* TTemplateList::FindByLevel(std::string_view name, uint8_t level, std::string_view languageCode) const {
    for (int i = 0; i < Count(); ++i) {
        TTemplate* t = GetItem(i);
        if (t->LEVEL == level && t->ENABLED && SameTextTrim(t->NAME, name) &&
            SameTextTrim(t->LANGUAGEWIN, languageCode)) {
            return t;
        }
    }
    return nullptr;
}

int32_t TTemplateList::CountInCategory(uint8_t category) const {
    int32_t count = 0;
    for (int i = 0; i < Count(); ++i) {
        count += GetItem(i)->CATEGORY == category ? 1 : 0;
    }
    return count;
}

int32_t TTemplateList::CountSelected() const {
    int32_t count = 0;
    for (int i = 0; i < Count(); ++i) {
        count += GetItem(i)->Selected ? 1 : 0;
    }
    return count;
}

}  // namespace zentaro
