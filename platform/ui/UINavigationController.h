#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

#include <memory>
#include <vector>

namespace platform {

enum class UIBarMetrics { Default = 0 };

// The bar across the top of a navigation controller's screens, the status bar's strip included.
// Screens extend under it and lay their own bar buttons over it, so it lies below them; only
// its back button, which the controller lays over the screen, takes touches.
class UINavigationBar : public UIView {
public:
  ViewKind Kind() const override { return ViewKind::NavigationBar; }
  static constexpr double Height = 64.0;
  static constexpr const char* BackButtonName = "btnNavigationBack";

  UINavigationBar();

  std::shared_ptr<const UIImage> BackgroundImageForBarMetrics(UIBarMetrics metrics) const;
  void SetBackgroundImage(std::shared_ptr<const UIImage> image, UIBarMetrics metrics);
  // Shown while there is a screen to go back to.
  const std::shared_ptr<UIButton>& BackButton() const { return back_; }

private:
  std::shared_ptr<const UIImage> image_;
  std::shared_ptr<UIButton> back_;
};

// A stack of screens: the top one is on screen, pushed screens slide over the one below and
// pop back to it. The controllers on the stack know it (UIViewController::NavigationController).
class UINavigationController : public UIViewController {
public:
  explicit UINavigationController(std::shared_ptr<UIViewController> root);

  void LoadView() override;
  // The screen on top of the stack comes and goes with the stack.
  void ViewWillAppear(bool animated) override;
  void ViewDidDisappear(bool animated) override;

  const std::vector<std::shared_ptr<UIViewController>>& ViewControllers() const { return stack_; }
  std::shared_ptr<UIViewController> TopViewController() const;
  // The top screen disappears and the pushed one appears in its place.
  void PushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
  // Takes the top screen away, unless it is the last one; none then.
  std::shared_ptr<UIViewController> PopViewController(bool animated);

  UINavigationBar& NavigationBar() { return *bar_; }
  // The bar shows unless the screen on top hides it (UIViewController::SetHidesNavigationBar).
  bool IsNavigationBarHidden() const { return bar_->IsHidden(); }

private:
  void Show(const std::shared_ptr<UIViewController>& controller);

  std::vector<std::shared_ptr<UIViewController>> stack_;
  std::shared_ptr<UINavigationBar> bar_;
};

} // namespace platform
