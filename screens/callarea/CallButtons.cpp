#include "screens/callarea/CallButtons.h"

#include "callroad/ContactHelper.h"
#include "foundation/AppDelegate.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/ScreenConstants.h"
#include "foundation/TextKeys.h"
#include "foundation/UserDefaultsStore.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSURL.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "screens/EmergencyTexts.h"
#include "screens/UserNumberSetting.h"
#include "screens/callarea/CallAreaTexts.h"
#include "screens/callarea/CallReminders.h"

namespace zelvor {
namespace {

void Fill(const CallButtons::Views& views, const char* imageName, const std::string& number,
          const char* infoKey) {
  views.Image->SetImage(imageName != nullptr ? platform::UIImage::ImageNamed(imageName) : nullptr);
  views.Number->SetText(number);
  views.Info->SetText(infoKey != nullptr ? platform::LocalizedString(infoKey) : std::string());
  views.Button->SetEnabled(imageName != nullptr);
}

} // namespace

// The number is trimmed before anything is decided: a number of blanks is no number, and the
// three services stay offered.
void CallButtons::ShowNumbers() {
  platform::RequireMainThread("CallButtons");
  std::string number;
  if (UserDefaultsStore::GetBool(DefaultsKeys::UserNumberEnabledKey)) {
    number = UserNumberSetting::Read().Trimmed;
  }
  hub_.UserNumber = number;
  ShowNumbers(number);
}

void CallButtons::ShowNumbers(const std::string& userNumber) {
  platform::RequireMainThread("CallButtons");
  if (userNumber.empty()) {
    Fill(left_, CallAreaTexts::Call110ImageName, hub_.Number110, CallAreaTexts::Call110InfoKey);
    Fill(middle_, CallAreaTexts::Call113ImageName, hub_.Number113, CallAreaTexts::Call113InfoKey);
    Fill(right_, CallAreaTexts::Call112ImageName, hub_.Number112, CallAreaTexts::Call112InfoKey);
    return;
  }
  // With a number of the user's own the screen offers that one only.
  Fill(left_, nullptr, std::string(), nullptr);
  Fill(middle_, CallAreaTexts::CallUserImageName, userNumber, CallAreaTexts::CallUserInfoKey);
  Fill(right_, nullptr, std::string(), nullptr);
}

void CallButtons::DialLeft() { CallFromButton(hub_.Number110); }

void CallButtons::DialRight() { CallFromButton(hub_.Number112); }

void CallButtons::DialMiddle() {
  platform::RequireMainThread("CallButtons");
  // The middle button dials the number it shows.
  CallFromButton(hub_.UserNumber.empty() ? hub_.Number113 : hub_.UserNumber);
}

void CallButtons::CallFromButton(const std::string& number) {
  // A number without digits is no number at all, whatever the dialler would have done.
  if (ContactHelper::CleanNumber(number).empty()) {
    std::make_shared<platform::UIAlertView>(
        platform::LocalizedString(EmergencyTexts::AlertTitleKey),
        platform::LocalizedString(EmergencyTexts::NoNumberMessageKey),
        platform::LocalizedString(TextKeys::OkButtonKey), std::vector<std::string>{})
        ->Show();
    return;
  }
  if (Call(number)) {
    return;
  }
  std::make_shared<platform::UIAlertView>(
      EmergencyTexts::DialFailedTitle,
      platform::LocalizedString(EmergencyTexts::DialRefusedMessageKey),
      std::optional<std::string>(ScreenConstants::AlertButtonTitle), std::vector<std::string>{})
      ->Show();
}

bool CallButtons::Call(const std::string& number) {
  platform::RequireMainThread("CallButtons");
  const std::string cleaned = ContactHelper::CleanNumber(number);
  const auto url =
      cleaned.empty()
          ? std::nullopt
          : platform::NSURL::URLWithString(EmergencyTexts::TelephoneUrlPrefix + cleaned);
  if (!url) {
    return false;
  }
  auto app = platform::UIApplication::SharedApplication();
  // Reminders of a call that never went out would call the user back for nothing.
  if (app && app->OpenURL(*url)) {
    CallReminders::Schedule();
    return true;
  }
  CallReminders::Cancel();
  return false;
}

} // namespace zelvor
