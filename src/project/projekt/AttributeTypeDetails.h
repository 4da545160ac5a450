#pragma once

#include "project/projekt/TProjekt.h"

namespace zentaro {

// TProjekt::GetAttributeTypeDetails for an attribute at hand, without looking it up by ID (the
// generator's column loops ask for every column of a model).
AttributeTypeDetails GetAttributeTypeDetails(const TProjekt& model, const TAtribut& attribute);

}  // namespace zentaro
