/*
 * Compares the name an SQL text creates with the object's label under the naming rules of the
 * model's type set, and words a warning when the two differ. Without a type set there are no
 * rules, so nothing is said.
 */
#include "editors/logic/textobjects/CodeNameNotice.h"

#include "model/objects/CodeCreatedName.h"
#include "project/definitions/SqlQualifiedNames.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

std::string CodeNameNotice(TProjekt& model, uint8_t type, std::string_view label, std::string_view text) {
    ttyp_sady* definition = model.TypeSet();
    if (definition == nullptr) {
        return {};
    }
    const std::string made = SqlCreatedName(text, label, CreatedKindOf(type), DefinitionLexicon(definition));
    if (SameSqlName(*definition->SqlNameRules(), made, label)) {
        return {};
    }
    return "The text makes " + made + ", not " + std::string(label) +
           ": the database knows it by that name, and scripts drop and make it so.";
}

}  // namespace zentaro
