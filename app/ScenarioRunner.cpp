#include "app/ScenarioRunner.h"

#include "app/InterfaceDescription.h"
#include "app/ScreenPrinter.h"
#include "app/ScreenshotWriter.h"
#include "foundation/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "foundation/DefaultsKeys.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/contacts/ABPerson.h"
#include "platform/location/CLLocationManager.h"
#include "platform/sim/Phone.h"
#include "platform/sim/PhoneKeyboard.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIUserNotificationSettings.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace zelvor {
namespace {

const char* StateName(platform::UIApplicationState state) {
  switch (state) {
  case platform::UIApplicationState::Active:
    return "active";
  case platform::UIApplicationState::Inactive:
    return "inactive";
  case platform::UIApplicationState::Background:
    return "background";
  }
  return "unknown";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

constexpr const char* ConfigFileName = "config.json";
constexpr const char* OpenedUrlMark = "opened ";
constexpr const char* TelephoneScheme = "tel:";
// The journal's category for notifications, and the step's word for their permission.
constexpr const char* NotificationsWord = "notifications";
constexpr const char* NotificationsAskedMark = "permission asked";
constexpr unsigned AllNotificationTypes = platform::UIUserNotificationTypeBadge |
                                          platform::UIUserNotificationTypeSound |
                                          platform::UIUserNotificationTypeAlert;

constexpr const char* LineSeparator = "|";
constexpr const char* CallStates[] = {"dialing", "incoming", "connected", "disconnected"};
constexpr const char* Blanks = " \t\r\n\v\f";
constexpr const char* ScreenshotSuffix = ".svg";
// An unknown name is quoted in the error up to this many characters.
constexpr std::size_t QuotedNameLimit = 40;

// The user defaults the app reads, and what each holds.
enum class DefaultKind { Switch, Text, WholeNumber, Number };

struct KnownDefault {
  const char* key;
  DefaultKind kind;
};

constexpr KnownDefault KnownDefaults[] = {
    {DefaultsKeys::UserNumberEnabledKey, DefaultKind::Switch},
    {DefaultsKeys::UserNumberKey, DefaultKind::Text},
    {DefaultsKeys::InfoAlertShownKey, DefaultKind::Switch},
    {DefaultsKeys::MemberPromptDeclinedKey, DefaultKind::Switch},
    {DefaultsKeys::NewsletterStateKey, DefaultKind::WholeNumber},
    {DefaultsKeys::StoredLatitudeKey, DefaultKind::Number},
    {DefaultsKeys::StoredLongitudeKey, DefaultKind::Number},
    {DefaultsKeys::StoredAccuracyKey, DefaultKind::Number},
    {DefaultsKeys::StoredTimestampKey, DefaultKind::Text},
    {AppSettings::Keys::IsMobileRegistered, DefaultKind::Switch},
    {AppSettings::Keys::MobileNumber, DefaultKind::Text},
};

const char* KindName(DefaultKind kind) {
  switch (kind) {
  case DefaultKind::Switch:
    return "a switch: on or off";
  case DefaultKind::Text:
    return "text";
  case DefaultKind::WholeNumber:
    return "a whole number";
  case DefaultKind::Number:
    return "a number";
  }
  return "";
}

std::string KnownDefaultNames() {
  std::string names;
  for (const auto& known : KnownDefaults) {
    names += (names.empty() ? "" : ", ") + std::string(known.key);
  }
  return names;
}

// A name from the scenario, short enough to quote in a message.
std::string Clipped(const std::string& text) {
  return text.size() <= QuotedNameLimit ? text : text.substr(0, QuotedNameLimit) + "...";
}

// The call steps that can follow a call's state (empty: the dialler has not heard yet).
const char* NextCallSteps(const std::string& state) {
  if (state == "connected") {
    return "call disconnected";
  }
  return "call connected | call disconnected";
}

std::string TrimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

ScenarioRunner::ScenarioRunner(platform::Phone& phone, std::ostream& out, std::ostream& err)
    : phone_(phone), out_(out), err_(err) {
  // The phone journals while it starts (a damaged file it read, say), before anyone listens.
  for (const platform::JournalEntry& entry : phone_.Journal().Entries()) {
    PrintEntry(entry);
  }
  phone_.Journal().SetListener([this](const platform::JournalEntry& entry) { PrintEntry(entry); });
  AddBuiltInSteps();
  AddWorldSteps();
  AddLookSteps();
}

ScenarioRunner::~ScenarioRunner() { phone_.Journal().SetListener({}); }

void ScenarioRunner::AddStep(const std::string& name, const std::string& usage,
                             const std::string& summary, StepHandler handler) {
  steps_[name] = Step{usage, summary, std::move(handler)};
}

StepError ScenarioRunner::UsageError(const std::string& name) const {
  return StepError("usage: " + name + " " + steps_.at(name).usage);
}

void ScenarioRunner::ExpectArguments(const Arguments& args, std::size_t count,
                                     const std::string& name) {
  if (args.size() != count) {
    throw UsageError(name);
  }
}

void ScenarioRunner::AddBuiltInSteps() {
  AddStep("launch", "", "starts the app and makes it active", [this](const Arguments& a) {
    ExpectArguments(a, 0, "launch");
    phone_.Launch();
  });
  AddStep("activate", "", "the app becomes active", [this](const Arguments& a) {
    ExpectArguments(a, 0, "activate");
    phone_.BecomeActive();
  });
  AddStep("resign", "", "the app resigns active, as when a call comes over it",
          [this](const Arguments& a) {
            ExpectArguments(a, 0, "resign");
            phone_.ResignActive();
          });
  AddStep("background", "", "the home button: the app goes to the background",
          [this](const Arguments& a) {
            ExpectArguments(a, 0, "background");
            phone_.GoToBackground();
          });
  AddStep("foreground", "", "back to the app from the background", [this](const Arguments& a) {
    ExpectArguments(a, 0, "foreground");
    phone_.ReturnToForeground();
  });
  AddStep("terminate", "", "the system ends the app", [this](const Arguments& a) {
    ExpectArguments(a, 0, "terminate");
    phone_.Terminate();
  });
  AddStep("restart", "", "the app is killed and launched again over the same data",
          [this](const Arguments& a) {
            ExpectArguments(a, 0, "restart");
            phone_.Restart();
          });
  AddStep("wait", "DURATION", "moves the phone's clock on: 500ms, 2s, 1.5m, 1h",
          [this](const Arguments& a) {
            ExpectArguments(a, 1, "wait");
            phone_.Advance(std::chrono::microseconds(ScenarioParser::ParseDuration(a[0])));
          });
  AddStep("defaults", "[set KEY VALUE]",
          "prints the user defaults the app reads, or sets one as the system settings would; "
          "a value with spaces goes in quotes",
          [this](const Arguments& a) {
            if (a.empty()) {
              PrintDefaults();
            } else if (a.size() >= 3 && a[0] == "set") {
              SetDefault();
            } else {
              ExpectArguments(a, 0, "defaults");
            }
          });
  for (const char* name : {"quit", "exit"}) {
    AddStep(name, "", "ends the play; the lines after it are not played",
            [this, name](const Arguments& a) {
              ExpectArguments(a, 0, name);
              ended_ = true;
            });
  }
  AddStep("extra-service", "on|off",
          "the test switch for the extra-service mode, which the app has no setting for; "
          "from the next launch or restart",
          [this](const Arguments& a) {
            ExpectArguments(a, 1, "extra-service");
            if (a[0] != "on" && a[0] != "off") {
              throw UsageError("extra-service");
            }
            InterfaceDescription::SetExtraServiceMode(a[0] == "on");
            Print("extra-service mode: " + a[0] +
                  (phone_.IsAppRunning() ? " from the next launch or restart" : ""));
          });
}

void ScenarioRunner::AnswerPrompt(bool grant, const std::string& name, const Arguments& a) {
  ExpectArguments(a, 1, name);
  bool asked = false;
  bool determined = false;
  if (a[0] == "contacts") {
    asked = phone_.Contacts().PromptShown();
    determined = phone_.Contacts().Status() != platform::kABAuthorizationStatusNotDetermined;
  } else if (a[0] == "location") {
    asked = phone_.Location().PromptShown().has_value();
    determined = phone_.Location().Status() != platform::kCLAuthorizationStatusNotDetermined;
  } else if (a[0] == NotificationsWord) {
    AnswerNotificationPrompt(grant);
    return;
  } else {
    throw UsageError(name);
  }
  if (!asked && !determined) {
    Note("the app has not asked for " + a[0] + " access yet: the owner answers so when it asks");
  } else if (!asked) {
    Note("no " + a[0] +
         " prompt is shown: the answer changes the app's access as the system "
         "settings would");
  }
  if (a[0] == "contacts") {
    phone_.Contacts().Answer(grant);
  } else {
    phone_.Location().Answer(grant);
  }
  phone_.RunUntilIdle();
}

// The system answers the app's notification request at once with the owner's choice: given
// before the app asks it stands for the prompt, given later it is the system settings' switch.
void ScenarioRunner::AnswerNotificationPrompt(bool grant) {
  const unsigned types = grant ? AllNotificationTypes : platform::UIUserNotificationTypeNone;
  phone_.Settings().NotificationTypesGranted = types;
  if (!phone_.Notifications().AllowedTypes()) {
    Note("the app has not asked to send notifications yet: the owner answers so when it asks");
    return;
  }
  Note("no notification prompt is shown: the answer changes the app's access as the system "
       "settings would");
  phone_.Notifications().SetAllowedTypes(types);
}

void ScenarioRunner::NoteUnreceivedFix() {
  if (!phone_.IsAppRunning()) {
    Note("the app is not running: the fix does not reach it");
    return;
  }
  const auto status = phone_.Location().Status();
  if (!platform::CLAuthorizationStatusAllowsLocation(status)) {
    Note(std::string("the app does not receive the fix: its location access is ") +
         platform::CLAuthorizationStatusName(status));
  } else if (!phone_.Location().ServicesEnabled()) {
    Note("the app does not receive the fix: location services are off");
  }
}

void ScenarioRunner::AddWorldSteps() {
  const auto answer = [this](bool grant, const std::string& name) {
    return [this, grant, name](const Arguments& a) { AnswerPrompt(grant, name, a); };
  };
  AddStep("grant", "contacts|location|notifications", "the owner allows the app access",
          answer(true, "grant"));
  AddStep("deny", "contacts|location|notifications", "the owner refuses the app access",
          answer(false, "deny"));
  AddStep("services", "on|off", "the phone's location services on or off",
          [this](const Arguments& a) {
            ExpectArguments(a, 1, "services");
            if (a[0] != "on" && a[0] != "off") {
              throw UsageError("services");
            }
            phone_.Location().SetServicesEnabled(a[0] == "on");
            phone_.RunUntilIdle();
          });
  AddStep("fix", "LATITUDE LONGITUDE ACCURACY",
          "a location fix: latitude, longitude, accuracy in metres", [this](const Arguments& a) {
            ExpectArguments(a, 3, "fix");
            const double latitude = ScenarioParser::ParseNumber(a[0], "the latitude");
            const double longitude = ScenarioParser::ParseNumber(a[1], "the longitude");
            const double accuracy = ScenarioParser::ParseNumber(a[2], "the accuracy");
            if (std::abs(latitude) > 90.0) {
              throw StepError("the latitude lies between -90 and 90, not " + a[0]);
            }
            if (std::abs(longitude) > 180.0) {
              throw StepError("the longitude lies between -180 and 180, not " + a[1]);
            }
            if (accuracy < 0.0) {
              throw StepError("the accuracy is a radius in metres, 0 or more, not " + a[2]);
            }
            phone_.DeliverFix(latitude, longitude, accuracy);
            NoteUnreceivedFix();
          });
  AddStep("geocode", "[LINE | LINE ...]",
          "what reverse geocoding answers: address lines separated by |",
          [this](const Arguments& a) {
            std::vector<std::string> lines;
            std::string joined;
            for (const auto& word : a) {
              joined += (joined.empty() ? "" : " ") + word;
            }
            if (!joined.empty()) {
              std::size_t start = 0;
              for (;;) {
                const auto bar = joined.find(LineSeparator, start);
                lines.push_back(TrimSpaces(joined.substr(start, bar - start)));
                if (bar == std::string::npos) {
                  break;
                }
                start = bar + 1;
              }
            }
            phone_.Location().SetGeocodeAnswer(std::move(lines));
            phone_.RunUntilIdle();
          });
  AddStep("tap", "NAME", "touches the view of the name where a finger would (see outlets)",
          [this](const Arguments& a) {
            ExpectArguments(a, 1, "tap");
            phone_.Tap(a[0]);
          });
  AddStep("type", "NAME [TEXT ...]", "types the text into a field", [this](const Arguments& a) {
    if (a.empty()) {
      throw UsageError("type");
    }
    phone_.Type(a[0], RawArguments(1));
  });
  AddStep("return", "", "the keyboard's return key", [this](const Arguments& a) {
    ExpectArguments(a, 0, "return");
    platform::PhoneKeyboard(phone_).TapReturnKey();
  });
  AddStep("toolbar", "ITEM-INDEX", "a button of the toolbar above the keyboard, 0 the first",
          [this](const Arguments& a) {
            ExpectArguments(a, 1, "toolbar");
            platform::PhoneKeyboard(phone_).TapToolbarItem(
                ScenarioParser::ParseIndex(a[0], "an item index"));
          });
  AddStep("tap-link", "NAME", "touches the first link of a text view", [this](const Arguments& a) {
    ExpectArguments(a, 1, "tap-link");
    platform::PhoneKeyboard(phone_).TapLink(a[0]);
  });
  AddStep("back", "", "the navigation bar's back button", [this](const Arguments& a) {
    ExpectArguments(a, 0, "back");
    phone_.TapBackButton();
  });
  AddStep("dismiss", "", "closes the presented screen, as a swipe down does",
          [this](const Arguments& a) {
            ExpectArguments(a, 0, "dismiss");
            phone_.DismissPresentedScreen();
          });
  AddStep("tap-alert", "BUTTON-INDEX", "a button of the alert on top, 0 the first",
          [this](const Arguments& a) {
            ExpectArguments(a, 1, "tap-alert");
            const int index = ScenarioParser::ParseIndex(a[0], "a button index");
            const auto alerts = phone_.VisibleAlerts();
            if (alerts.empty()) {
              throw StepError("no alert is shown");
            }
            if (static_cast<std::size_t>(index) >= alerts.back()->ButtonTitles().size()) {
              throw StepError("the alert has no button " + a[0]);
            }
            phone_.TapAlertButton(index);
          });
  AddStep("call", "dialing|incoming|connected|disconnected", "a call event from the network",
          [this](const Arguments& a) {
            ExpectArguments(a, 1, "call");
            if (std::find(std::begin(CallStates), std::end(CallStates), a[0]) ==
                std::end(CallStates)) {
              throw UsageError("call");
            }
            phone_.CallEvent(a[0]);
          });
  AddStep("contact-add", "FIRST LAST NUMBER...",
          "the owner adds a contact to the address book; a name or number with spaces goes in "
          "quotes, \"\" leaves a name out",
          [this](const Arguments&) {
            const auto words = ScenarioParser::SplitQuoted(RawArguments(0));
            if (words.size() < 3) {
              throw UsageError("contact-add");
            }
            std::vector<platform::ABMultiValueEntry> phones;
            for (std::size_t i = 2; i < words.size(); ++i) {
              phones.push_back(
                  {platform::ABPhoneMobileLabel, ScenarioParser::ParsePhoneNumber(words[i])});
            }
            // A name left out is not set, as the contacts app stores it.
            const auto name = [](const std::string& word) {
              return word.empty() ? std::nullopt : std::optional<std::string>(word);
            };
            platform::ABPerson person;
            person.SetValue(platform::ABPropertyID::FirstName, name(words[0]));
            person.SetValue(platform::ABPropertyID::LastName, name(words[1]));
            person.SetMultiValue(platform::ABMultiPropertyID::Phone, std::move(phones));
            phone_.Contacts().AddPerson(person);
          });
  AddStep("contacts", "", "prints the address book", [this](const Arguments& a) {
    ExpectArguments(a, 0, "contacts");
    PrintContacts();
  });
  AddStep("heading", "DEGREES", "a compass heading in degrees from true north, 0 to 360",
          [this](const Arguments& a) {
            ExpectArguments(a, 1, "heading");
            const double heading = ScenarioParser::ParseNumber(a[0], "the heading");
            if (heading < 0.0 || heading > 360.0) {
              throw StepError("the heading lies between 0 and 360 degrees, not " + Clipped(a[0]));
            }
            phone_.DeliverHeading(heading);
          });
  // A word, or "none"; the rest of the line is the name.
  const auto optionalText = [](const Arguments& a) -> std::optional<std::string> {
    if (a.size() == 1 && a[0] == "none") {
      return std::nullopt;
    }
    std::string text;
    for (const auto& word : a) {
      text += (text.empty() ? "" : " ") + word;
    }
    return text;
  };
  AddStep("carrier", "NAME|none", "the cellular provider's name, or none",
          [this, optionalText](const Arguments& a) {
            if (a.empty()) {
              throw UsageError("carrier");
            }
            phone_.SetCarrier(optionalText(a));
            phone_.RunUntilIdle();
          });
  AddStep("radio", "TECHNOLOGY|none", "the radio technology in use, or none (flight mode)",
          [this, optionalText](const Arguments& a) {
            ExpectArguments(a, 1, "radio");
            phone_.SetRadioAccessTechnology(optionalText(a));
            phone_.RunUntilIdle();
          });
  AddStep("tap-segment", "NAME SEGMENT-INDEX",
          "touches a segment of a segmented control, 0 the first", [this](const Arguments& a) {
            ExpectArguments(a, 2, "tap-segment");
            phone_.TapSegment(a[0], ScenarioParser::ParseIndex(a[1], "a segment index"));
          });
  AddStep("scroll", "NAME POINTS",
          "drags a table or scroll view: positive points bring what lies below into view",
          [this](const Arguments& a) {
            ExpectArguments(a, 2, "scroll");
            phone_.Scroll(a[0], ScenarioParser::ParseNumber(a[1], "points"));
          });
  AddStep("notifications", "", "prints the reminders still to come", [this](const Arguments& a) {
    ExpectArguments(a, 0, "notifications");
    Print("notifications:");
    for (const auto& notification : phone_.ScheduledNotifications()) {
      Print(fmt::format("  at {:.3f}s: {}",
                        platform::SimulatedNotifications::FireUptimeSeconds(notification),
                        notification.AlertBody.value_or("")));
    }
  });
  AddStep("urls", "", "prints every URL the app opened", [this](const Arguments& a) {
    ExpectArguments(a, 0, "urls");
    Print("urls:");
    for (const auto& url : phone_.OpenedUrls()) {
      Print("  " + url);
    }
  });
}

void ScenarioRunner::PrintContacts() {
  Print("contacts:");
  for (const auto& person : phone_.Contacts().People()) {
    std::string numbers;
    for (const auto& entry : person->MultiValue(platform::ABMultiPropertyID::Phone)) {
      numbers += (numbers.empty() ? "" : ", ") + entry.Value;
    }
    Print(
        fmt::format("  #{} {}: {}", person->RecordID(), Quoted(person->CompositeName()), numbers));
  }
}

void ScenarioRunner::PrintDefaults() {
  if (!phone_.IsAppRunning()) {
    throw StepError("the app is not running");
  }
  const auto values = platform::NSUserDefaults::StandardUserDefaults()->Snapshot();
  Print("defaults (the keys the app reads; defaults set KEY VALUE sets one):");
  for (const auto& known : KnownDefaults) {
    const auto value = values.find(known.key);
    Print(fmt::format("  {} = {}  ({})", known.key,
                      value == values.end() ? "(not set)" : value->dump(), KindName(known.kind)));
  }
  for (const auto& item : values.items()) {
    const std::string& key = item.key();
    const auto isKnown = [&key](const KnownDefault& known) { return key == known.key; };
    if (std::none_of(std::begin(KnownDefaults), std::end(KnownDefaults), isKnown)) {
      Print("  " + key + " = " + item.value().dump());
    }
  }
}

// Stands in for the app's page in the system settings.
void ScenarioRunner::SetDefault() {
  if (!phone_.IsAppRunning()) {
    throw StepError("the app is not running");
  }
  const std::string key = ScenarioParser::Split(RawArguments(1)).front();
  const auto known = std::find_if(std::begin(KnownDefaults), std::end(KnownDefaults),
                                  [&key](const KnownDefault& k) { return key == k.key; });
  if (known == std::end(KnownDefaults)) {
    throw StepError("the app reads no default '" + Clipped(key) +
                    "'; it reads: " + KnownDefaultNames());
  }
  std::string value = RawArguments(2);
  if (value.starts_with('"')) {
    if (value.size() < 2 || !value.ends_with('"')) {
      throw StepError("the value's closing quote is missing: " + Clipped(value));
    }
    value = value.substr(1, value.size() - 2);
  } else if (value.find_first_of(Blanks) != std::string::npos) {
    throw StepError("a value with spaces goes in quotes: defaults set " + key + " \"" +
                    Clipped(value) + "\"");
  }
  auto defaults = platform::NSUserDefaults::StandardUserDefaults();
  const auto wrongKind = [&] {
    return StepError(key + " holds " + KindName(known->kind) + ", not '" + Clipped(value) + "'");
  };
  switch (known->kind) {
  case DefaultKind::Switch:
    if (value == "on" || value == "true") {
      defaults->SetBool(true, key);
    } else if (value == "off" || value == "false") {
      defaults->SetBool(false, key);
    } else {
      throw wrongKind();
    }
    break;
  case DefaultKind::Text:
    defaults->SetString(value, key);
    break;
  case DefaultKind::WholeNumber: {
    std::int64_t number = 0;
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || rest != value.data() + value.size()) {
      throw wrongKind();
    }
    defaults->SetInteger(number, key);
    break;
  }
  case DefaultKind::Number: {
    double number = 0.0;
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || rest != value.data() + value.size() ||
        !std::isfinite(number)) {
      throw wrongKind();
    }
    defaults->SetDouble(number, key);
    break;
  }
  }
  defaults->Synchronize();
}

