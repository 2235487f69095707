#include "app/ScenarioRunner.h"

#include "foundation/AppDelegate.h"
#include "platform/Phone.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <istream>
#include <ostream>
#include <sstream>

namespace zelvor {
namespace {

constexpr const char* CommentMark = "#";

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

} // namespace

ScenarioRunner::ScenarioRunner(platform::Phone& phone, std::ostream& out)
    : phone_(phone), out_(out) {
  phone_.Journal().SetListener([this](const platform::JournalEntry& entry) { PrintEntry(entry); });
  AddBuiltInSteps();
}

ScenarioRunner::~ScenarioRunner() { phone_.Journal().SetListener({}); }

void ScenarioRunner::AddStep(const std::string& name, const std::string& usage,
                             StepHandler handler) {
  steps_[name] = Step{usage, std::move(handler)};
}

std::vector<std::string> ScenarioRunner::Split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line.substr(0, line.find(CommentMark)));
  std::string word;
  while (in >> word) {
    words.push_back(word);
  }
  return words;
}

long long ScenarioRunner::ParseDuration(const std::string& text) {
  struct Unit {
    const char* suffix;
    double micros;
  };
  static constexpr Unit units[] = {{"ms", 1e3}, {"s", 1e6}, {"m", 60e6}, {"h", 3600e6}};
  for (const auto& unit : units) {
    const std::string suffix = unit.suffix;
    if (text.size() > suffix.size() && text.ends_with(suffix)) {
      const std::string number = text.substr(0, text.size() - suffix.size());
      double value = 0.0;
      const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      // Durations longer than a year are a typing error, not a test.
      if (error == std::errc() && rest == number.data() + number.size() && value >= 0.0 &&
          value * unit.micros <= 365.0 * 24 * 3600e6) {
        return static_cast<long long>(std::llround(value * unit.micros));
      }
      break;
    }
  }
  throw StepError("not a duration: '" + text + "' (for example 500ms, 2s, 1.5m)");
}

void ScenarioRunner::ExpectArguments(const Arguments& args, std::size_t count,
                                     const std::string& name) {
  if (args.size() != count) {
    throw StepError("usage: " + name + " " + steps_.at(name).usage);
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
