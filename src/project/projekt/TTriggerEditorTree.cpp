/*
 * Keeps the expanded nodes as two unsorted id lists, appended to and searched from the front; a
 * repeated id does not change a lookup, and without Clear before refilling, earlier ids still
 * count as expanded.
 */
#include "project/projekt/TTriggerEditorTree.h"

#include <algorithm>

namespace zentaro {

void TTriggerEditorTree::Clear() {
    entities_.clear();
    textObjectTypes_.clear();
}

void TTriggerEditorTree::AddExpandedEntity(int32_t entityId) {
    entities_.push_back(entityId);
}

void TTriggerEditorTree::AddExpandedTextObjectType(int32_t typeCode) {
    textObjectTypes_.push_back(typeCode);
}

bool TTriggerEditorTree::IsEntityExpanded(int32_t entityId) const {
    return std::ranges::find(entities_, entityId) != entities_.end();
}

bool TTriggerEditorTree::IsTextObjectTypeExpanded(int32_t typeCode) const {
    return std::ranges::find(textObjectTypes_, typeCode) != textObjectTypes_.end();
}

}  // namespace zentaro
