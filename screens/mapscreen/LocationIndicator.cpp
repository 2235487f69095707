/*
 * Shows the state of the position search through two images, the screen-reader label and the
 * clearing of the position labels. SetLocationState acts on changes alone, comparing with the
 * state kept in the hub, then picks the off image and fades or blinks the on image. It must run on
 * the main thread.
 */
#include "screens/mapscreen/LocationIndicator.h"

#include "foundation/AppDelegate.h"
#include "platform/base/Console.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "screens/mapscreen/MapScreenTexts.h"

#include <fmt/format.h>

namespace zelvor {
namespace {

// A blink rises from 0.1 to 0.5 in 0.8 seconds and falls back in another 0.8, so a full cycle
// takes 1.6 seconds and stays dimmer than the 1.0 of a fix.
constexpr double IndicatorSeconds = 0.8;
constexpr double SearchingStartAlpha = 0.1;
constexpr double SearchingBlinkAlpha = 0.5;

} // namespace

LocationIndicator::LocationIndicator(AppDelegate& hub,
                                     std::shared_ptr<platform::UIImageView> imgLocationOff,
                                     std::shared_ptr<platform::UIImageView> imgLocationOn,
                                     std::function<void()> clearLabels)
    : hub_(hub), imgLocationOff(std::move(imgLocationOff)), imgLocationOn(std::move(imgLocationOn)),
      clearLabels_(std::move(clearLabels)) {}

void LocationIndicator::SetLocationState(LocationIndicatorState state) {
  platform::RequireMainThread("LocationIndicator");
  // Repeated reports of the same state must not restart the blink or clear the labels again.
  if (state == hub_.LocationIndicatorState) {
    return;
  }
  imgLocationOff->SetImage(platform::UIImage::ImageNamed(state == LocationIndicatorState::Denied
                                                             ? MapScreenTexts::LocationDeniedImage
                                                             : MapScreenTexts::LocationOffImage));
  hub_.LocationIndicatorState = state;
  const auto image = imgLocationOn;
  switch (state) {
  case LocationIndicatorState::Idle:
  case LocationIndicatorState::Denied:
    // The animation block runs during the call and may capture by reference; the completion runs
    // later, so it holds its own pointer to the image.
    platform::UIView::Animate(
        IndicatorSeconds, [&] { image->SetAlpha(0.0); }, [image](bool) { image->SetAlpha(0.0); });
    image->SetAccessibilityLabel(platform::LocalizedString(
        state == LocationIndicatorState::Idle ? MapScreenTexts::IndicatorIdleLabelKey
                                              : MapScreenTexts::IndicatorDeniedLabelKey));
    if (clearLabels_) {
      clearLabels_();
    }
    break;
  case LocationIndicatorState::Searching:
    // Set outside the animation, as the value each reversal returns to.
    image->SetAlpha(SearchingStartAlpha);
    platform::UIView::Animate(IndicatorSeconds, 0.0,
                              platform::UIViewAnimationOptionRepeat |
                                  platform::UIViewAnimationOptionAutoreverse,
                              [&] { image->SetAlpha(SearchingBlinkAlpha); });
    image->SetAccessibilityLabel(
        platform::LocalizedString(MapScreenTexts::IndicatorSearchingLabelKey));
    if (clearLabels_) {
      clearLabels_();
    }
    break;
  // The labels are left alone here, since there is a position for them to show.
  case LocationIndicatorState::Fix:
    platform::UIView::Animate(
        IndicatorSeconds, [&] { image->SetAlpha(1.0); }, [image](bool) { image->SetAlpha(1.0); });
    image->SetAccessibilityLabel(platform::LocalizedString(MapScreenTexts::IndicatorFixLabelKey));
    break;
  // The unknown value is already stored in the hub, so reporting it again returns early and is not
  // logged twice.
  default:
    platform::Console::WriteLine(
        fmt::format(MapScreenTexts::UnknownIndicatorFormat, static_cast<int>(state)));
    image->SetAlpha(0.0);
    break;
  }
}

// The hub's state stays as it was, so SetLocationState brings the image back on a change of state,
// not on a repeat of the current one.
void LocationIndicator::HideLocationOnImage() { imgLocationOn->SetAlpha(0.0); }

} // namespace zelvor
