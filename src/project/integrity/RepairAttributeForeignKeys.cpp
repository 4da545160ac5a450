/*
 * Makes two passes over the attributes: the first clears broken foreign-key references, the second
 * compares GUIDs pair by pair and changes nothing.
 */
#include "project/integrity/RepairAttributeForeignKeys.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

void RepairAttributeForeignKeys(TProjekt& model) {
    UiPrompt& prompt = model.GetPrompt();
    bool repaired = false;
    for (TAtribut* a : model.Attributes.Items()) {
        // All three at 0 means no foreign key. With only some set, the zeros are looked up below
        // as well, so a half-filled reference is cleared unless an object has the ID 0.
        if (a->ENTITYFKID == 0 && a->ATTRFKID == 0 && a->RELATIONFKID == 0) {
            continue;
        }
        if (model.Attributes.FindById(a->ATTRFKID) == nullptr || model.Relations.FindById(a->RELATIONFKID) == nullptr ||
            model.Entities.FindById(a->ENTITYFKID) == nullptr) {
            a->ClearForeignKeys();
            repaired = true;
            prompt.Ask("Fixed bug", PromptIcon::Warning, PromptButtons::Ok);
        }
    }
    const TList_atrib& attributes = model.Attributes;
    for (int i = 0; i < attributes.Count(); ++i) {
        // Starting at i + 1 shows each pair once; three attributes with one GUID still give three
        // boxes.
        for (int j = i + 1; j < attributes.Count(); ++j) {
            const TAtribut& first = *attributes.GetItem(i);
            const TAtribut& second = *attributes.GetItem(j);
            if (first.GUID == second.GUID) {
                prompt.Ask(Format("Error 2 %s %s", first.NAME.c_str(), second.NAME.c_str()), PromptIcon::Warning,
                           PromptButtons::Ok);
            }
        }
    }
    if (repaired) {
        model.SetModified(true);
    }
}

}  // namespace zentaro
