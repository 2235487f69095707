#pragma once

#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"

#include <memory>

namespace zelvor {

// Small view utilities. Main thread only.
class ViewHelper {
public:
  // Clips the view to a circle of half its frame's width, with a border of the width and colour.
  static void MakeRound(platform::UIView& view, double borderWidth, const platform::UIColor& color);
  // Background of the 0xRRGGBB colour darkened to 65 %, at the alpha.
  static void SetDarkenedBackground(platform::UIView& view, int rgb, double alpha);
  // The view itself when it is the first responder, else the first one found depth-first
  // among its subviews in order; none when there is none.
  static std::shared_ptr<platform::UIView> FindFirstResponder(platform::UIView& view);

  // The nearest superview of the type, not looking at or past the stop view; none when the
  // chain ends or reaches the stop view first.
  template <class T>
  static std::shared_ptr<T> FindAncestor(const platform::UIView& view,
                                         const platform::UIView* stopView) {
    for (auto parent = view.Superview(); parent; parent = parent->Superview()) {
      if (parent.get() == stopView) {
        return nullptr;
      }
      if (auto found = std::dynamic_pointer_cast<T>(parent)) {
        return found;
      }
    }
    return nullptr;
  }
};

} // namespace zelvor
