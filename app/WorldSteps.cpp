/*
 * Adds the steps that change the world around the app: permissions, location, network and
 * contacts. The constructor registers handlers that check their words, refuse bad ones by throwing
 * before the phone is touched, and then change the simulated phone. Where a permission answer or a
 * fix may not have the effect a scenario expects, a note on the output says why and the step still
 * goes through. The handlers keep a pointer to this object, so it must outlive the table's use of
 * them, as must the phone and the output.
 */
#include "app/WorldSteps.h"

#include "app/ScenarioOutput.h"
#include "platform/contacts/ABPerson.h"
#include "platform/location/CLLocationManager.h"
#include "platform/sim/Phone.h"
#include "platform/ui/UIUserNotificationSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelvor {
namespace {

// The step's word for the notifications' permission.
constexpr const char* NotificationsWord = "notifications";
// Notifications are granted as a whole: the step gives all three types or none.
constexpr unsigned AllNotificationTypes = platform::UIUserNotificationTypeBadge |
                                          platform::UIUserNotificationTypeSound |
                                          platform::UIUserNotificationTypeAlert;
// The geocode step moves one character past each separator it finds, so this has to stay one
// character long.
constexpr const char* LineSeparator = "|";
// The accepted words, passed on to the phone unchanged. The usage text of the call step lists them
// again, so the two must change together.
constexpr const char* CallStates[] = {"dialing", "incoming", "connected", "disconnected"};

// Trims the space character alone; tabs stay. For two spaces, "a b" and one space, first is 2 and
// the last non-space is at 4, so 4 - 2 + 1 = 3 characters are kept.
std::string TrimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // Text of spaces alone, or none, ends here; substr would throw if given npos as its start.
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The words joined by one space.
std::string Joined(const StepTable::Arguments& words) {
  std::string text;
  for (const auto& word : words) {
    // A space goes in only once there is text before it, so the result has no leading space from
    // joining, and an empty list gives empty text.
    text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

// A word, or "none"; the rest of the line is the name.
std::optional<std::string> OptionalText(const StepTable::Arguments& a) {
  // "none" counts only as the single word: "none such" is kept as a name.
  if (a.size() == 1 && a[0] == "none") {
    return std::nullopt;
  }
  return Joined(a);
}

} // namespace

WorldSteps::WorldSteps(StepTable& steps, platform::Phone& phone, ScenarioOutput& output)
    : steps_(steps), phone_(phone), output_(output) {
  using Arguments = StepTable::Arguments;
  // Makes the handler for one answer, so grant and deny share AnswerPrompt. The inner function
  // copies grant and name, because these parameters are gone by the time the step is played.
  const auto answer = [this](bool grant, const std::string& name) {
    return [this, grant, name](const Arguments& a) { AnswerPrompt(grant, name, a); };
  };
  steps_.Add("grant", "contacts|location|notifications", "the owner allows the app access",
             answer(true, "grant"));
  steps_.Add("deny", "contacts|location|notifications", "the owner refuses the app access",
             answer(false, "deny"));
  AddLocationSteps();
  AddNetworkSteps();
  // The split words go unused here: AddContact reads the raw line again, since quotes decide where
  // its words end.
  steps_.Add("contact-add", "FIRST LAST NUMBER...",
             "the owner adds a contact to the address book; a name or number with spaces goes in "
             "quotes, \"\" leaves a name out",
             [this](const Arguments&) { AddContact(); });
}

void WorldSteps::AddLocationSteps() {
  using Arguments = StepTable::Arguments;
  steps_.Add("services", "on|off", "the phone's location services on or off",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 1, "services");
               if (a[0] != "on" && a[0] != "off") {
                 throw steps_.UsageError("services");
               }
               phone_.Location().SetServicesEnabled(a[0] == "on");
               phone_.RunUntilIdle();
             });
  steps_.Add("fix", "LATITUDE LONGITUDE ACCURACY",
             "a location fix: latitude, longitude, accuracy in metres", [this](const Arguments& a) {
               steps_.ExpectArguments(a, 3, "fix");
               const double latitude = ScenarioParser::ParseNumber(a[0], "the latitude");
               const double longitude = ScenarioParser::ParseNumber(a[1], "the longitude");
               const double accuracy = ScenarioParser::ParseNumber(a[2], "the accuracy");
               // All three numbers are parsed and checked before delivery, so a bad one leaves the
               // phone as it was. The limits themselves are allowed: 90 passes, 90.5 does not.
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
               // The fix has been handed to the phone in any case; this merely explains why the
               // app may not see it.
               NoteUnreceivedFix();
             });
  steps_.Add("geocode", "[LINE | LINE ...]",
             "what reverse geocoding answers: address lines separated by |",
             [this](const Arguments& a) {
               // Without arguments the list stays empty, and that empty answer is still set,
               // replacing the need for a separate clearing step.
               std::vector<std::string> lines;
               const std::string joined = Joined(a);
               if (!joined.empty()) {
                 std::size_t start = 0;
                 for (;;) {
                   const auto bar = joined.find(LineSeparator, start);
                   // "1 Main St | Town" has its bar at 10, giving "1 Main St", then "Town" from 11
                   // on. For the last piece bar is npos, and the huge length is cut at the end of
                   // the text. Two bars in a row, or one at the end, give an empty line.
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
  steps_.Add("heading", "DEGREES", "a compass heading in degrees from true north, 0 to 360",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 1, "heading");
               const double heading = ScenarioParser::ParseNumber(a[0], "the heading");
               // Both 0 and 360 are accepted, and 360 is passed on as it is, not turned into 0.
               if (heading < 0.0 || heading > 360.0) {
                 throw StepError("the heading lies between 0 and 360 degrees, not " +
                                 StepTable::Clipped(a[0]));
               }
               phone_.DeliverHeading(heading);
             });
}

void WorldSteps::AddNetworkSteps() {
  using Arguments = StepTable::Arguments;
  steps_.Add("call", "dialing|incoming|connected|disconnected", "a call event from the network",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 1, "call");
               if (std::find(std::begin(CallStates), std::end(CallStates), a[0]) ==
                   std::end(CallStates)) {
                 throw steps_.UsageError("call");
               }
               phone_.CallEvent(a[0]);
             });
  steps_.Add("carrier", "NAME|none", "the cellular provider's name, or none",
             [this](const Arguments& a) {
               // A provider's name may have several words, so the check is for at least one; the
               // radio step below takes exactly one.
               if (a.empty()) {
                 throw steps_.UsageError("carrier");
               }
               phone_.SetCarrier(OptionalText(a));
               phone_.RunUntilIdle();
             });
  steps_.Add("radio", "TECHNOLOGY|none", "the radio technology in use, or none (flight mode)",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 1, "radio");
               phone_.SetRadioAccessTechnology(OptionalText(a));
               phone_.RunUntilIdle();
             });
}

