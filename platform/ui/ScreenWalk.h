#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/ViewKind.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class UIView;

// A view as it stands on the screen.
struct ViewOnScreen {
  std::shared_ptr<UIView> View;
  ViewKind Kind = ViewKind::View;
  // Its frame in the coordinates of the walk's root.
  CGRect Frame;
  // The part of the frame its clipping ancestors (scroll views, views that clip) leave to be
  // seen; empty when they leave none.
  CGRect Visible;
  // It lies in a scroll view's content, which may run past the screen.
  bool Scrolled = false;
  // How many views it lies in below the root.
  int Depth = 0;
};

// The one walk of the view tree that whatever reads the screen uses: the screen printer, the
// finger's hit test, the picture and the layout check. It holds the rules of what is seen.
class ScreenWalk {
public:
  // Not hidden and not all but transparent: the view and what lies in it can be seen and
  // touched, as far as their superviews allow.
  static bool IsShown(const UIView& view);
  // Shown, and so is every view it lies in.
  static bool IsVisible(const UIView& view);
  // What the view says it is.
  static ViewKind KindOf(const UIView& view);
  // The kind's name as the runner prints it ("label", "button", "row"; "view" for kinds the
  // person sees only as a place).
  static const char* KindName(ViewKind kind);
  // The shown views from the root on, back to front as they are drawn; what lies in a hidden
  // view is left out.
  static std::vector<ViewOnScreen> Walk(const std::shared_ptr<UIView>& root);

  static constexpr double InvisibleAlpha = 0.01;
};

} // namespace platform
