#pragma once

#include <cstdint>
#include <string>

#include "diagram/canvas/Geometry.h"
#include "diagram/context/ToolCode.h"
#include "diagram/controller/PopupChoice.h"
#include "diagram/tree/OverviewTree.h"

namespace zentaro {

// The widget of a model window as its document sees it: what the document decided is shown
// here, and the widget answers where its view stands. Positions and sizes are surface pixels.
class IDocumentView {
public:
    virtual ~IDocumentView() = default;

    // The diagram's surface at the new zoom.
    virtual void SetContentSize(int32_t width, int32_t height) = 0;
    virtual Point ScrollPosition() const = 0;
    virtual void SetScrollPosition(Point position) = 0;
    // The surface pixels in view.
    virtual Rect VisibleRect() const = 0;
    virtual void SetBackgroundColor(uint32_t color) = 0;
    // Everything is painted again.
    virtual void Invalidate() = 0;
    virtual void ShowTree(bool visible) = 0;
    virtual void SetTreeWidth(int32_t width) = 0;
    // The pointer shape follows the tool.
    virtual void ToolChanged(ToolCode tool) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The main window reads the window's state again.
    virtual void StateChanged() = 0;
    // Closes the window without asking; false when it stays open.
    virtual bool CloseWindow() = 0;
    // The controller is busy (hourglass, panels disabled) or free again.
    virtual void BusyChanged(bool busy) = 0;
    // An attribute drag with its own cursors started or ended.
    virtual void AttributeDragStarted(const std::string& attributeName) = 0;
    virtual void AttributeDragEnded() = 0;
    // The overview tree's nodes as they are now, with the one shown selected (nullptr: none).
    virtual void ShowOverviewTree(const OverviewTree& tree, const OverviewNode* selected) {}
    virtual void ShowTreeSelection(const OverviewNode* selected) {}
    // The right click's popup at that surface point; nothing shows until the window has the menus.
    virtual void ShowPopup(DiagramPopup popup, Point pixels) {}
};

}  // namespace zentaro
