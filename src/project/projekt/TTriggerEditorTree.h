#pragma once

#include <cstdint>
#include <vector>

namespace zentaro {

// Which nodes of the code-object editor's tree were expanded when it last closed, so it opens
// the same way again. Kept per model while it is open; never stored in a file.
class TTriggerEditorTree {
public:
    // Empties the two lists; the group flags stay.
    void Clear();
    void AddExpandedEntity(int32_t entityId);
    void AddExpandedTextObjectType(int32_t typeCode);
    bool IsEntityExpanded(int32_t entityId) const;
    bool IsTextObjectTypeExpanded(int32_t typeCode) const;

    // The fixed groups of the tree.
    bool TriggersExpanded = false;
    bool UserTriggersExpanded = false;
    bool ProceduresExpanded = false;
    bool OthersExpanded = false;
    bool ViewsExpanded = false;

private:
    std::vector<int32_t> entities_;
    std::vector<int32_t> textObjectTypes_;
};

}  // namespace zentaro
