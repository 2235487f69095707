/*
 * Ties the spinner's hidden state to its animation while it is set to hide when stopped.
 */
#include "platform/ui/UIActivityIndicatorView.h"

#include "platform/base/MainThread.h"

namespace platform {

void UIActivityIndicatorView::StartAnimating() {
  RequireMainThread("UIActivityIndicatorView");
  animating_ = true;
  if (hidesWhenStopped_) {
    SetHidden(false);
  }
}

void UIActivityIndicatorView::StopAnimating() {
  RequireMainThread("UIActivityIndicatorView");
  animating_ = false;
  if (hidesWhenStopped_) {
    SetHidden(true);
  }
}

void UIActivityIndicatorView::SetHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  // Turning the setting off does not bring a hidden spinner back; StartAnimating then leaves it
  // hidden too.
  if (hides && !animating_) {
    SetHidden(true);
  }
}

} // namespace platform
