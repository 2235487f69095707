#pragma once

#include <memory>
#include <string>

namespace platform {
class ProgressHud;
class UIView;
} // namespace platform

namespace zelvor {

// The progress overlay while a web request runs. Main thread only.
class HudHelper {
public:
  // A new overlay over the view, dimmed, removed when hidden: indeterminate when seconds is
  // below 1, else text only; hidden by itself after the seconds when they are above 0. None
  // when there is no view.
  static std::shared_ptr<platform::ProgressHud>
  ShowOnView(const std::shared_ptr<platform::UIView>& view, const std::string& text, int seconds);
  // The same on the app's window. The previous overlay is only let go of, not hidden. None
  // when the app has no window.
  static std::shared_ptr<platform::ProgressHud>
  ShowOnWindow(std::shared_ptr<platform::ProgressHud> previous, const std::string& text,
               int seconds);
  // Hides the overlay, fading; none does nothing.
  static void Hide(const std::shared_ptr<platform::ProgressHud>& hud);
  static void HideIfAny(const std::shared_ptr<platform::ProgressHud>& hud);
};

} // namespace zelvor
