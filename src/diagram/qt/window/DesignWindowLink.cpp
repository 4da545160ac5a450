#include "diagram/qt/window/DesignWindowLink.h"

#include "diagram/qt/window/tf_design.h"

namespace zentaro {

void DesignWindowLink::ChangeZoom(int32_t percent) {
    window_.ChangeZoom(percent);
}

void DesignWindowLink::SetBackgroundColor(uint32_t color) {
    window_.SetBackgroundColor(color);
}

void DesignWindowLink::ChangeShadow(bool on) {
    window_.ChangeShadow(on);
}

void DesignWindowLink::ChangeDisplayLevel(int32_t level) {
    window_.ChangeDisplayLevel(level);
}

void DesignWindowLink::ChangePhysicalView(bool on) {
    window_.ChangePhysicalView(on);
}

void DesignWindowLink::ChangeDisplayIndexes(bool on) {
    window_.ChangeDisplayIndexes(on);
}

void DesignWindowLink::ChangeFullRoleNames(bool on) {
    window_.ChangeFullRoleNames(on);
}

void DesignWindowLink::ChangeAttributeHighlighting(bool on) {
    window_.ChangeAttributeHighlighting(on);
}

void DesignWindowLink::ChangeStraightLines(bool on) {
    window_.ChangeStraightLines(on);
}

void DesignWindowLink::ChangeRelationshipNames(bool on) {
    window_.ChangeRelationshipNames(on);
}

void DesignWindowLink::ChangeAlignInColumns(bool on) {
    window_.ChangeAlignInColumns(on);
}

void DesignWindowLink::BusyChanged(bool busy) {
    window_.BusyChanged(busy);
}

void DesignWindowLink::AttributeDragStarted(const std::string& attributeName) {
    window_.MakeAttributeCursors(attributeName);
}

void DesignWindowLink::AttributeDragEnded() {
    window_.FreeAttributeCursors();
}

void DesignWindowLink::ResetToolAfterUse() {
    window_.ResetToolAfterUse();
}

}  // namespace zentaro
