/*
 * Rounds and tints views, and searches a view tree for the first responder.
 */
#include "foundation/ViewHelper.h"

namespace zelvor {

void ViewHelper::MakeRound(platform::UIView& view, double borderWidth,
                           const platform::UIColor& color) {
  view.SetClipsToBounds(true);
  // The radius is taken from the frame at this moment, 40 for a width of 80; a later resize needs
  // another call.
  view.Layer().SetCornerRadius(view.Frame().Width() / 2.0);
  view.Layer().SetBorderWidth(borderWidth);
  view.Layer().SetBorderColor(color);
}

void ViewHelper::SetDarkenedBackground(platform::UIView& view, int rgb, double alpha) {
  constexpr double Darkening = 0.65;
  // For 0xFF8000 red is 255 / 255 * 0.65 = 0.65, green about 0.33 and blue 0.
  auto channel = [rgb](int shift) { return ((rgb >> shift) & 0xFF) / 255.0 * Darkening; };
  view.SetBackgroundColor(platform::UIColor(channel(16), channel(8), channel(0), alpha));
}

std::shared_ptr<platform::UIView> ViewHelper::FindFirstResponder(platform::UIView& view) {
  if (view.IsFirstResponder()) {
    return view.shared_from_this();
  }
  for (const auto& subview : view.Subviews()) {
    if (auto found = FindFirstResponder(*subview)) {
      return found;
    }
  }
  return nullptr;
}

} // namespace zelvor
