/*
 * Runs the recogniser's action, when it has one, passing the recogniser itself.
 */
#include "platform/ui/UITapGestureRecognizer.h"

#include "platform/base/MainThread.h"

namespace platform {

void UITapGestureRecognizer::Recognize() {
  RequireMainThread("UITapGestureRecognizer");
  if (action_) {
    action_(*this);
  }
}

} // namespace platform
