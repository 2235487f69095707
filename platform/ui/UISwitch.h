#pragma once

#include "platform/ui/UIControl.h"

namespace platform {

// An on/off switch. A touch (Phone::Tap) flips it and sends the value-changed event; setting
// the state in code sends nothing.
class UISwitch : public UIControl {
public:
  ViewKind Kind() const override { return ViewKind::Switch; }
  explicit UISwitch(CGRect frame = {});

  bool IsOn() const { return on_; }
  void SetOn(bool on, bool animated = false);

private:
  bool on_ = false;
};

} // namespace platform
