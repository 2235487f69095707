#include "platform/ui/UIWindow.h"

#include "platform/base/MainThread.h"

namespace platform {

void UIWindow::MakeKeyAndVisible() {
  RequireMainThread("UIWindow");
  keyWindow_ = true;
}

} // namespace platform
