// The phone's screen as its owner sees and touches it.
#include "platform/sim/Phone.h"

#include "platform/base/Journal.h"
#include "platform/base/NearestName.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScreenWalk.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <stdexcept>

namespace platform {
namespace {

bool IsVisible(const UIView& view) { return ScreenWalk::IsVisible(view); }

std::string KindOf(const UIView& view) { return ScreenWalk::KindName(ScreenWalk::KindOf(view)); }

// "row3" (or "section1.row3") for a table's row or a view in it, else empty.
std::string RowOf(const std::shared_ptr<UIView>& view) {
  // Walks up from the view itself, so a cell finds its own row. A cell that is not directly in a
  // table, or that the table has no index path for, is passed over and the walk goes on outward.
  for (auto v = view; v; v = v->Superview()) {
    auto cell = std::dynamic_pointer_cast<UITableViewCell>(v);
    auto table = cell ? std::dynamic_pointer_cast<UITableView>(cell->Superview()) : nullptr;
    if (const auto path = table ? table->IndexPathForCell(*cell) : std::nullopt) {
      // Section 0 is left out of the name: section 0, row 3 gives "row3".
      return (path->Section > 0 ? "section" + std::to_string(path->Section) + "." : "") + "row" +
             std::to_string(path->Row);
    }
  }
  return {};
}

// The name a view has when no other shares it (its identifier, else its kind, or a row's own
// name), and that name with its row in front.
std::pair<std::string, std::string> NamesOf(const std::shared_ptr<UIView>& view) {
  // A button "delete" in row 2 gives {"delete", "row2.delete"}. A row without an identifier gives
  // {"row2", "row2"}, not "row2.row2", and a view outside any table gives its base name twice.
  // NamedViews and ViewNamed both rely on this pair, so a change to the form changes the names
  // shown and the names accepted together.
  const std::string row = RowOf(view);
  const std::string& identifier = view->AccessibilityIdentifier();
  const std::string kind = KindOf(*view);
  if (identifier.empty() && kind == "row" && !row.empty()) {
    return {row, row};
  }
  const std::string base = identifier.empty() ? kind : identifier;
  return {base, row.empty() ? base : row + "." + base};
}

// Subviews are searched before their parent, so when both carry the identifier the inner one is
// found. A match that is not visible is passed over and the search continues.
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

// Rectangles of different views can only be compared in one coordinate system, so the view's own
// origin is converted to the window's. The size is taken from the frame as it is.
CGRect InWindow(const UIView& view) {
  return {view.ConvertPointToWindow({0, 0}), view.Frame().Size};
}

// The part of a view a finger can touch: a touch reaches a view only within every view it lies
// in, and within the screen.
CGRect Reachable(const UIView& view) {
  // The overlap of two rectangles. Where they do not meet, the difference is negative and is held
  // at 0: spans 0 to 100 and 150 to 200 give x = 150 and a width of 100 - 150, so 0. IsEmpty
  // relies on this to recognise a view that is out of reach.
  const auto cut = [](const CGRect& a, const CGRect& b) {
    const double x = std::max(a.Origin.X, b.Origin.X);
    const double y = std::max(a.Origin.Y, b.Origin.Y);
    return CGRect::Make(
        x, y, std::max(std::min(a.Origin.X + a.Width(), b.Origin.X + b.Width()) - x, 0.0),
        std::max(std::min(a.Origin.Y + a.Height(), b.Origin.Y + b.Height()) - y, 0.0));
  };
  CGRect area = InWindow(view);
  for (auto parent = view.Superview(); parent; parent = parent->Superview()) {
    area = cut(area, InWindow(*parent));
  }
  return cut(area, UIScreen::MainScreen().Bounds());
}

bool IsEmpty(const CGRect& area) { return area.Width() <= 0.0 || area.Height() <= 0.0; }

// The points a drag of the scroll view must move its content to bring the whole of the area
// (as much as fits) into the part of the scroll view that can be touched; none when the content
// cannot move that far.
std::optional<double> ScrollToReach(const UIScrollView& scroll, const CGRect& area) {
  // The target is the part of the scroll view that can itself be touched, not its whole frame. If
  // that part is empty, no scrolling of this view helps, though an outer scroll view may still do
  // so.
  const CGRect into = Reachable(scroll);
  if (IsEmpty(into)) {
    return std::nullopt;
  }
  const double top = area.Origin.Y;
  const double bottom = top + area.Height();
  const double intoTop = into.Origin.Y;
  const double intoBottom = intoTop + into.Height();
  double points = 0.0;
  // With a touchable part from 64 to 464, an area from 500 to 544 needs min(80, 436) = 80 points.
  // One from 500 to 1000 does not fit: min(536, 436) = 436 brings its top to the upper edge
  // instead of pushing it past. An area from 20 to 64 lies above and needs -44.
  if (bottom > intoBottom) {
    points = std::min(bottom - intoBottom, top - intoTop);
  } else if (top < intoTop) {
    points = top - intoTop;
  }
  // Rounded away from zero, so that a fraction is never left outside: 79.2 becomes 80 and -43.5
  // becomes -44.
  points = points > 0.0 ? std::ceil(points) : std::floor(points);
  const double offset = scroll.ContentOffset().Y;
  // Content shorter than the frame gives 0 here, so it cannot move and the clamp below has a valid
  // range.
  const double furthest = std::max(scroll.ContentSize().Height - scroll.Frame().Height(), 0.0);
  // Holds the new offset between 0 and the furthest one, then turns it back into a distance. At
  // offset 50 with a furthest offset of 200, a wish for 300 points becomes 150.
  const double moved = std::clamp(offset + points, 0.0, furthest) - offset;
  // Zero points means that the vertical position is not what keeps the area out of reach. After
  // the clamped move the area must at least overlap the touchable part; touching its edge is not
  // enough.
  if (points == 0.0 || top - moved >= intoBottom || bottom - moved <= intoTop) {
    return std::nullopt;
  }
  return moved;
}

} // namespace

// An empty string means that some part of the view can be touched. Otherwise the text is the end
// of a sentence, which RequireReach puts after the view's name.
std::string Phone::OutOfReach(const UIView& view) {
  if (!IsEmpty(Reachable(view))) {
    return {};
  }
  // Asked before the scroll views, since no scrolling gives a finger anything to touch on a view
  // without width or height.
  if (IsEmpty(InWindow(view))) {
    return "it has no area a finger could touch";
  }
  // The nearest scroll view that can bring it in.
  for (auto parent = view.Superview(); parent; parent = parent->Superview()) {
    const auto scroll = std::dynamic_pointer_cast<UIScrollView>(parent);
    const auto points = scroll ? ScrollToReach(*scroll, InWindow(view)) : std::nullopt;
    if (!points) {
      continue;
    }
    // The hint uses the name that NamedViews gives, because Scroll looks its view up by that name.
    // The points have the sign Scroll expects: "scroll list 80" moves the content offset up by 80.
    std::string name;
    for (const auto& named : NamedViews()) {
      if (named.View == scroll) {
        name = named.Name;
      }
    }
    if (name.empty()) {
      return "it lies outside what its scroll view shows";
    }
    return fmt::format("it lies outside what {0} shows: scroll {0} {1:g} brings it into reach",
                       name, *points);
  }
  return "it lies off the screen, where no finger reaches it";
}

void Phone::RequireReach(const UIView& view, const std::string& name) {
  if (const std::string why = OutOfReach(view); !why.empty()) {
    throw std::invalid_argument("'" + name + "' cannot be touched: " + why);
  }
}

// Returns the exception instead of throwing it, so callers write "throw NoView(...)" and the end
// of the path shows at the call. The suggestion comes from the names now on screen and is left out
// when none is near enough.
std::invalid_argument Phone::NoView(const std::string& kind, const std::string& name) {
  std::vector<std::string> names;
  for (const auto& named : NamedViews()) {
    names.push_back(named.Name);
  }
  const std::string nearest = NearestName::Among(name, names);
  return std::invalid_argument("no " + kind + " '" + name + "' on screen" +
                               (nearest.empty() ? "" : " (did you mean '" + nearest + "'?)"));
}

std::shared_ptr<UIWindow> Phone::Window() {
  auto app = process_ ? process_->Application() : nullptr;
  return app && app->Delegate() ? app->Delegate()->Window() : nullptr;
}

// Follows what is presented before what is pushed, and starts again from each controller it
// reaches. A root that presents a navigation controller thus leads to the screen on top of that
// one. The walk stops at a controller that presents nothing and is not a navigation controller
// with a screen.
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

std::shared_ptr<UIView> Phone::ScreenRoot() {
  auto window = Window();
  if (!window) {
    return nullptr;
  }
  // A screen presented over another covers it: only its own views can be seen and touched.
  // The navigation bar over a pushed screen is part of what can be seen.
  auto top = TopViewController();
  // For a screen inside a navigation controller the whole controller is taken, which keeps its bar
  // in the search.
  if (auto navigation = top ? top->NavigationController() : nullptr) {
    top = navigation;
  }
  // When the top is the root controller, or a screen pushed within a root navigation controller,
  // nothing covers the window and the window itself is the root. A presented screen counts only
  // once its view is loaded and hangs in the window.
  if (top && top != process_->RootViewController() && top->IsViewLoaded() &&
      top->View()->IsDescendantOfView(*window)) {
    return top->View();
  }
  return window;
}

std::shared_ptr<UIView> Phone::FindView(const std::string& identifier) {
  auto root = ScreenRoot();
  return root ? Find(root, identifier) : nullptr;
}

std::vector<Phone::NamedView> Phone::NamedViews() {
  std::vector<NamedView> views;
  auto root = ScreenRoot();
  if (!root || !IsVisible(*root)) {
    return views;
  }
  // First pass: gathers the views with both of their possible names. The three lists grow
  // together, so index i means the same view in each. Plain views without an identifier are left
  // out.
  std::vector<std::string> bases;
  std::vector<std::string> rowNames;
  for (const auto& shown : ScreenWalk::Walk(root)) {
    const auto [base, rowName] = NamesOf(shown.View);
    const std::string kind = ScreenWalk::KindName(shown.Kind);
    if (!shown.View->AccessibilityIdentifier().empty() || kind != "view") {
      views.push_back({base, kind, shown.View});
      bases.push_back(base);
      rowNames.push_back(rowName);
    }
  }
  const auto count = [](const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name);
  };
  std::map<std::string, int> seen;
  // Second pass: a base name that occurs once stays as it is. Two "delete" buttons in rows 0 and 1
  // become "row0.delete" and "row1.delete". Two in row 0 become "row0.delete.1" and
  // "row0.delete.2", numbered from 1 in the order of the walk. Since this depends on what is on
  // screen, a view's name can change when another view appears.
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (count(bases, bases[i]) == 1) {
      continue;
    }
    views[i].Name = rowNames[i];
    if (count(rowNames, rowNames[i]) > 1) {
      views[i].Name += '.';
      views[i].Name += std::to_string(++seen[rowNames[i]]);
    }
  }
  return views;
}

