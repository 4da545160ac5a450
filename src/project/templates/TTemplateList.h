#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/lists/TTypedList.h"
#include "model/objects/TTemplate.h"

namespace zentaro {

class TXmlElement;

// Script-template categories 0 .. 15; the empty set admits every category.
using TemplateCategories = std::bitset<16>;
TemplateCategories CategorySet(std::initializer_list<int> categories);

// The templates of a model, of a database definition or of a definition file's system part.
// Every lookup walks the list from the first template and takes the first match, so list order
// decides between equal candidates; names and language codes compare by SameTextTrim.
class TTemplateList : public TTypedList<TTemplate> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TTemplateList"; }
    std::string GetXmlElementName() const override { return "TEMPLATES"; }

    // Appends a new template per TEMPLATE child (its stored ID and NAME replace the new ones);
    // the list is not emptied first. New IDs then continue above every ID read.
    void ReadXml(const TXmlElement& element) override;
    void WriteXml(StringList& lines) const override { ToXmlLines(lines); }

    // Enabled, NAME equal.
    TTemplate* FindEnabledByName(std::string_view name) const;
    // Enabled, a script (LANGUAGE not 0), NAME equal, IDPARENT equal for entity templates only,
    // CATEGORY in the set (unless it is empty) and LANGUAGEWIN equal.
    TTemplate* FindTemplate(std::string_view name, std::string_view languageCode, int32_t parentId,
                            const TemplateCategories& categories) const;
    // LEVEL equal, enabled, NAME and LANGUAGEWIN equal.
    TTemplate* FindByLevel(std::string_view name, uint8_t level, std::string_view languageCode) const;
    int32_t CountInCategory(uint8_t category) const;
    // The templates ticked for export.
    int32_t CountSelected() const;

protected:
    void InitAddedItem(TTemplate& item) override;
};

}  // namespace zentaro
