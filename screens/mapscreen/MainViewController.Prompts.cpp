// The map screen's prompts: the information and settings buttons, the registration state of the
// extra-service mode, the attention timers that draw the user to what is missing, and the
// member prompt.
#include "screens/mapscreen/MainViewController.h"

#include "foundation/AppColors.h"
#include "foundation/AppDelegate.h"
#include "foundation/AppFonts.h"
#include "foundation/AppSettings.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/UserDefaultsStore.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSBundle.h"
#include "platform/base/Timer.h"
#include "platform/contacts/ABAddressBook.h"
#include "platform/location/CLLocationManager.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "screens/mapscreen/MemberViewController.h"

namespace zelvor {
namespace {

constexpr double GlowIntervalMs = 2000.0;
constexpr double FlipIntervalMs = 1500.0;
constexpr double GlowShadowRadius = 5.0;
constexpr double GlowSeconds = 1.0;
constexpr double FlipSeconds = 0.6;
constexpr double SuffixFontSize = 10.0;

bool LocationAllowed() {
  const auto status = platform::CLLocationManager::AuthorizationStatus();
  return status == platform::kCLAuthorizationStatusAuthorizedAlways ||
         status == platform::kCLAuthorizationStatusAuthorizedWhenInUse;
}

// The text with the base attributes over the whole and the glyph's own over its last
// character.
platform::NSAttributedString WithSuffixGlyph(const std::string& text,
                                             const platform::TextAttributes& whole,
                                             const platform::UIColor& glyphColor) {
  platform::NSAttributedString attributed(text, whole);
  const std::size_t glyph = platform::Utf16::Length(MapScreenTexts::RegistrationSuffixGlyph);
  attributed.AddAttributes(
      MainViewController::MakeTextAttributes(AppFonts::FamilyC, SuffixFontSize, glyphColor),
      {attributed.Length() - glyph, glyph});
  return attributed;
}

} // namespace

void MainViewController::OnInfoOverTouchDown() { btnInfo->SetHighlighted(true); }

void MainViewController::OnInfoOverTouchUpInside() {
  btnInfo->SetHighlighted(false);
  PerformSegueWithIdentifier(MapScreenTexts::InfoOverSegueId, this);
}

void MainViewController::OnBtnSettingsTouchDown() { btnSettings->SetHighlighted(true); }

void MainViewController::OnBtnSettingsTouchUpInside() {
  btnSettings->SetHighlighted(false);
  platform::Console::WriteLine(MapScreenTexts::OpenSettingsLine);
  const auto url = platform::NSURL::URLWithString(platform::UIApplication::OpenSettingsURLString);
  if (auto app = platform::UIApplication::SharedApplication(); app && url) {
    app->OpenURL(*url);
  }
}

void MainViewController::OnBtnVeskInfoClicked() {
  StopAttentionTimers();
  PerformSegueWithIdentifier(MapScreenTexts::RegisterMobileSegueId, this);
}

void MainViewController::OnBtnRegisterMobClicked() {
  StopAttentionTimers();
  PerformSegueWithIdentifier(MapScreenTexts::RegisterMobileSegueId, this);
}

void MainViewController::PrepareForSegue(const platform::UIStoryboardSegue& segue,
                                         platform::NSObject* /*sender*/) {
  if (segue.Identifier != MapScreenTexts::MemberSegueId) {
    return;
  }
  if (auto member = std::dynamic_pointer_cast<MemberViewController>(segue.Destination)) {
    member->SetParent(std::static_pointer_cast<MainViewController>(shared_from_this()));
  }
}

void MainViewController::ApplyNormalModeButtons() {
  if (Hub().IsExtraServiceMode) {
    return;
  }
  veskCallButtonsContainer->SetHidden(true);
  btnSettings->SetHidden(false);
  btnSettingsOver->SetHidden(false);
  btnRegisterMobile->SetHidden(true);
}

void MainViewController::ShowRegistrationState(bool registered) {
  if (registered) {
    const std::string text = platform::LocalizedString(MapScreenTexts::RegisteredNumberPrefixKey) +
                             MapScreenTexts::WordSeparator +
                             AppSettings::Instance()->MobileNumber().value_or("") +
                             MapScreenTexts::RegistrationSuffixGlyph;
    labVeskInfo->SetAttributedText(WithSuffixGlyph(text, LargeBlueAttributes, AppColors::Color4()));
    btnVeskInfo->SetAccessibilityLabel(text);
    btnRegisterMobile->SetHidden(true);
    btnVeskInfo->SetHidden(false);
    labVeskInfo->SetHidden(false);
    return;
  }
  const std::string text = platform::LocalizedString(MapScreenTexts::RegisterPromptKey) +
                           MapScreenTexts::RegistrationSuffixGlyph;
  btnRegisterMobile->SetAttributedTitle(WithSuffixGlyph(text, RedAttributes, AppColors::Color3()),
                                        platform::UIControlStateNormal);
  btnRegisterMobile->SetIsAccessibilityElement(true);
  btnRegisterMobile->SetAccessibilityLabel(text);
  btnRegisterMobile->SetAccessibilityHint(
      platform::LocalizedString(MapScreenTexts::RegisterPromptHintKey));
  btnRegisterMobile->SetHidden(false);
  btnVeskInfo->SetHidden(true);
  labVeskInfo->SetHidden(true);
}

// The timers belong to the main thread, whoever asks: an address-book answer arrives on its own
// thread and must not race a start or stop on main.
void MainViewController::StartAttentionTimers() {
  platform::MainQueue::RunOrPost(
      platform::BindWeak(this, &MainViewController::StartAttentionTimersOnMain));
}

void MainViewController::StopAttentionTimers() {
  platform::MainQueue::RunOrPost(
      platform::BindWeak(this, &MainViewController::StopAttentionTimersOnMain));
}

void MainViewController::StartAttentionTimersOnMain() {
  if (!Hub().IsExtraServiceMode) {
    return;
  }
  StopAttentionTimers();
  const auto makeTimer = [this](double intervalMs, void (MainViewController::*elapsed)()) {
    auto timer = std::make_unique<platform::Timer>(intervalMs);
    timer->SetAutoReset(true);
    // The screen owns the timer, and stopping it waits for a running tick, so the tick may use
    // this screen.
    timer->SetElapsed([this, elapsed] { (this->*elapsed)(); });
    timer->Start();
    return timer;
  };
  if (!AppSettings::Instance()->IsMobileRegistered()) {
    GlowTimer = makeTimer(GlowIntervalMs, &MainViewController::OnGlowTimerElapsed);
  }
  const bool contactsMissing = platform::ABAddressBook::GetAuthorizationStatus() !=
                               platform::kABAuthorizationStatusAuthorized;
  if (contactsMissing || !LocationAllowed()) {
    FlipTimer = makeTimer(FlipIntervalMs, &MainViewController::OnFlipTimerElapsed);
  }
}

void MainViewController::StopAttentionTimersOnMain() {
  for (auto* timer : {&GlowTimer, &FlipTimer}) {
    if (*timer) {
      (*timer)->Stop();
      timer->reset();
    }
  }
}

// Timer thread: the views change on the main thread, while the screen lives.
void MainViewController::OnGlowTimerElapsed() {
  platform::MainQueue::Post(
      platform::BindWeak(this, [](MainViewController& self) { GlowView(self.btnRegisterMobile); }));
}

void MainViewController::OnFlipTimerElapsed() {
  platform::MainQueue::Post(platform::BindWeak(
      this, [](MainViewController& self) { FlipImage(self.btnSettings, true); }));
}

void MainViewController::GlowView(const std::shared_ptr<platform::UIView>& view) {
  if (!view) {
    return;
  }
  auto& layer = view->Layer();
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
  layer.SetShadowOpacity(0.0);
}

void MainViewController::FlipImage(const std::shared_ptr<platform::UIButton>& button, bool flag) {
  if (!button) {
    return;
  }
  const auto image = platform::UIImage::ImageNamed(flag ? MapScreenTexts::SettingsAttentionImage
                                                        : MapScreenTexts::SettingsImage);
  platform::UIView::Transition(
      button->ImageView(), FlipSeconds, platform::UIViewAnimationOptionTransitionCrossDissolve,
      [&] { button->SetImage(image, platform::UIControlStateNormal); },
      platform::BindWeak(button, [flag](platform::UIButton& shown) {
        if (flag) {
          FlipImage(std::static_pointer_cast<platform::UIButton>(shown.shared_from_this()), false);
        }
      }));
}

void MainViewController::MaybeStartMemberFlow() {
  if (Hub().IsUpdatingLocation && !progress_.IsMemberPromptChecked && LocationAllowed() &&
      Hub().HasPositionFix && !Hub().IsExtraServiceMode && !progress_.IsMemberScreenShown &&
      progress_.IsMapReady) {
    progress_.IsMemberPromptChecked = true;
    MaybeShowMemberScreen();
  }
}

void MainViewController::MaybeShowMemberScreen() {
  if (UserDefaultsStore::GetBool(DefaultsKeys::MemberPromptDeclinedKey)) {
    return;
  }
  progress_.IsMemberScreenShown = true;
  PerformSegueWithIdentifier(MapScreenTexts::MemberSegueId, this);
}

void MainViewController::OnMemberScreenClosed() {
  progress_.IsMemberScreenShown = false;
  MaybeStartMemberFlow();
}

} // namespace zelvor