void WorldSteps::AnswerPrompt(bool grant, const std::string& name, const StepTable::Arguments& a) {
  steps_.ExpectArguments(a, 1, name);
  // asked means a prompt is on the screen now, determined that the access was already decided.
  // Both are read before Answer is called, so the notes describe the state the answer met.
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
    // Leaves early: notifications have their own notes, and the shared ones below do not apply.
    return;
  } else {
    throw steps_.UsageError(name);
  }
  // Three cases: no prompt and nothing decided notes an answer given ahead; no prompt but a
  // decision notes a change as if in the settings; a visible prompt needs no note. The answer is
  // passed on in all three.
  if (!asked && !determined) {
    output_.Note("the app has not asked for " + a[0] +
                 " access yet: the owner answers so when it asks");
  } else if (!asked) {
    output_.Note("no " + a[0] +
                 " prompt is shown: the answer changes the app's access as the system "
                 "settings would");
  }
  // Other words have returned or thrown by now, so the else branch can only be location.
  if (a[0] == "contacts") {
    phone_.Contacts().Answer(grant);
  } else {
    phone_.Location().Answer(grant);
  }
  phone_.RunUntilIdle();
}

// The system answers the app's notification request at once with the owner's choice: given
// before the app asks it stands for the prompt, given later it is the system settings' switch.
void WorldSteps::AnswerNotificationPrompt(bool grant) {
  const unsigned types = grant ? AllNotificationTypes : platform::UIUserNotificationTypeNone;
  // Stored before the check below, so the choice is kept even when the app has not asked yet and
  // the method returns early.
  phone_.Settings().NotificationTypesGranted = types;
  if (!phone_.Notifications().AllowedTypes()) {
    output_.Note(
        "the app has not asked to send notifications yet: the owner answers so when it asks");
    return;
  }
  output_.Note("no notification prompt is shown: the answer changes the app's access as the "
               "system settings would");
  // The app's current types are set to the same value as the stored choice, so the two agree after
  // a later change.
  phone_.Notifications().SetAllowedTypes(types);
}

void WorldSteps::NoteUnreceivedFix() {
  // The reasons are tried in this order and the first that holds is the one noted: with the app
  // stopped and services off, only the stopped app is mentioned. If none holds, nothing is
  // written.
  if (!phone_.IsAppRunning()) {
    output_.Note("the app is not running: the fix does not reach it");
    return;
  }
  const auto status = phone_.Location().Status();
  if (!platform::CLAuthorizationStatusAllowsLocation(status)) {
    output_.Note(std::string("the app does not receive the fix: its location access is ") +
                 platform::CLAuthorizationStatusName(status));
  } else if (!phone_.Location().ServicesEnabled()) {
    output_.Note("the app does not receive the fix: location services are off");
  }
}

void WorldSteps::AddContact() {
  const auto words = ScenarioParser::SplitQuoted(steps_.RawArguments(0));
  // First name, last name and at least one number. An empty quoted name still takes its place, so
  // Ann "" 5551234 makes three words and passes.
  if (words.size() < 3) {
    throw steps_.UsageError("contact-add");
  }
  std::vector<platform::ABMultiValueEntry> phones;
  for (std::size_t i = 2; i < words.size(); ++i) {
    // Words from the third on are numbers, all stored under the mobile label. They are parsed
    // before the person is added, so a number that throws leaves the address book unchanged.
    phones.push_back({platform::ABPhoneMobileLabel, ScenarioParser::ParsePhoneNumber(words[i])});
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
}

} // namespace zelvor