// Three outcomes: the view with exactly this name, null when no view answers to it, or an
// exception when the name fits views only before they were told apart. With "row0.delete" and
// "row1.delete" on screen, "delete" throws and lists both. Callers turn null into NoView.
std::shared_ptr<UIView> Phone::ViewNamed(const std::string& name) {
  std::vector<std::string> candidates;
  for (const auto& named : NamedViews()) {
    if (named.Name == name) {
      return named.View;
    }
    // A name that views share before their row or place tells them apart.
    const auto [base, rowName] = NamesOf(named.View);
    if (base == name || rowName == name) {
      candidates.push_back(named.Name);
    }
  }
  if (candidates.empty()) {
    return nullptr;
  }
  std::string list;
  for (const auto& candidate : candidates) {
    list += (list.empty() ? "" : ", ") + candidate;
  }
  throw std::invalid_argument("'" + name + "' is shared by " + std::to_string(candidates.size()) +
                              " views: tap one of " + list);
}

// Kept apart from RequireTouchable because prompts are checked before alerts: the prompt is the
// upper layer, so it is the one to report.
void Phone::RequireNoSystemPrompt() {
  // The system's permission prompt lies over all that the app shows, its alerts too.
  if (contacts_->PromptShown()) {
    throw std::invalid_argument("the system's prompt for access to the contacts covers the screen");
  }
  if (location_.PromptShown()) {
    throw std::invalid_argument("the system's prompt for access to the location covers the screen");
  }
}

