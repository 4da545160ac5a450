#include "diagram/qt/window/TProxyDesign2.h"

#include "diagram/qt/window/tf_design.h"

namespace zentaro {

bool TProxyDesign2::Save() {
    return window_ != nullptr && window_->Save();
}

void TProxyDesign2::Close() {
    if (window_ != nullptr) {
        window_->CloseForProject();
    }
}

void TProxyDesign2::Rebuild() {
    if (window_ != nullptr) {
        window_->RebuildDiagram();
    }
}

}  // namespace zentaro