std::string ScenarioRunner::RawArguments(std::size_t skipped) const {
  std::size_t at = 0;
  for (std::size_t i = 0; i < skipped; ++i) {
    at = rawArguments_.find_first_not_of(Blanks, at);
    at = at == std::string::npos ? at : rawArguments_.find_first_of(Blanks, at);
    if (at == std::string::npos) {
      return {};
    }
  }
  const auto first = rawArguments_.find_first_not_of(Blanks, at);
  if (first == std::string::npos) {
    return {};
  }
  return rawArguments_.substr(first, rawArguments_.find_last_not_of(Blanks) - first + 1);
}

std::vector<std::string> ScenarioRunner::PromptLines() {
  std::vector<std::string> lines;
  if (phone_.Contacts().PromptShown()) {
    lines.push_back("the app asks for access to the contacts: grant contacts | deny contacts");
  }
  if (const auto always = phone_.Location().PromptShown()) {
    lines.push_back(std::string("the app asks for access to the location ") +
                    (*always ? "(always)" : "(when in use)") + ": grant location | deny location");
  }
  return lines;
}

std::string ScenarioRunner::DiallerLine() const {
  return "dialler: calling " + diallerNumber_ + ", " +
         (diallerState_.empty() ? "not connected yet" : diallerState_) +
         "; the network goes on with " + NextCallSteps(diallerState_);
}

