/*
 * Loads a controller's view on first use, puts one controller over another, and turns these
 * changes into paired appearance calls. The presenter owns the presented controller through
 * presented_, while the link back, presenting_, is weak, so the pair forms no ownership cycle. A
 * segue ends either in a push on the navigation controller or in PresentViewController. Presenting
 * and dismissing both go through Appear and Disappear, where onScreen_ drops repeated calls.
 */
#include "platform/ui/UIViewController.h"

#include "platform/base/Journal.h"
#include "platform/base/MainThread.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

namespace platform {

UIViewController::~UIViewController() = default;

const std::shared_ptr<UIView>& UIViewController::View() {
  RequireMainThread("UIViewController");
  if (!view_) {
    LoadView();
    // An override of LoadView may set no view; a plain one then stands in, because callers
    // dereference the result unchecked.
    if (!view_) {
      view_ = std::make_shared<UIView>();
    }
    // view_ is set by now, so a ViewDidLoad override that calls View() gets the view instead of
    // loading it again.
    ViewDidLoad();
  }
  return view_;
}

void UIViewController::LoadView() {
  view_ = std::make_shared<UIView>(UIScreen::MainScreen().Bounds());
}

void UIViewController::PerformSegueWithIdentifier(const std::string& identifier, NSObject* sender) {
  RequireMainThread("UIViewController");
  Journal::Write("segue", identifier);
  const auto& storyboard = UIStoryboard::Main();
  const auto destinationScene = storyboard.SegueDestination(identifier);
  auto destination =
      destinationScene ? storyboard.InstantiateViewController(*destinationScene) : nullptr;
  if (!destination) {
    return;
  }
  // Comes before the push or presentation, so the destination can receive its data before
  // PresentViewController asks for its view and sets off ViewDidLoad.
  PrepareForSegue(UIStoryboardSegue{identifier, shared_from_this(), destination}, sender);
  auto navigation = NavigationController();
  if (storyboard.SegueKind(identifier) == UIStoryboardSegueKind::Push && navigation) {
    navigation->PushViewController(destination, true);
  } else {
    PresentViewController(destination, true);
  }
}

void UIViewController::PresentViewController(const std::shared_ptr<UIViewController>& controller,
                                             bool animated, std::function<void()> completion) {
  RequireMainThread("UIViewController");
  // One presentation at a time: a request made while another controller is up is dropped, and its
  // completion is not called.
  if (presented_ || !controller) {
    return;
  }
  presented_ = controller;
  controller->presenting_ = weak_from_this();
  Journal::Write("screen", "present " + controller->View()->AccessibilityIdentifier());
  // Without a window no view is added, but the links and appearance calls still take effect.
  if (auto window = View()->Window()) {
    controller->View()->SetFrame(window->Bounds());
    window->AddSubview(controller->View());
  }
  controller->Appear(animated);
  Disappear(animated);
  if (completion) {
    completion();
  }
}

void UIViewController::DismissViewController(bool animated, std::function<void()> completion) {
  RequireMainThread("UIViewController");
  // If A presented B, a call on B finds nothing presented and passes to A, whose presented_ is B.
  // With no presenter either, nothing happens and completion is not called.
  if (!presented_) {
    if (auto presenting = presenting_.lock()) {
      presenting->DismissViewController(animated, std::move(completion));
    }
    return;
  }
  // The local copy keeps the controller alive for the calls below once presented_, perhaps its
  // last owner, is reset.
  auto presented = presented_;
  presented_.reset();
  presented->presenting_.reset();
  Journal::Write("screen", "dismiss " + presented->View()->AccessibilityIdentifier());
  presented->Disappear(animated);
  presented->View()->RemoveFromSuperview();
  Appear(animated);
  if (completion) {
    completion();
  }
}

void UIViewController::Appear(bool animated) {
  if (onScreen_) {
    return;
  }
  ViewWillAppear(animated);
  LayoutSubviews();
  // Changes between the two calls: IsOnScreen() is still false in ViewWillAppear and already true
  // in ViewDidAppear.
  onScreen_ = true;
  ViewDidAppear(animated);
}

void UIViewController::LayoutSubviews() {
  RequireMainThread("UIViewController");
  // Layout alone does not load a view; a controller without one hears nothing.
  if (IsViewLoaded()) {
    ViewDidLayoutSubviews();
  }
}

void UIViewController::Disappear(bool animated) {
  if (!onScreen_) {
    return;
  }
  ViewWillDisappear(animated);
  onScreen_ = false;
  ViewDidDisappear(animated);
}

} // namespace platform
