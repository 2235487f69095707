#pragma once

#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"

#include <memory>
#include <vector>

namespace platform {

enum class UIBarMetrics { Default = 0 };

// The bar above the screens of a navigation controller; only its look is kept.
class UINavigationBar {
public:
  std::shared_ptr<const UIImage> BackgroundImageForBarMetrics(UIBarMetrics metrics) const;
  void SetBackgroundImage(std::shared_ptr<const UIImage> image, UIBarMetrics metrics);

private:
  std::shared_ptr<const UIImage> image_;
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

  UINavigationBar& NavigationBar() { return bar_; }

private:
  void Show(const std::shared_ptr<UIViewController>& controller);

  std::vector<std::shared_ptr<UIViewController>> stack_;
  UINavigationBar bar_;
};

} // namespace platform