// With null only the layers over the whole screen are checked. Callers use that before looking up
// a name, so that a covered screen is reported as such and not as a missing view, and call again
// with the view to check overlays.
void Phone::RequireTouchable(const UIView* target) {
  RequireNoSystemPrompt();
  if (!VisibleAlerts().empty()) {
    throw std::invalid_argument("an alert covers the screen");
  }
  if (target == nullptr) {
    return;
  }
  // An overlay takes the touches of the view it lies over.
  for (const auto& overlay : ProgressHud::Visible()) {
    auto host = overlay->Superview();
    // An overlay blocks what lies in the view that holds it, but not its own contents, which stay
    // open to touches.
    if (host && target->IsDescendantOfView(*host) && !target->IsDescendantOfView(*overlay)) {
      throw std::invalid_argument("an overlay covers '" + target->AccessibilityIdentifier() + "'");
    }
  }
}

void Phone::Tap(const std::string& name) {
  RequireTouchable(nullptr);
  auto view = ViewNamed(name);
  if (!view) {
    throw NoView("view", name);
  }
  RequireTouchable(view.get());
  const auto hit = HitFor(*view, name);
  // The journal names the view that took the touch when it is a different one with an identifier:
  // tapping "icon" under a button "open" is written as "icon (reaches open)". A hit on something
  // inside the named view keeps the plain name.
  const std::string& reached = hit->AccessibilityIdentifier();
  Deliver(hit, hit == view || reached.empty() || hit->IsDescendantOfView(*view)
                   ? name
                   : name + " (reaches " + reached + ")");
}

