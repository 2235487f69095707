// The phone's screen as its owner sees and touches it.
#include "platform/Phone.h"

#include "platform/base/Journal.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <stdexcept>

namespace platform {
namespace {

// Hidden views and nearly transparent ones take no touches and are not seen.
bool IsVisible(const UIView& view) {
  // One hidden or faded superview hides what lies in it, so the walk goes up to the root.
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
  // The root is tested after its subviews, so a match deeper in the tree wins over its container.
  // A match that is not visible counts as none, and the caller goes on with the next sibling.
  return root->AccessibilityIdentifier() == identifier && IsVisible(*root) ? root : nullptr;
}

} // namespace

// None before the process, its application or the delegate exists.
std::shared_ptr<UIWindow> Phone::Window() {
  auto app = process_ ? process_->Application() : nullptr;
  return app && app->Delegate() ? app->Delegate()->Window() : nullptr;
}

// Follows presented screens first and navigation stacks second, until neither leads on. A root
// navigation controller showing A, which presents B, gives the controller, then A, then B.
std::shared_ptr<UIViewController> Phone::TopViewController() {
  auto top = process_ ? process_->RootViewController() : nullptr;
  while (top) {
    if (auto presented = top->PresentedViewController()) {
      top = presented;
    } else if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(top);
               navigation && navigation->TopViewController()) {
      top = navigation->TopViewController();
    } else {
      break;
    }
  }
  return top;
}

std::shared_ptr<UIView> Phone::FindView(const std::string& identifier) {
  auto window = Window();
  if (!window) {
    return nullptr;
  }
  // A screen presented over another covers it: only its own views can be seen and touched.
  auto top = TopViewController();
  // A screen pushed on a navigation controller differs from the root as well, so the search is
  // narrowed to its view too. If the view is not loaded or not in the window, the whole window is
  // searched.
  if (top && top != process_->RootViewController() && top->IsViewLoaded() &&
      top->View()->IsDescendantOfView(*window)) {
    return Find(top->View(), identifier);
  }
  return Find(window, identifier);
}

// Callers ask twice: with null before looking for the view, so that an alert is reported rather
// than a missing view, and with the view found, to test the overlays.
void Phone::RequireTouchable(const UIView* target) {
  if (!VisibleAlerts().empty()) {
    throw std::invalid_argument("an alert covers the screen");
  }
  if (target == nullptr) {
    return;
  }
  // An overlay takes the touches of the view it lies over.
  for (const auto& overlay : ProgressHud::Visible()) {
    auto host = overlay->Superview();
    // An overlay blocks the views inside its own superview; views within the overlay itself stay
    // touchable, and so do those elsewhere.
    if (host && target->IsDescendantOfView(*host) && !target->IsDescendantOfView(*overlay)) {
      throw std::invalid_argument("an overlay covers '" + target->AccessibilityIdentifier() + "'");
    }
  }
}