void ScenarioRunner::Show() {
  Print("screen:");
  auto app = phone_.IsAppRunning() ? platform::UIApplication::SharedApplication() : nullptr;
  Print(std::string("  app: ") + (app ? StateName(app->ApplicationState()) : "not running"));
  if (app) {
    if (const auto top = phone_.TopViewController()) {
      Print("  top: " + top->View()->AccessibilityIdentifier());
    }
    for (const auto& line : ScreenPrinter::Lines(phone_)) {
      Print("  " + line);
    }
    for (const auto& overlay : phone_.VisibleOverlays()) {
      Print("  overlay: " + ScreenPrinter::OneLine(overlay->LabelText()));
    }
  }
  for (const auto& alert : phone_.VisibleAlerts()) {
    Print("  alert: " + alert->Summary());
  }
  for (const auto& prompt : PromptLines()) {
    Print("  prompt: " + prompt);
  }
  {
    std::unique_lock lock(outMutex_);
    if (!diallerNumber_.empty()) {
      const std::string line = "  " + DiallerLine();
      lock.unlock();
      Print(line);
    }
  }
  if (!screenshotFolder_.empty() && app) {
    const std::string top = phone_.TopViewController()
                                ? phone_.TopViewController()->View()->AccessibilityIdentifier()
                                : std::string("screen");
    WriteScreenshot(
        (std::filesystem::path(screenshotFolder_) / fmt::format("{:02}-{}.svg", ++shows_, top))
            .string());
  }
}

