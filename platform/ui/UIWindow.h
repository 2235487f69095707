#pragma once

#include "platform/ui/UIView.h"

namespace platform {

// The app's main window: the root of the views on screen, as large as the screen.
class UIWindow : public UIView {
public:
  UIWindow();
  explicit UIWindow(CGRect frame) : UIView(frame) {}

  void MakeKeyAndVisible();
  bool IsKeyWindow() const { return keyWindow_; }

private:
  bool keyWindow_ = false;
};

} // namespace platform