// Finds the view, then acts as a finger would: a control gets its touch events, any other view
// hands the tap upwards. Throws std::invalid_argument when nothing takes it.
void Phone::Tap(const std::string& identifier) {
  RequireTouchable(nullptr);
  auto view = FindView(identifier);
  if (!view) {
    throw std::invalid_argument("no view '" + identifier + "' on screen");
  }
  RequireTouchable(view.get());
  if (auto control = std::dynamic_pointer_cast<UIControl>(view)) {
    if (!control->IsEnabled() || !control->IsUserInteractionEnabled()) {
      throw std::invalid_argument("'" + identifier + "' does not take touches");
    }
    // Journaled after the checks, so a refused tap leaves no entry, and before the actions, so
    // that their effects follow it.
    journal_.Add("tap", identifier);
    control->SetHighlighted(true);
    control->SendActionsForControlEvents(UIControlEventTouchDown);
    // Focus moves between the two events: touch-down actions run before it, touch-up actions after
    // it.
    if (control->CanBecomeFirstResponder()) {
      control->BecomeFirstResponder();
    }
    control->SetHighlighted(false);
    control->SendActionsForControlEvents(UIControlEventTouchUpInside);
    // Lets the work that the actions set off finish before the caller looks at the result.
    RunUntilIdle();
    return;
  }
  // Any other view passes the tap up to the nearest view that recognises taps, or to the row
  // of a table it lies in.
  for (auto target = view; target; target = target->Superview()) {
    // A view with interaction switched off ends the climb, even if a superview could take the tap.
    if (!target->IsUserInteractionEnabled()) {
      break;
    }
    if (auto cell = std::dynamic_pointer_cast<UITableViewCell>(target)) {
      auto table = std::dynamic_pointer_cast<UITableView>(cell->Superview());
      // A cell that is not directly in a table, or has no index path there, is treated as a plain
      // view, and its recognisers are tried next.
      if (const auto path = table ? table->IndexPathForCell(*cell) : std::nullopt) {
        journal_.Add("tap", identifier);
        table->SelectRow(*path);
        RunUntilIdle();
        return;
      }
    }
    if (!target->GestureRecognizers().empty()) {
      journal_.Add("tap", identifier);
      // A copy: an action may remove a recogniser.
      const auto recognizers = target->GestureRecognizers();
      for (const auto& recognizer : recognizers) {
        recognizer->Recognize();
      }
      RunUntilIdle();
      return;
    }
  }
  throw std::invalid_argument("'" + identifier + "' does not take touches");
}

// Replaces the whole text of the field with the given one, in a single editing change, and does
// not append to what was there.
void Phone::Type(const std::string& identifier, const std::string& text) {
  RequireTouchable(nullptr);
  auto field = std::dynamic_pointer_cast<UITextField>(FindView(identifier));
  if (!field) {
    throw std::invalid_argument("no text field '" + identifier + "' on screen");
  }
  RequireTouchable(field.get());
  if (!field->IsEnabled() || !field->IsUserInteractionEnabled()) {
    throw std::invalid_argument("'" + identifier + "' does not take touches");
  }
  // What the user types may be personal: the journal names the field only.
  journal_.Add("type", identifier);
  // The begin event belongs to gaining focus: typing twice into the same focused field sends it
  // once, but the changed event twice.
  if (!field->IsFirstResponder()) {
    field->BecomeFirstResponder();
    field->SendActionsForControlEvents(UIControlEventEditingDidBegin);
  }
  field->SetText(text);
  field->SendActionsForControlEvents(UIControlEventEditingChanged);
  RunUntilIdle();
}

void Phone::TapSegment(const std::string& identifier, int segment) {
  RequireTouchable(nullptr);
  auto control = std::dynamic_pointer_cast<UISegmentedControl>(FindView(identifier));
  if (!control) {
    throw std::invalid_argument("no segmented control '" + identifier + "' on screen");
  }
  RequireTouchable(control.get());
  if (!control->IsEnabled() || !control->IsUserInteractionEnabled()) {
    throw std::invalid_argument("'" + identifier + "' does not take touches");
  }
  // The index goes to the control as given; no range is checked here.
  journal_.Add("tap", identifier + " segment " + std::to_string(segment));
  control->UserSelect(segment);
  RunUntilIdle();
}

void Phone::TapBackButton() {
  RequireTouchable(nullptr);
  auto top = TopViewController();
  auto navigation = top ? top->NavigationController() : nullptr;
  // The bottom screen of a stack has nothing beneath it, so at least two controllers are needed.
  if (!navigation || navigation->ViewControllers().size() < 2) {
    throw std::invalid_argument("no screen to go back from");
  }
  journal_.Add("tap", "back");
  navigation->PopViewController(true);
  RunUntilIdle();
}

void Phone::DismissPresentedScreen() {
  RequireTouchable(nullptr);
  auto top = TopViewController();
  // Being on top is not enough: a root or pushed screen without a presenting controller is
  // refused.
  if (!top || !top->PresentingViewController()) {
    throw std::invalid_argument("no screen is presented");
  }
  // A screen whose view is not loaded is journaled with an empty name, without asking for the
  // view.
  journal_.Add("dismiss", top->IsViewLoaded() ? top->View()->AccessibilityIdentifier() : "");
  top->DismissViewController(true);
  RunUntilIdle();
}

} // namespace platform