void ScenarioRunner::WriteScreenshot(const std::string& path) {
  if (!phone_.IsAppRunning()) {
    throw StepError("the app is not running: there is no screen to draw");
  }
  std::string error;
  if (!ScreenshotWriter::Write(phone_, path, error)) {
    throw StepError("cannot write the screenshot " + path + ": " + error);
  }
  Print("screenshot: " + path);
}

void ScenarioRunner::AddLookSteps() {
  AddStep("show", "", "prints the screen: each view with the name tap takes, alerts, overlays",
          [this](const Arguments& a) {
            ExpectArguments(a, 0, "show");
            Show();
          });
  AddStep("outlets", "", "lists what can be tapped now", [this](const Arguments& a) {
    ExpectArguments(a, 0, "outlets");
    Print("outlets:");
    try {
      phone_.RequireTouchable(nullptr);
      for (const auto& line : ScreenPrinter::Tappable(phone_)) {
        Print("  " + line);
      }
    } catch (const std::invalid_argument& covered) {
      Print(std::string("  none: ") + covered.what());
    }
    for (const auto& prompt : PromptLines()) {
      Print("  prompt: " + prompt);
    }
  });
  AddStep("tap-at", "X Y", "touches the screen at a point, in points from the top left corner",
          [this](const Arguments& a) {
            ExpectArguments(a, 2, "tap-at");
            phone_.TapAt(ScenarioParser::ParseNumber(a[0], "x"),
                         ScenarioParser::ParseNumber(a[1], "y"));
          });
  AddStep("screenshot", "FILE.svg", "draws the screen into an SVG file, and a PNG beside it",
          [this](const Arguments& a) {
            ExpectArguments(a, 1, "screenshot");
            if (std::filesystem::path(a[0]).extension() != ScreenshotSuffix) {
              throw StepError("a screenshot is an SVG file: its name ends in .svg, not '" +
                              Clipped(a[0]) + "'");
            }
            WriteScreenshot(a[0]);
          });
  AddStep("help", "", "lists the steps", [this](const Arguments& a) {
    ExpectArguments(a, 0, "help");
    PrintHelp();
  });
  AddStep("require-fresh", "",
          "stops unless the app never ran over the data folder, as a demo of its first run needs",
          [this](const Arguments& a) {
            ExpectArguments(a, 0, "require-fresh");
            RequireFreshData();
          });
}

