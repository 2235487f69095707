#pragma once

namespace platform {

// The app's main window.
class UIWindow {
public:
  virtual ~UIWindow() = default;
  void MakeKeyAndVisible();
  bool IsKeyWindow() const { return keyWindow_; }

private:
  bool keyWindow_ = false;
};

} // namespace platform
