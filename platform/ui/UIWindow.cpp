/*
 * Sizes the default window to the main screen, and marks it key and unhides it on request.
 */
#include "platform/ui/UIWindow.h"

#include "platform/base/MainThread.h"
#include "platform/ui/UIScreen.h"

namespace platform {

UIWindow::UIWindow() : UIView(UIScreen::MainScreen().Bounds()) {}

void UIWindow::MakeKeyAndVisible() {
  RequireMainThread("UIWindow");
  keyWindow_ = true;
  SetHidden(false);
}

} // namespace platform