void ScenarioRunner::PrintHelp() {
  Print("steps (one a line, # starts a comment):");
  for (const auto& [name, step] : steps_) {
    const std::string call = step.usage.empty() ? name : name + " " + step.usage;
    Print(fmt::format("  {:<44} {}", call, step.summary));
  }
}

void ScenarioRunner::RequireFreshData() {
  // config.json is the owner's own; anything else was left by an earlier run.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(phone_.DataFolder(), error)) {
    if (entry.path().filename() != ConfigFileName) {
      throw StepError("this scenario plays the app's first run, which is over in " +
                      phone_.DataFolder().string() + ": play it with --fresh");
    }
  }
}

std::string ScenarioRunner::ClosestStep(const std::string& name) const {
  // Edit distance; a name more than a third wrong is not a typing error.
  const auto distance = [](const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
      row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
      std::size_t diagonal = row[0];
      row[0] = i;
      for (std::size_t j = 1; j <= b.size(); ++j) {
        const std::size_t above = row[j];
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
        diagonal = above;
      }
    }
    return row[b.size()];
  };
  std::string best;
  std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 3) + 1;
  for (const auto& [known, step] : steps_) {
    // The distance is at least the difference in length: a name far longer than every step
    // (a line of a megabyte) is never measured.
    const std::size_t lengthGap =
        name.size() > known.size() ? name.size() - known.size() : known.size() - name.size();
    if (lengthGap >= bestDistance) {
      continue;
    }
    if (const std::size_t d = distance(name, known); d < bestDistance) {
      best = known;
      bestDistance = d;
    }
  }
  return best;
}

