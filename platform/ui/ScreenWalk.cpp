#include "platform/ui/ScreenWalk.h"

#include "platform/maps/MKMapView.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

#include <algorithm>
#include <functional>

namespace platform {
namespace {

CGRect Intersection(const CGRect& a, const CGRect& b) {
  const double x = std::max(a.Origin.X, b.Origin.X);
  const double y = std::max(a.Origin.Y, b.Origin.Y);
  const double right = std::min(a.Origin.X + a.Width(), b.Origin.X + b.Width());
  const double bottom = std::min(a.Origin.Y + a.Height(), b.Origin.Y + b.Height());
  return CGRect::Make(x, y, std::max(right - x, 0.0), std::max(bottom - y, 0.0));
}

} // namespace

bool ScreenWalk::IsShown(const UIView& view) {
  return !view.IsHidden() && view.Alpha() > InvisibleAlpha;
}

bool ScreenWalk::IsVisible(const UIView& view) {
  if (!IsShown(view)) {
    return false;
  }
  for (auto parent = view.Superview(); parent; parent = parent->Superview()) {
    if (!IsShown(*parent)) {
      return false;
    }
  }
  return true;
}

ViewKind ScreenWalk::KindOf(const UIView& view) {
  // The one place that tells the kinds apart; the rest switch on the kind.
  if (dynamic_cast<const UILabel*>(&view) != nullptr) {
    return ViewKind::Label;
  }
  if (dynamic_cast<const UITextField*>(&view) != nullptr) {
    return ViewKind::Field;
  }
  if (dynamic_cast<const UITextView*>(&view) != nullptr) {
    return ViewKind::Text;
  }
  if (dynamic_cast<const UISwitch*>(&view) != nullptr) {
    return ViewKind::Switch;
  }
  if (dynamic_cast<const UISegmentedControl*>(&view) != nullptr) {
    return ViewKind::Segments;
  }
  if (dynamic_cast<const UIButton*>(&view) != nullptr) {
    return ViewKind::Button;
  }
  if (dynamic_cast<const UIImageView*>(&view) != nullptr) {
    return ViewKind::Image;
  }
  if (dynamic_cast<const UIActivityIndicatorView*>(&view) != nullptr) {
    return ViewKind::Spinner;
  }
  if (dynamic_cast<const ProgressHud*>(&view) != nullptr) {
    return ViewKind::Overlay;
  }
  if (dynamic_cast<const UINavigationBar*>(&view) != nullptr) {
    return ViewKind::NavigationBar;
  }
  if (dynamic_cast<const MKMapView*>(&view) != nullptr) {
    return ViewKind::Map;
  }
  if (dynamic_cast<const UITableViewCell*>(&view) != nullptr) {
    return ViewKind::Row;
  }
  if (dynamic_cast<const UITableView*>(&view) != nullptr) {
    return ViewKind::Table;
  }
  return ViewKind::View;
}

const char* ScreenWalk::KindName(ViewKind kind) {
  switch (kind) {
  case ViewKind::Label:
    return "label";
  case ViewKind::Field:
    return "field";
  case ViewKind::Text:
    return "text";
  case ViewKind::Switch:
    return "switch";
  case ViewKind::Segments:
    return "segmented";
  case ViewKind::Button:
    return "button";
  case ViewKind::Image:
    return "image";
  case ViewKind::Spinner:
    return "spinner";
  case ViewKind::Row:
    return "row";
  case ViewKind::Table:
    return "table";
  case ViewKind::View:
  case ViewKind::Overlay:
  case ViewKind::NavigationBar:
  case ViewKind::Map:
    break;
  }
  return "view";
}

std::vector<ViewOnScreen> ScreenWalk::Walk(const std::shared_ptr<UIView>& root) {
  std::vector<ViewOnScreen> views;
  if (!root) {
    return views;
  }
  const std::function<void(const std::shared_ptr<UIView>&, CGPoint, CGRect, bool, int)> walk =
      [&](const std::shared_ptr<UIView>& view, CGPoint origin, CGRect clip, bool scrolled,
          int depth) {
        if (!IsShown(*view)) {
          return;
        }
        // The root stands where it lies in its window; what lies in it is placed by its frame.
        const CGRect frame =
            depth == 0
                ? CGRect{view->ConvertPointToWindow({0, 0}), view->Frame().Size}
                : CGRect{{origin.X + view->Frame().Origin.X, origin.Y + view->Frame().Origin.Y},
                         view->Frame().Size};
        const CGRect visible = Intersection(frame, clip);
        views.push_back({view, KindOf(*view), frame, visible, scrolled, depth});
        const bool scrolls = dynamic_cast<const UIScrollView*>(view.get()) != nullptr;
        const CGRect inner = scrolls || view->ClipsToBounds() ? visible : clip;
        for (const auto& subview : view->Subviews()) {
          walk(subview, frame.Origin, inner, scrolled || scrolls, depth + 1);
        }
      };
  constexpr double Everywhere = 1.0e9;
  walk(root, {0, 0}, CGRect::Make(-Everywhere, -Everywhere, 2 * Everywhere, 2 * Everywhere), false,
       0);
  return views;
}

} // namespace platform
