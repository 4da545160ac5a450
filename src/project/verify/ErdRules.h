#pragma once

namespace zentaro {

class TProjekt;
class TVerify;

// The ERD rules of the model check: dictionary types, entities with their attributes, indexes and
// relationships, relationship pairs and index names across the model. Warnings only with the
// verification's ShowWarnings.
void CheckErdRules(TProjekt& model, TVerify& verify);

}  // namespace zentaro
