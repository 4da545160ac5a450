/*
 * Removes a dictionary type from the model without losing the column types that came from it.
 * DeleteDictType looks for attributes using the type, asks the user if there are some, and has
 * UnlinkDictTypeFromAttributes write the type's own values into them before deleting it.
 */
#include "project/editing/DictTypeEditing.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

void UnlinkDictTypeFromAttributes(TProjekt& model, const TDict_item& dictType) {
    for (TAtribut* attribute : model.Attributes.Items()) {
        if (attribute->DICTTYPEID == dictType.ID) {
            attribute->DICTTYPEID = 0;
            attribute->DATATYPEID = dictType.DATATYPEID;
            attribute->LENGTH = dictType.LENGTH;
            attribute->DECIMAL = dictType.DECIMAL;
        }
    }
}

bool DeleteDictType(TProjekt& model, const TDict_item& dictType) {
    const int32_t id = dictType.ID;
    bool inUse = false;
    for (const TAtribut* attribute : model.Attributes.Items()) {
        inUse = inUse || attribute->DICTTYPEID == id;
    }
    if (inUse) {
        const std::string question = "Dictionary item " + dictType.NAME + " is in use." + "\r" +
                                     "Should attributes using this item," + "\r" +
                                     "be transformed into the default form ?" + "\r" + "This change is irreversible !!";
        if (model.GetPrompt().Ask(question, PromptIcon::Warning, PromptButtons::YesNo) != PromptAnswer::Yes) {
            // Leaves before the first change, so a refusal keeps both the attributes and the type
            // as they were.
            return false;
        }
        // Must precede the deletion, as it reads the values from dictType, which may be the list's
        // own object.
        UnlinkDictTypeFromAttributes(model, dictType);
    }
    model.DictTypes.DeleteById(id);
    model.SetModified(true);
    return true;
}

}  // namespace zentaro