void ScenarioRunner::PrintSummary(const std::string& ending) {
  const auto count = [](int n, const char* one, const char* many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
  };
  Tally tally;
  {
    std::lock_guard lock(outMutex_);
    tally = tally_;
  }
  Print(fmt::format("summary: {}; {}, {}, {}, {}, {}", ending, count(tally.steps, "step", "steps"),
                    count(tally.alerts, "alert", "alerts"),
                    count(tally.calls, "call dialled", "calls dialled"),
                    count(tally.urls, "URL opened", "URLs opened"),
                    count(tally.contactChanges, "contact changed", "contacts changed")));
}

void ScenarioRunner::PlayLine(const std::string& line) {
  const auto words = ScenarioParser::Split(line);
  if (words.empty()) {
    return;
  }
  const std::string text = line.substr(0, line.find(ScenarioParser::CommentMark));
  const auto nameEnd = text.find_first_of(Blanks, text.find_first_not_of(Blanks));
  rawArguments_ = nameEnd == std::string::npos ? std::string() : text.substr(nameEnd);
  const auto step = steps_.find(words[0]);
  if (step == steps_.end()) {
    const std::string closest = ClosestStep(words[0]);
    throw StepError("unknown step '" + Clipped(words[0]) + "'" +
                    (closest.empty() ? "" : " (did you mean '" + closest + "'?)") +
                    "; help lists the steps");
  }
  {
    std::lock_guard lock(outMutex_);
    ++tally_.steps;
  }
  step->second.handler(Arguments(words.begin() + 1, words.end()));
}

