#include "app/ScenarioRunner.h"

#include "app/ScreenPrinter.h"
#include "foundation/AppDelegate.h"
#include "platform/Phone.h"
#include "platform/PhoneKeyboard.h"
#include "platform/base/NSDate.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/contacts/ABPerson.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <istream>
#include <ostream>
#include <sstream>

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

constexpr const char* LineSeparator = "|";
constexpr const char* CallStates[] = {"dialing", "incoming", "connected", "disconnected"};

std::string TrimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

ScenarioRunner::ScenarioRunner(platform::Phone& phone, std::ostream& out)
    : phone_(phone), out_(out) {
  // The phone journals while it starts (a damaged file it read, say), before anyone listens.
  for (const platform::JournalEntry& entry : phone_.Journal().Entries()) {
    PrintEntry(entry);
  }
  phone_.Journal().SetListener([this](const platform::JournalEntry& entry) { PrintEntry(entry); });
  AddBuiltInSteps();
  AddWorldSteps();
}

ScenarioRunner::~ScenarioRunner() { phone_.Journal().SetListener({}); }

void ScenarioRunner::AddStep(const std::string& name, const std::string& usage,
                             StepHandler handler) {
  steps_[name] = Step{usage, std::move(handler)};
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
  AddStep("launch", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "launch");
    phone_.Launch();
  });
  AddStep("activate", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "activate");
    phone_.BecomeActive();
  });
  AddStep("resign", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "resign");
    phone_.ResignActive();
  });
  AddStep("background", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "background");
    phone_.GoToBackground();
  });
  AddStep("foreground", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "foreground");
    phone_.ReturnToForeground();
  });
  AddStep("terminate", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "terminate");
    phone_.Terminate();
  });
  AddStep("restart", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "restart");
    phone_.Restart();
  });
  AddStep("wait", "DURATION", [this](const Arguments& a) {
    ExpectArguments(a, 1, "wait");
    phone_.Advance(std::chrono::microseconds(ParseDuration(a[0])));
  });
  AddStep("show", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "show");
    Show();
  });
  AddStep("defaults", "[set KEY VALUE]", [this](const Arguments& a) {
    if (a.empty()) {
      PrintDefaults();
    } else if (a.size() == 3 && a[0] == "set") {
      SetDefault(a);
    } else {
      ExpectArguments(a, 0, "defaults");
    }
  });
}

int ScenarioRunner::ParseIndex(const std::string& text, const std::string& what) {
  int index = -1;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (error != std::errc() || rest != text.data() + text.size() || index < 0) {
    throw StepError("not " + what + ": '" + text + "'");
  }
  return index;
}

double ScenarioRunner::ParseNumber(const std::string& text, const std::string& what) {
  double value = 0.0;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || rest != text.data() + text.size() || !std::isfinite(value)) {
    throw StepError("not a number for " + what + ": '" + text + "'");
  }
  return value;
}

