// The call-area screen's call buttons, dialling and the reminders after a call.
#include "screens/callarea/ZelvorViewController.h"

#include "callroad/ContactHelper.h"
#include "core/DateTime.h"
#include "foundation/AppDelegate.h"
#include "foundation/DateConversionHelper.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/ScreenConstants.h"
#include "foundation/TextKeys.h"
#include "foundation/UserDefaultsStore.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSURL.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILocalNotification.h"
#include "screens/EmergencyTexts.h"
#include "screens/UserNumberSetting.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {
namespace {

struct CallButton {
  const std::shared_ptr<platform::UIButton>& Button;
  const std::shared_ptr<platform::UIImageView>& Image;
  const std::shared_ptr<platform::UILabel>& Number;
  const std::shared_ptr<platform::UILabel>& Info;
};

void Fill(const CallButton& button, const char* imageName, const std::string& number,
          const char* infoKey) {
  button.Image->SetImage(imageName != nullptr ? platform::UIImage::ImageNamed(imageName) : nullptr);
  button.Number->SetText(number);
  button.Info->SetText(infoKey != nullptr ? platform::LocalizedString(infoKey) : std::string());
  button.Button->SetEnabled(imageName != nullptr);
}

} // namespace

// The number is trimmed before anything is decided: a number of blanks is no number, and the
// three services stay offered.
void ZelvorViewController::LoadUserNumber() {
  std::string number;
  if (UserDefaultsStore::GetBool(DefaultsKeys::UserNumberEnabledKey)) {
    number = UserNumberSetting::Read().Trimmed;
  }
  Hub().UserNumber = number;
  UpdateCallArea(number);
}

void ZelvorViewController::UpdateCallArea(const std::optional<std::string>& number) {
  const CallButton left{btnCallLeft, imgCallLeft, labCallLeftNumber, labCallLeftInfo};
  const CallButton middle{btnCallMiddle, imgCallMiddle, labCallMiddleNumber, labCallMiddleInfo};
  const CallButton right{btnCallRight, imgCallRight, labCallRightNumber, labCallRightInfo};
  if (number.value_or("").empty()) {
    Fill(left, CallAreaTexts::Call110ImageName, Hub().Number110, CallAreaTexts::Call110InfoKey);
    Fill(middle, CallAreaTexts::Call113ImageName, Hub().Number113, CallAreaTexts::Call113InfoKey);
    Fill(right, CallAreaTexts::Call112ImageName, Hub().Number112, CallAreaTexts::Call112InfoKey);
    return;
  }
  // With a number of the user's own the screen offers that one only.
  Fill(left, nullptr, std::string(), nullptr);
  Fill(middle, CallAreaTexts::CallUserImageName, *number, CallAreaTexts::CallUserInfoKey);
  Fill(right, nullptr, std::string(), nullptr);
}

void ZelvorViewController::OnLeftButtonClicked() { CallFromButton(Hub().Number110); }

void ZelvorViewController::OnRightButtonClicked() { CallFromButton(Hub().Number112); }

void ZelvorViewController::OnMiddleButtonClicked() {
  // The middle button dials the number it shows.
  CallFromButton(Hub().UserNumber.empty() ? Hub().Number113 : Hub().UserNumber);
}

void ZelvorViewController::CallFromButton(const std::string& number) {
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

bool ZelvorViewController::Call(const std::string& number) {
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
    ScheduleReminders();
    return true;
  }
  CancelReminders();
  return false;
}

void ZelvorViewController::ScheduleReminders() {
  for (const double seconds : ReminderSeconds) {
    ScheduleReminder(platform::UILocalNotification{}, seconds);
  }
}

void ZelvorViewController::ScheduleReminder(
    std::optional<platform::UILocalNotification> notification, double seconds) {
  auto app = platform::UIApplication::SharedApplication();
  if (!notification || !app) {
    return;
  }
  // The seconds go on the current instant: local wall time repeats or skips an hour at a clock
  // change, and reminders counted on it would fire an hour late or all at once.
  notification->FireDate =
      DateConversionHelper::ToNSDate(core::DateTime::UtcNow().AddSeconds(seconds));
  notification->AlertAction = CallAreaTexts::ReminderAlertAction;
  notification->AlertBody = platform::LocalizedString(CallAreaTexts::ReminderBodyKey);
  notification->TimeZone = platform::NSSystemTimeZoneName;
  notification->RepeatInterval = 0;
  notification->SoundName = CallAreaTexts::ReminderSoundName;
  app->ScheduleLocalNotification(*notification);
}

void ZelvorViewController::CancelReminders() {
  if (auto app = platform::UIApplication::SharedApplication()) {
    app->CancelAllLocalNotifications();
  }
}

} // namespace zelvor