bool ScenarioRunner::Play(std::istream& in, const std::string& source, bool interactive) {
  if (interactive) {
    Print("zelvor: the app on a simulated phone. Type a step a line: launch to start the app,");
    Print("show to see the screen, outlets for what can be tapped, help for every step.");
    Print("End with quit (or exit) or Ctrl-D.");
  }
  {
    std::lock_guard lock(outMutex_);
    tally_ = {};
  }
  ended_ = false;
  std::string line;
  int number = 0;
  bool ok = true;
  for (;;) {
    if (interactive) {
      Prompt("zelvor> ");
    }
    if (!std::getline(in, line)) {
      break;
    }
    ++number;
    try {
      PlayLine(line);
    } catch (const std::exception& error) {
      ok = false;
      PrintError(fmt::format("{}:{}: error: {}", source, number, error.what()));
      if (!interactive) {
        PrintSummary(fmt::format("stopped at line {}", number));
        return false;
      }
    }
    if (ended_) {
      PrintSummary(fmt::format("ended at line {}", number));
      return ok;
    }
  }
  if (interactive) {
    Print("");
  }
  PrintSummary(fmt::format("played {} lines", number));
  return ok;
}

void ScenarioRunner::PrintEntry(const platform::JournalEntry& entry) {
  std::string dialler;
  {
    std::lock_guard lock(outMutex_);
    const std::string dialled = std::string(OpenedUrlMark) + TelephoneScheme;
    if (entry.Category == "alert") {
      ++tally_.alerts;
    } else if (entry.Category == "url" && entry.Text.starts_with(OpenedUrlMark)) {
      ++tally_.urls;
      if (entry.Text.starts_with(dialled)) {
        ++tally_.calls;
        // The phone's dialler takes over: the network's call events go on from here.
        diallerNumber_ = entry.Text.substr(dialled.size());
        diallerState_.clear();
        dialler = DiallerLine();
      }
    } else if (entry.Category == "call" && !diallerNumber_.empty()) {
      diallerState_ = entry.Text.substr(entry.Text.rfind(' ') + 1);
      if (diallerState_ == "disconnected") {
        diallerNumber_.clear();
      }
    } else if (entry.Category == "contacts" &&
               (entry.Text.starts_with("added #") || entry.Text.starts_with("removed #"))) {
      ++tally_.contactChanges;
    }
  }
  Print(fmt::format("[{:9.3f}s] {}: {}", static_cast<double>(entry.UptimeMicros) / 1e6,
                    entry.Category, entry.Text));
  // The system's prompt comes and goes within the step: the owner's choice answers it.
  if (entry.Category == NotificationsWord && entry.Text.starts_with(NotificationsAskedMark)) {
    Print(std::string("  prompt: the app asks to send notifications: grant notifications | deny "
                      "notifications (the owner ") +
          (phone_.Settings().NotificationTypesGranted == platform::UIUserNotificationTypeNone
               ? "refuses them)"
               : "allows them)"));
  }
  if (!dialler.empty()) {
    Print("  " + dialler);
  }
}

void ScenarioRunner::Note(const std::string& text) { Print("note: " + text); }

void ScenarioRunner::PrintError(const std::string& line) {
  std::lock_guard lock(outMutex_);
  // What went before it on the terminal comes first.
  out_.flush();
  err_ << line << '\n';
  err_.flush();
}

void ScenarioRunner::Prompt(const std::string& text) {
  std::lock_guard lock(outMutex_);
  out_ << text;
  out_.flush();
}

void ScenarioRunner::Print(const std::string& line) {
  std::lock_guard lock(outMutex_);
  out_ << line << '\n';
  out_.flush();
}

} // namespace zelvor
