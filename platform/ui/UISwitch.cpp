#include "platform/ui/UISwitch.h"

#include "platform/base/MainThread.h"

namespace platform {

UISwitch::UISwitch(CGRect frame) : UIControl(frame) {
  // The switch's own response to a touch; the target lives in the switch, so it may hold it.
  AddTarget(
      [this](UIControl&) {
        on_ = !on_;
        SendActionsForControlEvents(UIControlEventValueChanged);
      },
      UIControlEventTouchUpInside);
}

void UISwitch::SetOn(bool on, bool /*animated*/) {
  RequireMainThread("UISwitch");
  on_ = on;
}

} // namespace platform
