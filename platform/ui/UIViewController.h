#pragma once

#include "platform/base/NSObject.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class UINavigationController;
class UIView;
class UIViewController;

struct UIStoryboardSegue {
  std::string Identifier;
  std::shared_ptr<UIViewController> Source;
  std::shared_ptr<UIViewController> Destination;
};

// A screen: its view, loaded on first use, and the appearance calls the phone makes as the
// screen comes and goes. Controllers are made with std::make_shared.
class UIViewController : public NSObject, public std::enable_shared_from_this<UIViewController> {
public:
  UIViewController() = default;
  ~UIViewController() override;
  UIViewController(const UIViewController&) = delete;
  UIViewController& operator=(const UIViewController&) = delete;

  // Loads the view on first use: LoadView, then ViewDidLoad.
  const std::shared_ptr<UIView>& View();
  bool IsViewLoaded() const { return view_ != nullptr; }

  virtual void LoadView();
  virtual void ViewDidLoad() {}
  virtual void ViewWillAppear(bool /*animated*/) {}
  virtual void ViewDidAppear(bool /*animated*/) {}
  // After the view has laid out its subviews: as it is about to appear, and on LayoutSubviews.
  virtual void ViewDidLayoutSubviews() {}
  virtual void ViewWillDisappear(bool /*animated*/) {}
  virtual void ViewDidDisappear(bool /*animated*/) {}
  virtual void DidReceiveMemoryWarning() {}
  virtual void PrepareForSegue(const UIStoryboardSegue& /*segue*/, NSObject* /*sender*/) {}

  // Records the segue; when the interface description names a destination for it, creates the
  // destination, lets this controller prepare it and shows it: pushed onto this controller's
  // navigation controller for a push segue (presented when there is none), else presented.
  void PerformSegueWithIdentifier(const std::string& identifier, NSObject* sender);
  // Modal presentation over this controller; the presenting screen gets its disappear calls.
  void PresentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
                             std::function<void()> completion = {});
  // Dismisses the controller presented by this one, or this one when it is presented.
  void DismissViewController(bool animated, std::function<void()> completion = {});
  std::shared_ptr<UIViewController> PresentedViewController() const { return presented_; }
  std::shared_ptr<UIViewController> PresentingViewController() const { return presenting_.lock(); }
  // The navigation controller whose stack holds this controller, if any.
  std::shared_ptr<UINavigationController> NavigationController() const {
    return navigation_.lock();
  }

  // The phone puts the controller on screen or takes it away.
  void Appear(bool animated);
  void Disappear(bool animated);
  // The view lays out its subviews again (a frame changed, say); the controller hears of it.
  void LayoutSubviews();
  bool IsOnScreen() const { return onScreen_; }
  // A screen that draws its own top (a full-screen map, its own back button) hides the
  // navigation bar while it is on top of the stack.
  bool HidesNavigationBar() const { return hidesNavigationBar_; }
  void SetHidesNavigationBar(bool hides) { hidesNavigationBar_ = hides; }

protected:
  void SetView(std::shared_ptr<UIView> view) { view_ = std::move(view); }

private:
  friend class UINavigationController;
  std::shared_ptr<UIView> view_;
  std::weak_ptr<UINavigationController> navigation_;
  std::shared_ptr<UIViewController> presented_;
  std::weak_ptr<UIViewController> presenting_;
  bool onScreen_ = false;
  bool hidesNavigationBar_ = false;
};

} // namespace platform