// Finds the view that really takes a touch meant for this one, or throws. Type and TapSegment
// ignore the result and use the call for its checks alone.
std::shared_ptr<UIView> Phone::HitFor(UIView& view, const std::string& name) {
  RequireReach(view, name);
  // The middle of what can be touched of it.
  const CGRect area = Reachable(view);
  auto window = Window();
  auto hit =
      window
          ? window->HitTest({area.Origin.X + area.Width() / 2, area.Origin.Y + area.Height() / 2})
          : nullptr;
  if (!hit) {
    throw std::invalid_argument("'" + name + "' does not take touches");
  }
  // A control laid over it takes the touch, as over an icon; anything else hides it.
  const bool related =
      hit.get() == &view || hit->IsDescendantOfView(view) || view.IsDescendantOfView(*hit);
  if (!related && !std::dynamic_pointer_cast<UIControl>(hit)) {
    const std::string& cover = hit->AccessibilityIdentifier();
    throw std::invalid_argument("'" + name + "' cannot be touched: " +
                                (cover.empty() ? KindOf(*hit) : "'" + cover + "'") + " covers it");
  }
  return hit;
}

void Phone::TapAt(double x, double y) {
  RequireTouchable(nullptr);
  auto window = Window();
  auto hit = window ? window->HitTest({x, y}) : nullptr;
  const std::string where = fmt::format("{:g},{:g}", x, y);
  if (!hit) {
    throw std::invalid_argument("nothing at " + where + " takes touches");
  }
  const std::string& reached = hit->AccessibilityIdentifier();
  Deliver(hit, where + (reached.empty() ? "" : " (" + reached + ")"));
}

// Both ways of tapping end here. The overlay check is made again because the view that was hit
// need not be the one that was named. The journal entry comes before any action, so whatever the
// actions write follows the tap that caused it.
void Phone::Deliver(const std::shared_ptr<UIView>& view, const std::string& what) {
  RequireTouchable(view.get());
  if (auto control = std::dynamic_pointer_cast<UIControl>(view)) {
    if (!control->IsEnabled() || !control->IsUserInteractionEnabled()) {
      throw std::invalid_argument("'" + what + "' does not take touches");
    }
    // A switch turns over on the touch: the journal says which way.
    const auto toggle = std::dynamic_pointer_cast<UISwitch>(control);
    // The state is read before the actions run, so a switch that is still on is about to be turned
    // off.
    journal_.Add("tap",
                 toggle ? what + (toggle->IsOn() ? ", switched off" : ", switched on") : what);
    // The order follows a finger: highlighted, touch down, focus, then highlight off before the
    // finger lifts. An action on touch up therefore sees the control no longer highlighted and, if
    // it can take the focus, after it was asked to.
    control->SetHighlighted(true);
    control->SendActionsForControlEvents(UIControlEventTouchDown);
    if (control->CanBecomeFirstResponder()) {
      control->BecomeFirstResponder();
    }
    control->SetHighlighted(false);
    control->SendActionsForControlEvents(UIControlEventTouchUpInside);
    RunUntilIdle();
    return;
  }
  // Any other view passes the tap up to the nearest view that recognises taps, or to the row
  // of a table it lies in.
  for (auto target = view; target; target = target->Superview()) {
    // A view with interaction off ends the search; its superviews do not get the tap either.
    if (!target->IsUserInteractionEnabled()) {
      break;
    }
    if (auto cell = std::dynamic_pointer_cast<UITableViewCell>(target)) {
      auto table = std::dynamic_pointer_cast<UITableView>(cell->Superview());
      // Selecting the row comes before recognisers on the cell or further out, while one on a view
      // inside the cell is met earlier on the way up and wins. A cell without an index path is
      // treated like any other view.
      if (const auto path = table ? table->IndexPathForCell(*cell) : std::nullopt) {
        journal_.Add("tap", what);
        table->SelectRow(*path);
        RunUntilIdle();
        return;
      }
    }
    if (!target->GestureRecognizers().empty()) {
      journal_.Add("tap", what);
      // A copy: an action may remove a recogniser.
      const auto recognizers = target->GestureRecognizers();
      for (const auto& recognizer : recognizers) {
        recognizer->Recognize();
      }
      RunUntilIdle();
      return;
    }
  }
  throw std::invalid_argument("'" + what + "' does not take touches");
}

