// The phone's screen as its owner sees and touches it.
#include "platform/Phone.h"

#include "platform/base/Journal.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <stdexcept>

namespace platform {
namespace {

// Hidden views and nearly transparent ones take no touches and are not seen.
bool IsVisible(const UIView& view) {
  for (const UIView* v = &view; v != nullptr; v = v->Superview().get()) {
    if (v->IsHidden() || v->Alpha() <= 0.01) {
      return false;
    }
  }
  return true;
}

std::shared_ptr<UIView> Find(const std::shared_ptr<UIView>& root, const std::string& identifier) {
  // Views added later lie on top, so the search runs from the last subview.
  const auto& subviews = root->Subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    if (auto found = Find(*it, identifier)) {
      return found;
    }
  }
  return root->AccessibilityIdentifier() == identifier && IsVisible(*root) ? root : nullptr;
}

} // namespace

std::shared_ptr<UIWindow> Phone::Window() {
  auto app = process_ ? process_->Application() : nullptr;
  return app && app->Delegate() ? app->Delegate()->Window() : nullptr;
}

std::shared_ptr<UIViewController> Phone::TopViewController() {
  auto top = process_ ? process_->RootViewController() : nullptr;
  while (top && top->PresentedViewController()) {
    top = top->PresentedViewController();
  }
  return top;
}

std::shared_ptr<UIView> Phone::FindView(const std::string& identifier) {
  auto window = Window();
  return window ? Find(window, identifier) : nullptr;
}

void Phone::Tap(const std::string& identifier) {
  if (!VisibleAlerts().empty()) {
    throw std::invalid_argument("an alert covers the screen");
  }
  auto control = std::dynamic_pointer_cast<UIControl>(FindView(identifier));
  if (!control) {
    throw std::invalid_argument("no control '" + identifier + "' on screen");
  }
  if (!control->IsEnabled() || !control->IsUserInteractionEnabled()) {
    throw std::invalid_argument("'" + identifier + "' does not take touches");
  }
  journal_.Add("tap", identifier);
  control->SetHighlighted(true);
  control->SendActionsForControlEvents(UIControlEventTouchDown);
  control->SetHighlighted(false);
  control->SendActionsForControlEvents(UIControlEventTouchUpInside);
  RunUntilIdle();
}

} // namespace platform
