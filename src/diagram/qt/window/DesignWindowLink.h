#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "diagram/controller/IDiagramWindow.h"
#include "model/base/IDesignView.h"

namespace zentaro {

class tf_design;

// The diagram window as its model (the view observer) and its controller see it.
class DesignWindowLink : public IDesignView, public IDiagramWindow {
public:
    explicit DesignWindowLink(tf_design& window) : window_(window) {}

    // IDesignView.
    void ChangeZoom(int32_t percent) override;
    void SetBackgroundColor(uint32_t color) override;
    void ChangeShadow(bool on) override;
    void ChangeDisplayLevel(int32_t level) override;
    void ChangePhysicalView(bool on) override;
    void ChangeDisplayIndexes(bool on) override;
    void ChangeFullRoleNames(bool on) override;
    void ChangeAttributeHighlighting(bool on) override;
    void ChangeStraightLines(bool on) override;
    void ChangeRelationshipNames(bool on) override;
    void ChangeAlignInColumns(bool on) override;

    // IDiagramWindow.
    void BusyChanged(bool busy) override;
    void AttributeDragStarted(const std::string& attributeName) override;
    void AttributeDragEnded() override;
    void ResetToolAfterUse() override;

private:
    tf_design& window_;
};

}  // namespace zentaro
