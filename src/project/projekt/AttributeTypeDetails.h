#pragma once

#include "project/projekt/TProjekt.h"

namespace zentaro {

// TProjekt::GetAttributeTypeDetails for an attribute at hand, without looking it up by ID (the
// generator's column loops ask for every column of a model).
AttributeTypeDetails GetAttributeTypeDetails(const TProjekt& model, const TAtribut& attribute);

// The attribute's check and default as GetAttributeTypeDetails gives them, without the type's
// details: its own, or its dictionary type's where it does not override them. They stay valid while
// the attribute and its dictionary type do.
struct AttributeRuleTexts {
    const std::string* check;
    const std::string* defaultValue;
};
AttributeRuleTexts GetAttributeRuleTexts(const TProjekt& model, const TAtribut& attribute);

}  // namespace zentaro
