#include "app/ScenarioRunner.h"

#include "app/ScreenPrinter.h"
#include "app/ScreenshotWriter.h"
#include "foundation/AppDelegate.h"
#include "platform/Phone.h"
#include "platform/PhoneKeyboard.h"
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
#include <filesystem>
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

constexpr const char* ConfigFileName = "config.json";
constexpr const char* OpenedUrlMark = "opened ";
constexpr const char* TelephoneScheme = "tel:";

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
            phone_.Advance(std::chrono::microseconds(ParseDuration(a[0])));
          });
  AddStep("defaults", "[set KEY VALUE]",
          "prints the user defaults, or sets one as the system settings would",
          [this](const Arguments& a) {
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
  AddStep("grant", "contacts|location", "the owner allows the app access", answer(true, "grant"));
  AddStep("deny", "contacts|location", "the owner refuses the app access", answer(false, "deny"));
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
            const double latitude = ParseNumber(a[0], "the latitude");
            const double longitude = ParseNumber(a[1], "the longitude");
            const double accuracy = ParseNumber(a[2], "the accuracy");
            phone_.DeliverFix(latitude, longitude, accuracy);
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
    std::string text;
    for (std::size_t i = 1; i < a.size(); ++i) {
      text += (i > 1 ? " " : "") + a[i];
    }
    phone_.Type(a[0], text);
  });
  AddStep("return", "", "the keyboard's return key", [this](const Arguments& a) {
    ExpectArguments(a, 0, "return");
    platform::PhoneKeyboard(phone_).TapReturnKey();
  });
  AddStep("toolbar", "ITEM-INDEX", "a button of the toolbar above the keyboard, 0 the first",
          [this](const Arguments& a) {
            ExpectArguments(a, 1, "toolbar");
            platform::PhoneKeyboard(phone_).TapToolbarItem(ParseIndex(a[0], "an item index"));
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
  AddStep("call", "dialing|incoming|connected|disconnected", "a call event from the network",
          [this](const Arguments& a) {
            ExpectArguments(a, 1, "call");
            if (std::find(std::begin(CallStates), std::end(CallStates), a[0]) ==
                std::end(CallStates)) {
              throw UsageError("call");
            }
            phone_.CallEvent(a[0]);
          });
  AddStep("contact-add", "FIRST LAST NUMBER...", "the owner adds a contact to the address book",
          [this](const Arguments& a) {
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
  AddStep("contacts", "", "prints the address book", [this](const Arguments& a) {
    ExpectArguments(a, 0, "contacts");
    PrintContacts();
  });
  AddStep("heading", "DEGREES", "a compass heading in degrees from true north",
          [this](const Arguments& a) {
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
            phone_.TapSegment(a[0], ParseIndex(a[1], "a segment index"));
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
    for (const auto& line : ScreenPrinter::Tappable(phone_)) {
      Print("  " + line);
    }
  });
  AddStep("tap-at", "X Y", "touches the screen at a point, in points from the top left corner",
          [this](const Arguments& a) {
            ExpectArguments(a, 2, "tap-at");
            phone_.TapAt(ParseNumber(a[0], "x"), ParseNumber(a[1], "y"));
          });
  AddStep("screenshot", "FILE.svg", "draws the screen into an SVG file",
          [this](const Arguments& a) {
            ExpectArguments(a, 1, "screenshot");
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
  const auto words = Split(line);
  if (words.empty()) {
    return;
  }
  const auto step = steps_.find(words[0]);
  if (step == steps_.end()) {
    const std::string closest = ClosestStep(words[0]);
    throw StepError("unknown step '" + words[0] + "'" +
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
    Print("End with Ctrl-D.");
  }
  {
    std::lock_guard lock(outMutex_);
    tally_ = {};
  }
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
      Print(fmt::format("{}:{}: error: {}", source, number, error.what()));
      if (!interactive) {
        PrintSummary(fmt::format("stopped at line {}", number));
        return false;
      }
    }
  }
  if (interactive) {
    Print("");
  }
  PrintSummary(fmt::format("played {} lines", number));
  return ok;
}

void ScenarioRunner::PrintEntry(const platform::JournalEntry& entry) {
  {
    std::lock_guard lock(outMutex_);
    if (entry.category == "alert") {
      ++tally_.alerts;
    } else if (entry.category == "url" && entry.text.starts_with(OpenedUrlMark)) {
      ++tally_.urls;
      tally_.calls += entry.text.starts_with(std::string(OpenedUrlMark) + TelephoneScheme) ? 1 : 0;
    } else if (entry.category == "contacts" &&
               (entry.text.starts_with("added #") || entry.text.starts_with("removed #"))) {
      ++tally_.contactChanges;
    }
  }
  Print(fmt::format("[{:9.3f}s] {}: {}", static_cast<double>(entry.uptimeMicros) / 1e6,
                    entry.category, entry.text));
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