void ScenarioRunner::AddWorldSteps() {
  const auto answer = [this](bool grant, const std::string& name) {
    return [this, grant, name](const Arguments& a) {
      ExpectArguments(a, 1, name);
      if (a[0] == "contacts") {
        phone_.Contacts().Answer(grant);
      } else if (a[0] == "location") {
        phone_.Location().Answer(grant);
      } else {
        throw UsageError(name);
      }
      phone_.RunUntilIdle();
    };
  };
  AddStep("grant", "contacts|location", answer(true, "grant"));
  AddStep("deny", "contacts|location", answer(false, "deny"));
  AddStep("services", "on|off", [this](const Arguments& a) {
    ExpectArguments(a, 1, "services");
    if (a[0] != "on" && a[0] != "off") {
      throw UsageError("services");
    }
    phone_.Location().SetServicesEnabled(a[0] == "on");
    phone_.RunUntilIdle();
  });
  AddStep("fix", "LATITUDE LONGITUDE ACCURACY", [this](const Arguments& a) {
    ExpectArguments(a, 3, "fix");
    const double latitude = ParseNumber(a[0], "the latitude");
    const double longitude = ParseNumber(a[1], "the longitude");
    const double accuracy = ParseNumber(a[2], "the accuracy");
    phone_.DeliverFix(latitude, longitude, accuracy);
  });
  AddStep("geocode", "[LINE | LINE ...]", [this](const Arguments& a) {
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
  AddStep("tap", "OUTLET", [this](const Arguments& a) {
    ExpectArguments(a, 1, "tap");
    phone_.Tap(a[0]);
  });
  AddStep("type", "OUTLET [TEXT ...]", [this](const Arguments& a) {
    if (a.empty()) {
      throw UsageError("type");
    }
    std::string text;
    for (std::size_t i = 1; i < a.size(); ++i) {
      text += (i > 1 ? " " : "") + a[i];
    }
    phone_.Type(a[0], text);
  });
  AddStep("return", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "return");
    platform::PhoneKeyboard(phone_).TapReturnKey();
  });
  AddStep("toolbar", "ITEM-INDEX", [this](const Arguments& a) {
    ExpectArguments(a, 1, "toolbar");
    platform::PhoneKeyboard(phone_).TapToolbarItem(ParseIndex(a[0], "an item index"));
  });
  AddStep("tap-link", "OUTLET", [this](const Arguments& a) {
    ExpectArguments(a, 1, "tap-link");
    platform::PhoneKeyboard(phone_).TapLink(a[0]);
  });
  AddStep("back", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "back");
    phone_.TapBackButton();
  });
  AddStep("dismiss", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "dismiss");
    phone_.DismissPresentedScreen();
  });
  AddStep("tap-alert", "BUTTON-INDEX", [this](const Arguments& a) {
    ExpectArguments(a, 1, "tap-alert");
    const int index = ParseIndex(a[0], "a button index");
    const auto alerts = phone_.VisibleAlerts();
    if (alerts.empty()) {
      throw StepError("no alert is shown");
    }
    if (static_cast<std::size_t>(index) >= alerts.back()->ButtonTitles().size()) {
      throw StepError("the alert has no button " + a[0]);
    }
    phone_.TapAlertButton(index);
  });
  AddStep("call", "dialing|incoming|connected|disconnected", [this](const Arguments& a) {
    ExpectArguments(a, 1, "call");
    if (std::find(std::begin(CallStates), std::end(CallStates), a[0]) == std::end(CallStates)) {
      throw UsageError("call");
    }
    phone_.CallEvent(a[0]);
  });
  AddStep("contact-add", "FIRST LAST NUMBER...", [this](const Arguments& a) {
    if (a.size() < 3) {
      throw UsageError("contact-add");
    }
    platform::ABPerson person;
    person.SetValue(platform::ABPropertyID::FirstName, a[0]);
    person.SetValue(platform::ABPropertyID::LastName, a[1]);
    std::vector<platform::ABMultiValueEntry> phones;
    for (std::size_t i = 2; i < a.size(); ++i) {
      phones.push_back({platform::ABPhoneMobileLabel, a[i]});
    }
    person.SetMultiValue(platform::ABMultiPropertyID::Phone, std::move(phones));
    phone_.Contacts().AddPerson(person);
  });
  AddStep("contacts", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "contacts");
    PrintContacts();
  });
  AddStep("heading", "DEGREES", [this](const Arguments& a) {
    ExpectArguments(a, 1, "heading");
    phone_.DeliverHeading(ParseNumber(a[0], "the heading"));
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
  AddStep("carrier", "NAME|none", [this, optionalText](const Arguments& a) {
    if (a.empty()) {
      throw UsageError("carrier");
    }
    phone_.SetCarrier(optionalText(a));
    phone_.RunUntilIdle();
  });
  AddStep("radio", "TECHNOLOGY|none", [this, optionalText](const Arguments& a) {
    ExpectArguments(a, 1, "radio");
    phone_.SetRadioAccessTechnology(optionalText(a));
    phone_.RunUntilIdle();
  });
  AddStep("tap-segment", "OUTLET SEGMENT-INDEX", [this](const Arguments& a) {
    ExpectArguments(a, 2, "tap-segment");
    phone_.TapSegment(a[0], ParseIndex(a[1], "a segment index"));
  });
  AddStep("notifications", "", [this](const Arguments& a) {
    ExpectArguments(a, 0, "notifications");
    Print("notifications:");
    for (const auto& notification : phone_.ScheduledNotifications()) {
      const double in = notification.FireDate
                            ? notification.FireDate->TimeIntervalSinceReferenceDate() -
                                  platform::NSDate::Now().TimeIntervalSinceReferenceDate()
                            : 0.0;
      Print(fmt::format("  in {:.0f} s: {}", in, Quoted(notification.AlertBody.value_or(""))));
    }
  });
  AddStep("urls", "", [this](const Arguments& a) {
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
  Print("defaults:");
  for (const auto& [key, value] : values.items()) {
    Print("  " + key + " = " + value.dump());
  }
}

// Stands in for the app's page in the system settings.
void ScenarioRunner::SetDefault(const Arguments& a) {
  if (!phone_.IsAppRunning()) {
    throw StepError("the app is not running");
  }
  auto defaults = platform::NSUserDefaults::StandardUserDefaults();
  const std::string& key = a[1];
  const std::string& value = a[2];
  if (value == "true" || value == "false") {
    defaults->SetBool(value == "true", key);
  } else {
    defaults->SetString(value, key);
  }
  defaults->Synchronize();
}

void ScenarioRunner::Show() {
  Print("screen:");
  auto app = phone_.IsAppRunning() ? platform::UIApplication::SharedApplication() : nullptr;
  Print(std::string("  app: ") + (app ? StateName(app->ApplicationState()) : "not running"));
  if (app) {
    const auto top = phone_.TopViewController();
    if (top) {
      Print("  top: " + top->View()->AccessibilityIdentifier());
    }
    // A presented screen covers the one below it.
    const bool presented = top && top->PresentingViewController();
    for (const auto& line : ScreenPrinter::Lines(presented ? top->View() : phone_.Window())) {
      Print("  " + line);
    }
    for (const auto& overlay : phone_.VisibleOverlays()) {
      Print("  overlay: " + Quoted(overlay->LabelText()));
    }
  }
  for (const auto& alert : phone_.VisibleAlerts()) {
    std::string buttons;
    for (const auto& title : alert->ButtonTitles()) {
      buttons += (buttons.empty() ? "" : " | ") + title;
    }
    Print("  alert: " + Quoted(alert->Title()) + " " + Quoted(alert->Message()) + " [" + buttons +
          "]");
  }
}

void ScenarioRunner::PlayLine(const std::string& line) {
  const auto words = Split(line);
  if (words.empty()) {
    return;
  }
  const auto step = steps_.find(words[0]);
  if (step == steps_.end()) {
    throw StepError("unknown step '" + words[0] + "'");
  }
  step->second.handler(Arguments(words.begin() + 1, words.end()));
}

bool ScenarioRunner::Play(std::istream& in, const std::string& source, bool keepGoing) {
  std::string line;
  int number = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++number;
    try {
      PlayLine(line);
    } catch (const std::exception& error) {
      ok = false;
      Print(fmt::format("{}:{}: error: {}", source, number, error.what()));
      if (!keepGoing) {
        return false;
      }
    }
  }
  return ok;
}

void ScenarioRunner::PrintEntry(const platform::JournalEntry& entry) {
  Print(fmt::format("[{:9.3f}s] {}: {}", static_cast<double>(entry.uptimeMicros) / 1e6,
                    entry.category, entry.text));
}

void ScenarioRunner::Print(const std::string& line) {
  std::lock_guard lock(outMutex_);
  out_ << line << '\n';
  out_.flush();
}

} // namespace zelvor
