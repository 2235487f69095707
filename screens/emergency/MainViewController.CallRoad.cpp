// The call road: from a tap on a call button to the system dialler, with the temporary
// position contact in place of the people who carry the dialled number, and the screen's part
// in the calls' events.
#include "screens/emergency/MainViewController.h"

#include "core/StringHelper.h"
#include "foundation/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "foundation/ScreenConstants.h"
#include "foundation/TextKeys.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "screens/emergency/ContactHelper.h"
#include "screens/emergency/MapScreenTexts.h"
#include "screens/emergency/PositionWords.h"
#include "screens/emergency/UserNumberSetting.h"

#include <algorithm>
#include <fmt/format.h>

namespace zelvor {
namespace {

constexpr double SideButtonBottom = 5.0;
constexpr double MiddleButtonBottom = 25.0;
constexpr double MiddleButtonBottomExtraMode = 0.0;

std::string Localized(const char* key) { return platform::LocalizedString(key); }

} // namespace

// Fills both hooks before it hands them to the call events and subscribes last, so that the first
// event already finds them in place.
void MainViewController::ConnectCallEvents() {
  CallEvents::Hooks hooks;
  hooks.Connected = platform::BindWeak(this, [](MainViewController& self) {
    // The location flow's position hook reads this flag: while it is true, a new position also
    // starts the sending chain.
    self.progress_.IsInCall = true;
    // A second connected event while a chain runs starts no second chain.
    self.sender_->StartChain(MapScreenTexts::PositionSendStartLine);
  });
  hooks.Disconnected = platform::BindWeak(this, [](MainViewController& self) {
    // From here on a new position only updates the display and starts no chain.
    self.progress_.IsInCall = false;
    self.sender_->EndChain();
    // Only a substitution this screen made is undone; other calls leave the book alone.
    self.road_->EndCall(self.ContactsBook());
  });
  calls_ = std::make_shared<CallEvents>(std::move(hooks));
  calls_->SubscribeCallEvents();
}

void MainViewController::ApplyCallButtonLayout() {
  const bool extra = Hub().IsExtraServiceMode;
  veskCallButtonsContainer->SetHidden(false);
  btn113Call->SetHidden(false);
  btn110Call->SetHidden(!extra);
  btn112Call->SetHidden(!extra);
  constraint110Bottom->SetConstant(SideButtonBottom);
  constraint112Bottom->SetConstant(SideButtonBottom);
  // With the side buttons hidden the middle one stands alone at 25; in the extra-service mode it
  // drops to 0, beside the two at 5.
  constraint113Bottom->SetConstant(extra ? MiddleButtonBottomExtraMode : MiddleButtonBottom);
}

// Reads the setting afresh on each call. The stored number is used only if it counts as the
// owner's own beside Number113; otherwise the localized default takes its place, so callers need
// no fallback.
std::string MainViewController::ResolveUserNumber() const {
  const auto setting = UserNumberSetting::Read();
  return setting.IsOwnBeside(Hub().Number113) ? setting.AsStored
                                              : Localized(MapScreenTexts::DefaultUserNumberKey);
}

// Publishes the resolved number in the hub and makes the button match it. Both button images and
// the label follow the same test that ResolveUserNumber applies, so the picture and the number
// dialled agree. The label is emptied as well as hidden when the default number applies.
void MainViewController::LoadUserNumber() {
  Hub().UserNumber = ResolveUserNumber();
  const bool own = UserNumberSetting::Read().IsOwnBeside(Hub().Number113);
  btn113Call->SetImage(platform::UIImage::ImageNamed(own ? MapScreenTexts::UserNumberImage
                                                         : MapScreenTexts::Call113Image),
                       platform::UIControlStateNormal);
  btn113Call->SetImage(platform::UIImage::ImageNamed(own ? MapScreenTexts::UserNumberPressedImage
                                                         : MapScreenTexts::Call113PressedImage),
                       platform::UIControlStateHighlighted);
  labUserDefinedNumber->SetHidden(!own);
  labUserDefinedNumber->SetText(own ? Hub().UserNumber : std::string());
}

void MainViewController::UpdateUserNumberState() {
  LoadUserNumber();
  ApplyCallButtonLayout();
}

// Compares the trimmed number with the three known ones in the order 113, 112, 110, and the first
// match wins if two of them are equal. Only the argument is trimmed, the known numbers are
// compared as they stand. A number that matches none gets the general name.
std::string MainViewController::GetServiceName(const std::string& number) const {
  const std::string trimmed = core::StringHelper::Trim(number);
  const std::pair<const std::string&, const char*> names[] = {
      {Hub().Number113, MapScreenTexts::ServiceName113},
      {Hub().Number112, MapScreenTexts::ServiceName112},
      {Hub().Number110, MapScreenTexts::ServiceName110}};
  for (const auto& [known, name] : names) {
    if (core::StringHelper::EqualsIgnoreCase(trimmed, known)) {
      return name;
    }
  }
  return MapScreenTexts::ServiceNameOther;
}

void MainViewController::OnBtn110Clicked() {
  Call(Hub().Number110, MapScreenTexts::ServiceName110);
}

void MainViewController::OnBtn112Clicked() {
  Call(Hub().Number112, MapScreenTexts::ServiceName112);
}

void MainViewController::OnBtn113Clicked() {
  // In the extra-service mode the button dials the fixed number without asking about a missing
  // fix; otherwise the user number applies and CallUserNumber checks for a fix first.
  if (Hub().IsExtraServiceMode) {
    Call(Hub().Number113, MapScreenTexts::ServiceName113);
  } else {
    CallUserNumber();
  }
}

// The number comes from this screen's own reading of the settings at the moment of the call,
// never from the shared field another screen may have changed.
void MainViewController::CallUserNumber() {
  if (Hub().HasPositionFix) {
    const std::string number = ResolveUserNumber();
    Call(number, GetServiceName(number));
    return;
  }
  ShowAlert(Localized(MapScreenTexts::AlertTitleKey), Localized(MapScreenTexts::NoFixMessageKey),
            Localized(MapScreenTexts::CallAnywayButtonKey),
            {Localized(MapScreenTexts::NoButtonKey)},
            platform::BindWeak(this, [](MainViewController& self, int button) {
              // Button 0 is the one that calls anyway; any other answer ends the attempt before
              // the address book or the dialler is touched.
              if (button == 0) {
                // Resolved again when the owner answers, since the setting may have changed while
                // the alert was open.
                const std::string number = self.ResolveUserNumber();
                self.Call(number, self.GetServiceName(number));
              }
            }));
}

void MainViewController::Call(const std::string& number, const std::string& serviceName) {
  // The notice is about the temporary contact, which CallNumber creates only with contacts access
  // and running location updates; without either there is nothing to announce. In the
  // extra-service mode a registered mobile skips the notice, yet the contact is still made. With
  // both conditions met and the mobile not registered, the notice appears in either mode.
  if (!Hub().ContactsGranted || !Hub().IsUpdatingLocation ||
      (Hub().IsExtraServiceMode && AppSettings::Instance()->IsMobileRegistered())) {
    CallNumber(number, serviceName);
    return;
  }
  // The call goes on from the alert's answer, after this method has returned, so the callback
  // holds its own copies of the number and the service name.
  ShowAlert(Localized(MapScreenTexts::AlertTitleKey),
            Localized(MapScreenTexts::ContactNoticeMessageKey), Localized(TextKeys::OkButtonKey),
            {},
            platform::BindWeak(this, [number, serviceName](MainViewController& self, int button) {
              if (button == 0) {
                self.CallNumber(number, serviceName);
              }
            }));
}

// An absent number and one made only of blanks both count as no number.
bool MainViewController::HasNumber(const std::optional<std::string>& number) {
  return number && !core::StringHelper::Trim(*number).empty();
}

// The number is cleaned before anything else, so that a number without digits touches neither
// the address book nor the dialler.
void MainViewController::CallNumber(const std::string& number, const std::string& serviceName) {
  const std::string cleaned = ContactHelper::CleanNumber(number);
  if (cleaned.empty()) {
    ShowAlert(Localized(MapScreenTexts::AlertTitleKey),
              Localized(MapScreenTexts::NoNumberMessageKey), Localized(TextKeys::OkButtonKey), {});
    return;
  }
  // Stays empty without contacts access or location updates; BeginCall still runs then, but gets
  // no names for a temporary person.
  std::optional<CallRoad::Names> temporary;
  if (Hub().ContactsGranted && Hub().IsUpdatingLocation) {
    temporary = CallRoad::Names{PositionWords::PositionText(*Hub().CurrentPosition),
                                Localized(MapScreenTexts::PositionContactLabelKey)};
  }
  // The book is changed before the dialler opens, so that the contact is there when the call
  // begins. The change is undone by EndCall, either from the disconnected hook or from Dial when
  // no call comes about.
  road_->BeginCall(ContactsBook(), cleaned, temporary);
  Dial(cleaned, serviceName);
}

// Gives the road no book at all while access is not granted, so the permission is checked again
// each time the book is handed over.
std::shared_ptr<platform::ABAddressBook> MainViewController::ContactsBook() const {
  return Hub().ContactsGranted ? Hub().AddressBook : nullptr;
}

void MainViewController::RestoreSavedContacts() { road_->RestoreSavedContacts(ContactsBook()); }

// Opens the telephone URL on the main thread and sorts the outcome into three: calls not possible
// on this device, URL opened, URL refused. In the first and the last no disconnected event can be
// expected, so this method itself ends the substitution that CallNumber began.
void MainViewController::Dial(const std::string& number, const std::string& serviceName) {
  const std::string cleaned = ContactHelper::CleanNumber(number);
  const auto url = platform::NSURL::URLWithString(MapScreenTexts::TelephoneUrlPrefix + cleaned);
  if (cleaned.empty() || !url) {
    return;
  }
  DialUrl = url;
  // The block gets copies of the number, the name and the URL, so it does not depend on this
  // method's locals still existing when it runs.
  platform::MainQueue::InvokeOnMain(platform::BindWeak(this, [cleaned, serviceName, url = *url](
                                                                 MainViewController& self) {
    // Number and service name are set before the URL is opened, so that they are in place when the
    // call's events arrive; a refused URL clears both again.
    self.DialledNumber = cleaned;
    self.sender_->SetServiceName(serviceName);
    if (!Hub().CanPlaceCalls) {
      // No call will end, so the contacts go back before the owner reads why.
      self.road_->EndCall(self.ContactsBook());
      self.ShowAlert(MapScreenTexts::CallsUnavailableTitle, MapScreenTexts::CallsUnavailableMessage,
                     ScreenConstants::AlertButtonTitle, {});
      return;
    }
    std::string error;
    const auto app = platform::UIApplication::SharedApplication();
    // On success the substitution stays in the book for the length of the call, and the
    // disconnected hook undoes it.
    if (app && app->OpenURL(url, &error)) {
      return;
    }
    platform::Console::WriteLine(
        fmt::format(MapScreenTexts::DialFailedFormat, url.AbsoluteString(), error));
    self.DialledNumber.clear();
    self.sender_->SetServiceName(std::string());
    // No call will end, so the contacts go back now.
    self.road_->EndCall(self.ContactsBook());
    // The error text is empty when there is no application object or the refusal came without a
    // reason; the owner then reads the general message instead.
    self.ShowAlert(MapScreenTexts::DialFailedTitle,
                   error.empty() ? Localized(MapScreenTexts::DialRefusedMessageKey) : error,
                   ScreenConstants::AlertButtonTitle, {});
  }));
}

} // namespace zelvor
