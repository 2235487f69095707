#include "platform/ui/UINavigationController.h"

#include "platform/base/Journal.h"
#include "platform/base/MainThread.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"

#include <algorithm>

namespace platform {

std::shared_ptr<const UIImage> UINavigationBar::BackgroundImageForBarMetrics(UIBarMetrics) const {
  return image_;
}

void UINavigationBar::SetBackgroundImage(std::shared_ptr<const UIImage> image, UIBarMetrics) {
  image_ = std::move(image);
}

UINavigationController::UINavigationController(std::shared_ptr<UIViewController> root) {
  if (root) {
    stack_.push_back(std::move(root));
  }
}

std::shared_ptr<UIViewController> UINavigationController::TopViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

void UINavigationController::LoadView() {
  auto view = std::make_shared<UIView>(UIScreen::MainScreen().Bounds());
  SetView(view);
  if (auto root = TopViewController()) {
    // Known only now: a controller cannot hand itself out while it is being made.
    root->navigation_ = std::static_pointer_cast<UINavigationController>(shared_from_this());
    view->SetAccessibilityIdentifier(root->View()->AccessibilityIdentifier() + ".navigation");
    Show(root);
  }
}

void UINavigationController::Show(const std::shared_ptr<UIViewController>& controller) {
  const auto& view = View();
  controller->View()->SetFrame(view->Bounds());
  view->AddSubview(controller->View());
}

void UINavigationController::ViewWillAppear(bool animated) {
  UIViewController::ViewWillAppear(animated);
  if (auto top = TopViewController()) {
    top->Appear(animated);
  }
}

void UINavigationController::ViewDidDisappear(bool animated) {
  UIViewController::ViewDidDisappear(animated);
  if (auto top = TopViewController()) {
    top->Disappear(animated);
  }
}

void UINavigationController::PushViewController(const std::shared_ptr<UIViewController>& controller,
                                                bool animated) {
  RequireMainThread("UINavigationController");
  if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) {
    return;
  }
  View(); // the stack's first screen is in place before another goes over it
  const auto below = TopViewController();
  controller->navigation_ = std::static_pointer_cast<UINavigationController>(shared_from_this());
  stack_.push_back(controller);
  Journal::Write("screen", "push " + controller->View()->AccessibilityIdentifier());
  if (below) {
    below->View()->RemoveFromSuperview();
  }
  Show(controller);
  if (IsOnScreen()) {
    controller->Appear(animated);
    if (below) {
      below->Disappear(animated);
    }
  }
}

std::shared_ptr<UIViewController> UINavigationController::PopViewController(bool animated) {
  RequireMainThread("UINavigationController");
  if (stack_.size() <= 1) {
    return nullptr;
  }
  auto popped = stack_.back();
  stack_.pop_back();
  popped->navigation_.reset();
  Journal::Write("screen", "pop " + popped->View()->AccessibilityIdentifier());
  popped->View()->RemoveFromSuperview();
  const auto top = TopViewController();
  Show(top);
  if (IsOnScreen()) {
    popped->Disappear(animated);
    top->Appear(animated);
  }
  return popped;
}

} // namespace platform
