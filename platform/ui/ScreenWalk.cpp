/*
 * Decides which views can be seen and flattens a view tree into a list with their places. The walk
 * goes depth first, each view before its subviews, and hands down the origin, the clip, the
 * scrolled flag and the depth. A view that is not shown ends its branch, while IsVisible reaches
 * the same verdict by climbing the superviews.
 */
#include "platform/ui/ScreenWalk.h"

#include "platform/ui/UIScrollView.h"

#include <functional>

namespace platform {

// The alpha must exceed the limit: a view at exactly 0.01 counts as not shown.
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

ViewKind ScreenWalk::KindOf(const UIView& view) { return view.Kind(); }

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
  // Named one by one without a default, so that a compiler can warn when a new kind has no case.
  case ViewKind::View:
  case ViewKind::Overlay:
  case ViewKind::NavigationBar:
  case ViewKind::Map:
    break;
  }
  return "view";
}

// The root's own superviews are not asked, so a shown root inside a hidden view still gives its
// views.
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
        const CGRect visible = frame.Intersection(clip);
        views.push_back({view, KindOf(*view), frame, visible, scrolled, depth});
        const bool scrolls = dynamic_cast<const UIScrollView*>(view.get()) != nullptr;
        // A scroll view at y 64 and 400 high ends at 464: a row at y 450 in it stands at 514, so
        // its visible part is empty, yet it is still listed.
        const CGRect inner = scrolls || view->ClipsToBounds() ? visible : clip;
        for (const auto& subview : view->Subviews()) {
          walk(subview, frame.Origin, inner, scrolled || scrolls, depth + 1);
        }
      };
  // The starting clip is meant to cut nothing: it spans -1e9 to 1e9 both ways.
  constexpr double Everywhere = 1.0e9;
  walk(root, {0, 0}, CGRect::Make(-Everywhere, -Everywhere, 2 * Everywhere, 2 * Everywhere), false,
       0);
  return views;
}

} // namespace platform
