#pragma once

#include <cstdint>

namespace zentaro {

// The diagram window as the model sees it: the view settings that script setters of the shown
// submodel pass on, so the open diagram follows them. Each operation does nothing when the value
// equals the window's own; otherwise it stores it, updates the menu and redraws. The UI layer
// implements it; the model context hands it out only while a window is open.
class IDesignView {
public:
    virtual ~IDesignView() = default;

    virtual void ChangeZoom(int32_t percent) = 0;
    virtual void SetBackgroundColor(uint32_t color) = 0;
    virtual void ChangeShadow(bool on) = 0;
    // 0 entities, 1 primary keys, 2 all keys, 3 attributes.
    virtual void ChangeDisplayLevel(int32_t level) = 0;
    virtual void ChangePhysicalView(bool on) = 0;
    virtual void ChangeDisplayIndexes(bool on) = 0;
    virtual void ChangeFullRoleNames(bool on) = 0;
    virtual void ChangeAttributeHighlighting(bool on) = 0;
    virtual void ChangeStraightLines(bool on) = 0;
    virtual void ChangeRelationshipNames(bool on) = 0;
    virtual void ChangeAlignInColumns(bool on) = 0;
};

}  // namespace zentaro
