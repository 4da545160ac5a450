#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zentaro {

// What the diagram controller asks of the window that holds it. Every operation has a default
// that does nothing, so the controller also runs without a window (tests, image export).
class IDiagramWindow {
public:
    virtual ~IDiagramWindow() = default;

    // The busy flag changed: the window shows the hourglass and disables its panels while it is on.
    virtual void BusyChanged(bool busy) {}
    // An entity left the diagram: deleted (no submodel) or removed from that submodel.
    virtual void ObjectRemoved(int32_t entityId, std::optional<int32_t> submodelId) {}
    // A new entity was inserted in the diagram; an entity's editor was confirmed.
    virtual void EntityInserted(int32_t entityId) {}
    virtual void EntityEdited(int32_t entityId) {}
    // An attribute drag started with that attribute's name; the window shows its drag cursors.
    virtual void AttributeDragStarted(const std::string& attributeName) {}
    // The drag ended (dropped or refused); the cursor goes back to the default.
    virtual void AttributeDragEnded() {}
    // After an object was placed or dropped: back to the pointer unless the tool is sticky.
    virtual void ResetToolAfterUse() {}
    // The data-flow level the window shows: 0 the top level, else the decomposed process's ID.
    virtual int32_t CurrentDfdLevel() const { return 0; }
    // A new process was put on the shown level; a process and its levels were deleted.
    virtual void ProcessInserted(int32_t processId) {}
    virtual void ProcessDeleted(int32_t processId) {}
    // A process's editor was confirmed; its levels went (it became a lowest-level process).
    virtual void ProcessEdited(int32_t processId) {}
    virtual void ProcessLevelsRemoved(int32_t processId) {}
    // Ctrl+double click on a process asks to show its level.
    virtual void EnterProcessLevel(int32_t processId) {}
};

}  // namespace zentaro
