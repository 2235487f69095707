/*
 * Takes a number through up to two notices to the system dialler. CallUserNumber asks first when
 * there is no position fix, Call may announce the temporary contact, CallNumber cleans the number
 * and opens the call on the road, and Dial opens the telephone URL. A step that waits for an
 * answer resumes from the notice's handler, which holds this object weakly and does nothing once
 * it has gone. Callers may enter at Call or CallNumber and so skip the earlier questions.
 */
#include "screens/mapscreen/CallPlacer.h"

#include "callroad/ContactHelper.h"
#include "core/StringHelper.h"
#include "foundation/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "foundation/ScreenConstants.h"
#include "foundation/TextKeys.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIApplication.h"
#include "screens/UserNumberSetting.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "screens/mapscreen/PositionWords.h"

#include <fmt/format.h>

namespace zelvor {

CallPlacer::CallPlacer(AppDelegate& hub, std::shared_ptr<CallRoad> road,
                       std::shared_ptr<PositionSender> sender, NoticeHandler showNotice)
    : hub_(hub), road_(std::move(road)), sender_(std::move(sender)),
      showNotice_(std::move(showNotice)) {}

// Without a handler the notice is dropped, and a call that waits for its answer is not placed.
void CallPlacer::Show(Notice notice) const {
  if (showNotice_) {
    showNotice_(std::move(notice));
  }
}

// The stored text is returned uncleaned; CallNumber does the cleaning later.
std::string CallPlacer::ResolveUserNumber() const {
  const auto setting = UserNumberSetting::Read();
  return setting.IsOwnBeside(hub_.Number113)
             ? setting.AsStored
             : platform::LocalizedString(MapScreenTexts::DefaultUserNumberKey);
}

std::string CallPlacer::GetServiceName(const std::string& number) const {
  const std::string trimmed = core::StringHelper::Trim(number);
  // The pairs refer to the hub's strings without copying them. Rows are tried in order, so if two
  // known numbers were equal the earlier row would give the name.
  const std::pair<const std::string&, const char*> names[] = {
      {hub_.Number113, MapScreenTexts::ServiceName113},
      {hub_.Number112, MapScreenTexts::ServiceName112},
      {hub_.Number110, MapScreenTexts::ServiceName110}};
  for (const auto& [known, name] : names) {
    if (core::StringHelper::EqualsIgnoreCase(trimmed, known)) {
      return name;
    }
  }
  return MapScreenTexts::ServiceNameOther;
}

// Absent, empty and blank numbers give false. Digits are not looked for: text without them passes
// here and is stopped by CallNumber after cleaning.
bool CallPlacer::HasNumber(const std::optional<std::string>& number) {
  return number && !core::StringHelper::Trim(*number).empty();
}

std::shared_ptr<platform::ABAddressBook> CallPlacer::ContactsBook() const {
  return hub_.ContactsGranted ? hub_.AddressBook : nullptr;
}

// The number comes from the settings at the moment of the call, never from the shared field
// another screen may have changed.
void CallPlacer::CallUserNumber() {
  platform::RequireMainThread("CallPlacer");
  if (hub_.HasPositionFix) {
    const std::string number = ResolveUserNumber();
    Call(number, GetServiceName(number));
    return;
  }
  Show({platform::LocalizedString(MapScreenTexts::AlertTitleKey),
        platform::LocalizedString(MapScreenTexts::NoFixMessageKey),
        platform::LocalizedString(MapScreenTexts::CallAnywayButtonKey),
        {platform::LocalizedString(MapScreenTexts::NoButtonKey)},
        platform::BindWeak(weak_from_this(), [](CallPlacer& self, int button) {
          // Index 0 is the Cancel slot, which here carries the call-anyway button, so tapping "no"
          // falls through and ends the matter. The number is resolved again because the setting
          // may have changed while the notice was open.
          if (button == 0) {
            const std::string number = self.ResolveUserNumber();
            self.Call(number, self.GetServiceName(number));
          }
        })});
}

void CallPlacer::Call(const std::string& number, const std::string& serviceName) {
  platform::RequireMainThread("CallPlacer");
  // The notice is for a call that will add the temporary contact outside the registered
  // extra-service mode. With contacts refused, or updates not running, no such contact is made and
  // the call goes straight on.
  if (!hub_.ContactsGranted || !hub_.IsUpdatingLocation ||
      (hub_.IsExtraServiceMode && AppSettings::Instance()->IsMobileRegistered())) {
    CallNumber(number, serviceName);
    return;
  }
  // Number and service name are captured by value, since the caller's strings may be gone when the
  // button is tapped.
  Show({platform::LocalizedString(MapScreenTexts::AlertTitleKey),
        platform::LocalizedString(MapScreenTexts::ContactNoticeMessageKey),
        platform::LocalizedString(TextKeys::OkButtonKey),
        {},
        platform::BindWeak(weak_from_this(), [number, serviceName](CallPlacer& self, int button) {
          if (button == 0) {
            self.CallNumber(number, serviceName);
          }
        })});
}

// The number is cleaned before anything else, so that a number without digits touches neither
// the address book nor the dialler.
void CallPlacer::CallNumber(const std::string& number, const std::string& serviceName) {
  platform::RequireMainThread("CallPlacer");
  const std::string cleaned = ContactHelper::CleanNumber(number);
  if (cleaned.empty()) {
    Show({platform::LocalizedString(MapScreenTexts::AlertTitleKey),
          platform::LocalizedString(MapScreenTexts::NoNumberMessageKey),
          platform::LocalizedString(TextKeys::OkButtonKey),
          {},
          {}});
    return;
  }
  // The flags are read afresh here, as they may have changed while a notice was open. If either is
  // off, the road still begins the call, but with no temporary contact.
  std::optional<CallRoad::Names> temporary;
  if (hub_.ContactsGranted && hub_.IsUpdatingLocation) {
    temporary = CallRoad::Names{PositionWords::PositionText(*hub_.CurrentPosition),
                                platform::LocalizedString(MapScreenTexts::PositionContactLabelKey)};
  }
  // The road goes first so that its contacts are prepared before the dialler opens. The branches
  // of Dial that show a notice undo this with EndCall.
  road_->BeginCall(ContactsBook(), cleaned, temporary);
  Dial(cleaned, serviceName);
}

// The number is clean and has digits; the caller runs on the main thread.
void CallPlacer::Dial(const std::string& cleaned, const std::string& serviceName) {
  const auto url = platform::NSURL::URLWithString(MapScreenTexts::TelephoneUrlPrefix + cleaned);
  if (!url) {
    return;
  }
  DialUrl = url;
  DialledNumber = cleaned;
  sender_->SetServiceName(serviceName);
  if (!hub_.CanPlaceCalls) {
    // No call will end, so the contacts go back before the owner reads why.
    road_->EndCall(ContactsBook());
    Show({MapScreenTexts::CallsUnavailableTitle,
          MapScreenTexts::CallsUnavailableMessage,
          ScreenConstants::AlertButtonTitle,
          {},
          {}});
    return;
  }
  std::string error;
  const auto app = platform::UIApplication::SharedApplication();
  // On success the road's call is left open, because the contacts are still needed during the
  // call. A missing application counts as a failure with an empty error text.
  if (app && app->OpenURL(*url, &error)) {
    return;
  }
  platform::Console::WriteLine(
      fmt::format(MapScreenTexts::DialFailedFormat, url->AbsoluteString(), error));
  // Takes back the number and service name set above, so that neither describes a call that did
  // not happen.
  DialledNumber.clear();
  sender_->SetServiceName(std::string());
  // No call will end, so the contacts go back now.
  road_->EndCall(ContactsBook());
  // The system's own text is preferred; the general refusal message stands in when it is empty.
  Show({MapScreenTexts::DialFailedTitle,
        error.empty() ? platform::LocalizedString(MapScreenTexts::DialRefusedMessageKey) : error,
        ScreenConstants::AlertButtonTitle,
        {},
        {}});
}

} // namespace zelvor
