/*
 * Keeps a stack of screens and shows the top one's view over a shared bar. LoadView builds the
 * container view and puts the first screen in it. A push or pop changes the stack first, then
 * swaps the views through Show, and last tells the two screens that they came or went, but only
 * while the container itself is on screen. Each screen's link back to the container is set as it
 * joins the stack and cleared by a pop.
 */
#include "platform/ui/UINavigationController.h"

#include "platform/base/BindWeak.h"
#include "platform/base/Journal.h"
#include "platform/base/MainThread.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"

#include <algorithm>

namespace platform {

namespace {
constexpr UIColor BarColor = UIColor::FromRGBA(0.97, 0.97, 0.97, 1.0);
constexpr const char* BackTitle = "\u2039 Back";
} // namespace

UINavigationBar::UINavigationBar()
    : UIView(CGRect::Make(0, 0, UIScreen::MainScreen().Bounds().Width(), Height)),
      back_(std::make_shared<UIButton>(CGRect::Make(8, 20, 80, 44))) {
  SetAccessibilityIdentifier("navigationBar");
  SetBackgroundColor(BarColor);
  back_->SetAccessibilityIdentifier(BackButtonName);
  back_->SetTitle(BackTitle, UIControlStateNormal);
  back_->SetHidden(true);
}

// One image serves all metrics, so the argument is ignored here and in the setter.
std::shared_ptr<const UIImage> UINavigationBar::BackgroundImageForBarMetrics(UIBarMetrics) const {
  return image_;
}

void UINavigationBar::SetBackgroundImage(std::shared_ptr<const UIImage> image, UIBarMetrics) {
  image_ = std::move(image);
}

UINavigationController::UINavigationController(std::shared_ptr<UIViewController> root)
    : bar_(std::make_shared<UINavigationBar>()) {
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
  // First, so that every screen lies over the bar.
  view->AddSubview(bar_);
  bar_->BackButton()->AddTarget(
      BindWeak(this, [](UINavigationController& self) { self.PopViewController(true); }),
      UIControlEventTouchUpInside);
  if (auto root = TopViewController()) {
    // Known only now: a controller cannot hand itself out while it is being made.
    root->navigation_ = std::static_pointer_cast<UINavigationController>(shared_from_this());
    // Asking for the root's view may build it, so the link above is set first. A root view named
    // "list" makes this one "list.navigation".
    view->SetAccessibilityIdentifier(root->View()->AccessibilityIdentifier() + ".navigation");
    Show(root);
  }
}

// Expects the controller to be on the stack already, since the back button is decided from the
// stack's size.
void UINavigationController::Show(const std::shared_ptr<UIViewController>& controller) {
  const auto& view = View();
  controller->View()->SetFrame(view->Bounds());
  view->AddSubview(controller->View());
  const bool barHidden = controller->HidesNavigationBar();
  bar_->SetHidden(barHidden);
  const auto& back = bar_->BackButton();
  // With one screen the button is hidden; a second one reveals it, unless that screen hides the
  // bar, which hides the button too.
  back->SetHidden(barHidden || stack_.size() < 2);
  // Over the screen, where its own bar buttons lie too.
  view->AddSubview(back);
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
  // A controller sits on the stack at most once, so null or a repeated push changes nothing.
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
  // Off screen nothing is sent; ViewWillAppear later tells whichever screen is then on top.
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
  // This reference keeps the screen alive after it leaves the stack, through its last callbacks
  // and until the caller takes it.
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