void Phone::Type(const std::string& identifier, const std::string& text) {
  RequireTouchable(nullptr);
  auto field = std::dynamic_pointer_cast<UITextField>(ViewNamed(identifier));
  if (!field) {
    throw NoView("text field", identifier);
  }
  RequireTouchable(field.get());
  HitFor(*field, identifier);
  if (!field->IsEnabled() || !field->IsUserInteractionEnabled()) {
    throw std::invalid_argument("'" + identifier + "' does not take touches");
  }
  journal_.Add("type", identifier + " \"" + text + "\"");
  // A field that is already being edited does not begin again, so typing twice sends the begin
  // event once and the change event twice.
  if (!field->IsFirstResponder()) {
    field->BecomeFirstResponder();
    field->SendActionsForControlEvents(UIControlEventEditingDidBegin);
  }
  // Replaces the whole text instead of adding to it. The change event is sent separately, since in
  // UIKit setting the text from code does not send it.
  field->SetText(text);
  field->SendActionsForControlEvents(UIControlEventEditingChanged);
  RunUntilIdle();
}

void Phone::TapSegment(const std::string& identifier, int segment) {
  RequireTouchable(nullptr);
  auto control = std::dynamic_pointer_cast<UISegmentedControl>(ViewNamed(identifier));
  if (!control) {
    throw NoView("segmented control", identifier);
  }
  RequireTouchable(control.get());
  HitFor(*control, identifier);
  if (!control->IsEnabled() || !control->IsUserInteractionEnabled()) {
    throw std::invalid_argument("'" + identifier + "' does not take touches");
  }
  journal_.Add("tap", identifier + " segment " + std::to_string(segment));
  control->UserSelect(segment);
  RunUntilIdle();
}

void Phone::Scroll(const std::string& name, double points) {
  RequireTouchable(nullptr);
  auto view = std::dynamic_pointer_cast<UIScrollView>(ViewNamed(name));
  if (!view) {
    throw NoView("table or scroll view", name);
  }
  RequireTouchable(view.get());
  RequireReach(*view, name);
  if (!view->IsUserInteractionEnabled()) {
    throw std::invalid_argument("'" + name + "' does not take touches");
  }
  // Copied before the move, so the journal can give the distance really covered, which may be less
  // than asked for if the view limits its offset.
  const CGPoint before = view->ContentOffset();
  view->SetContentOffset({before.X, before.Y + points});
  journal_.Add("scroll", fmt::format("{} by {:g} to {:g}", name, view->ContentOffset().Y - before.Y,
                                     view->ContentOffset().Y));
  RunUntilIdle();
}

void Phone::TapBackButton() {
  RequireTouchable(nullptr);
  auto top = TopViewController();
  auto navigation = top ? top->NavigationController() : nullptr;
  // The first controller of a navigation controller has nothing beneath it, so at least two are
  // needed.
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
  if (!top || !top->PresentingViewController()) {
    throw std::invalid_argument("no screen is presented");
  }
  // Written before the dismissal, while the screen is still the top one. The view is asked for its
  // identifier only if it is loaded.
  journal_.Add("dismiss", top->IsViewLoaded() ? top->View()->AccessibilityIdentifier() : "");
  top->DismissViewController(true);
  RunUntilIdle();
}

} // namespace platform
