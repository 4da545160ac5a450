#pragma once

namespace zentaro {

class TDict_item;
class TProjekt;

// Every attribute of that dictionary type takes the type's DATATYPEID, LENGTH and DECIMAL and
// loses the dictionary type.
void UnlinkDictTypeFromAttributes(TProjekt& model, const TDict_item& dictType);

// Deletes the dictionary type (found by its ID) and marks the model modified; while attributes
// use it, only after the user agreed (warning, Yes and No) to unlink them first. False when the
// user said No: nothing changed.
bool DeleteDictType(TProjekt& model, const TDict_item& dictType);

}  // namespace zentaro
