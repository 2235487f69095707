/*
 * Draws the eye to two map-screen views with repeating timers: one pulses a glow while the mobile
 * number is unregistered, the other flips a button's image while access to contacts or location is
 * lacking. Starting and stopping are brought to the main thread, where the timers are made and
 * dropped; ticks come on a timer thread and post their drawing back to main. The views are held
 * weakly, so a tick after they have gone draws nothing.
 */
#include "screens/mapscreen/AttentionTimers.h"

#include "foundation/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"
#include "platform/base/Timer.h"
#include "platform/contacts/ABAddressBook.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "screens/mapscreen/LocationFlow.h"
#include "screens/mapscreen/MapScreenTexts.h"

namespace zelvor {
namespace {

// The effects fit their intervals: a glow takes 1 of its 2 seconds, and a flip there and back
// takes 2 x 0.6 = 1.2 of its 1.5 seconds.
constexpr double GlowIntervalMs = 2000.0;
constexpr double FlipIntervalMs = 1500.0;
constexpr double GlowShadowRadius = 5.0;
constexpr double GlowSeconds = 1.0;
constexpr double FlipSeconds = 0.6;

} // namespace

AttentionTimers::AttentionTimers(AppDelegate& hub) : hub_(hub) {}
AttentionTimers::~AttentionTimers() = default;

void AttentionTimers::SetViews(const std::shared_ptr<platform::UIView>& glowView,
                               const std::shared_ptr<platform::UIButton>& flipButton) {
  platform::RequireMainThread("AttentionTimers");
  glowView_ = glowView;
  flipButton_ = flipButton;
}

// The timers belong to the main thread, whoever asks: an address-book answer arrives on its own
// thread and must not race a start or stop on main.
void AttentionTimers::StartAttentionTimers() {
  platform::MainQueue::RunOrPost(
      platform::BindWeak(weak_from_this(), &AttentionTimers::StartAttentionTimersOnMain));
}

void AttentionTimers::StopAttentionTimers() {
  platform::MainQueue::RunOrPost(
      platform::BindWeak(weak_from_this(), &AttentionTimers::StopAttentionTimersOnMain));
}

void AttentionTimers::StartAttentionTimersOnMain() {
  if (!hub_.IsExtraServiceMode) {
    return;
  }
  // Ends earlier timers, so a repeated start does not leave two of a kind running. It has to run
  // at once, as it does on the main thread: posted, it would end the timers made below.
  StopAttentionTimers();
  const auto makeTimer = [this](double intervalMs, void (AttentionTimers::*elapsed)()) {
    auto timer = std::make_unique<platform::Timer>(intervalMs);
    timer->SetAutoReset(true);
    // This object owns the timer, and stopping it waits for a running tick, so the tick may use
    // this object.
    timer->SetElapsed([this, elapsed] { (this->*elapsed)(); });
    timer->Start();
    return timer;
  };
  // Both conditions are read here and not on each tick, so a new registration or permission counts
  // from the next start.
  if (!AppSettings::Instance()->IsMobileRegistered()) {
    GlowTimer = makeTimer(GlowIntervalMs, &AttentionTimers::OnGlowTimerElapsed);
  }
  const bool contactsMissing = platform::ABAddressBook::GetAuthorizationStatus() !=
                               platform::kABAuthorizationStatusAuthorized;
  if (contactsMissing || !LocationFlow::LocationAllowed()) {
    FlipTimer = makeTimer(FlipIntervalMs, &AttentionTimers::OnFlipTimerElapsed);
  }
}

void AttentionTimers::StopAttentionTimersOnMain() {
  // An empty pointer means the timer is not running, so stopping twice does nothing more.
  for (auto* timer : {&GlowTimer, &FlipTimer}) {
    if (*timer) {
      (*timer)->Stop();
      timer->reset();
    }
  }
}

// Timer thread: the views change on the main thread, while this object lives.
void AttentionTimers::OnGlowTimerElapsed() {
  // Posted, not waited for: stopping on the main thread waits for a running tick, so a tick that
  // waited for the main thread would block both.
  platform::MainQueue::Post(platform::BindWeak(
      weak_from_this(), [](AttentionTimers& self) { GlowView(self.glowView_.lock()); }));
}

void AttentionTimers::OnFlipTimerElapsed() {
  platform::MainQueue::Post(platform::BindWeak(
      weak_from_this(), [](AttentionTimers& self) { FlipImage(self.flipButton_.lock(), true); }));
}

void AttentionTimers::GlowView(const std::shared_ptr<platform::UIView>& view) {
  if (!view) {
    return;
  }
  auto& layer = view->Layer();
  // The shadow lies outside the layer's bounds and would be clipped by masking.
  layer.SetMasksToBounds(false);
  layer.SetShadowOffset({0.0, 0.0});
  layer.SetShadowRadius(GlowShadowRadius);
  layer.SetShadowOpacity(1.0);
  layer.SetShadowColor(platform::UIColor::WhiteColor());
  platform::CABasicAnimation glow;
  glow.KeyPath = MapScreenTexts::GlowAnimationKey;
  glow.FromValue = 1.0;
  glow.ToValue = 0.0;
  glow.Duration = GlowSeconds;
  layer.AddAnimation(glow, MapScreenTexts::GlowAnimationKey);
  // The animation does not change the layer's own value. Once it ends, the layer shows this 0, so
  // the shadow does not stay lit.
  layer.SetShadowOpacity(0.0);
}

void AttentionTimers::FlipImage(const std::shared_ptr<platform::UIButton>& button, bool flag) {
  if (!button) {
    return;
  }
  const auto image = platform::UIImage::ImageNamed(flag ? MapScreenTexts::SettingsAttentionImage
                                                        : MapScreenTexts::SettingsImage);
  platform::UIView::Transition(
      button->ImageView(), FlipSeconds, platform::UIViewAnimationOptionTransitionCrossDissolve,
      [&] { button->SetImage(image, platform::UIControlStateNormal); },
      platform::BindWeak(button, [flag](platform::UIButton& shown) {
        // The first fade brings in the attention image, and its completion calls back with false
        // to restore the ordinary one. That second pass stops here, so each tick makes one round
        // trip.
        if (flag) {
          FlipImage(std::static_pointer_cast<platform::UIButton>(shown.shared_from_this()), false);
        }
      }));
}

} // namespace zelvor
