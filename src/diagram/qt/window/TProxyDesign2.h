#pragma once

#include "project/projekt/TProxyDesign.h"

namespace zentaro {

class tf_design;

// The model's way to its diagram window: save, close without asking, rebuild. Does nothing while
// it has no window (before the window takes it, after the window is gone).
class TProxyDesign2 : public TProxyDesign {
public:
    explicit TProxyDesign2(tf_design* window = nullptr) : window_(window) {}

    void SetWindow(tf_design* window) { window_ = window; }
    tf_design* Window() const { return window_; }

    bool Save() override;
    void Close() override;
    void Rebuild() override;

private:
    tf_design* window_;
};

}  // namespace zentaro
