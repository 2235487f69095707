/*
 * Adds the scenario steps that report what is on the phone: its screen, what can be tapped,
 * contacts, reminders, opened URLs and pictures. Each handler reads the phone when its step runs
 * and prints through the shared output. Show also draws a numbered picture if a screenshot folder
 * is set, by the same WriteScreenshot that the screenshot step uses, and PromptLines gives show
 * and outlets the same wording for open prompts. The handlers hold this object, so it must live as
 * long as the steps can be run.
 */
#include "app/LookSteps.h"

#include "app/PlayJournal.h"
#include "app/ScenarioOutput.h"
#include "app/ScreenPrinter.h"
#include "app/ScreenshotWriter.h"
#include "app/StepTable.h"
#include "platform/contacts/ABPerson.h"
#include "platform/location/CLLocationManager.h"
#include "platform/sim/Phone.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIViewController.h"

#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>

namespace zelvor {
namespace {

constexpr const char* ScreenshotSuffix = ".svg";

const char* StateName(platform::UIApplicationState state) {
  switch (state) {
  case platform::UIApplicationState::Active:
    return "active";
  case platform::UIApplicationState::Inactive:
    return "inactive";
  case platform::UIApplicationState::Background:
    return "background";
  }
  // Reached only by a value outside the three states above.
  return "unknown";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace

LookSteps::LookSteps(StepTable& steps, platform::Phone& phone, ScenarioOutput& output,
                     const PlayJournal& journal)
    : steps_(steps), phone_(phone), output_(output), journal_(journal) {
  using Arguments = StepTable::Arguments;
  steps_.Add("show", "", "prints the screen: each view with the name tap takes, alerts, overlays",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 0, "show");
               Show();
             });
  steps_.Add("outlets", "", "lists what can be tapped now", [this](const Arguments& a) {
    steps_.ExpectArguments(a, 0, "outlets");
    PrintOutlets();
  });
  steps_.Add("screenshot", "FILE.svg", "draws the screen into an SVG file, and a PNG beside it",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 1, "screenshot");
               // The ending is compared exactly, so `a.SVG` is refused before anything is drawn.
               // So is a bare `.svg`, which std::filesystem takes for a name without an extension.
               if (std::filesystem::path(a[0]).extension() != ScreenshotSuffix) {
                 throw StepError("a screenshot is an SVG file: its name ends in .svg, not '" +
                                 StepTable::Clipped(a[0]) + "'");
               }
               WriteScreenshot(a[0]);
             });
  AddListSteps();
}

// Called from the constructor, for the steps that print a list the phone keeps. Each prints its
// heading even when the list is empty.
void LookSteps::AddListSteps() {
  using Arguments = StepTable::Arguments;
  steps_.Add("contacts", "", "prints the address book", [this](const Arguments& a) {
    steps_.ExpectArguments(a, 0, "contacts");
    PrintContacts();
  });
  steps_.Add("notifications", "", "prints the reminders still to come", [this](const Arguments& a) {
    steps_.ExpectArguments(a, 0, "notifications");
    output_.Print("notifications:");
    // A reminder due at 12.5 seconds of the phone's uptime prints as `at 12.500s:` and its text;
    // one without a body prints nothing after the colon.
    for (const auto& notification : phone_.ScheduledNotifications()) {
      output_.Print(fmt::format("  at {:.3f}s: {}",
                                platform::SimulatedNotifications::FireUptimeSeconds(notification),
                                notification.AlertBody.value_or("")));
    }
  });
  steps_.Add("urls", "", "prints every URL the app opened", [this](const Arguments& a) {
    steps_.ExpectArguments(a, 0, "urls");
    output_.Print("urls:");
    for (const auto& url : phone_.OpenedUrls()) {
      output_.Print("  " + url);
    }
  });
}

void LookSteps::Show() {
  output_.Print("screen:");
  // Null means that the app is not running, and guards all that needs a live app: the top screen,
  // the views, the overlays and the picture. Alerts, prompts and the dialler's line are printed
  // either way.
  auto app = phone_.IsAppRunning() ? platform::UIApplication::SharedApplication() : nullptr;
  output_.Print(std::string("  app: ") +
                (app ? StateName(app->ApplicationState()) : "not running"));
  if (app) {
    // A running app may have no top screen; the line is then left out.
    if (const auto top = phone_.TopViewController()) {
      output_.Print("  top: " + top->View()->AccessibilityIdentifier());
    }
    for (const auto& line : ScreenPrinter::Lines(phone_)) {
      output_.Print("  " + line);
    }
    for (const auto& overlay : phone_.VisibleOverlays()) {
      output_.Print("  overlay: " + ScreenPrinter::OneLine(overlay->LabelText()));
    }
  }
  for (const auto& alert : phone_.VisibleAlerts()) {
    output_.Print("  alert: " + alert->Summary());
  }
  for (const auto& prompt : PromptLines()) {
    output_.Print("  prompt: " + prompt);
  }
  if (const std::string dialler = journal_.DiallerLine(); !dialler.empty()) {
    output_.Print("  " + dialler);
  }
  // WriteScreenshot throws when the app is not running, so app is tested here: show must still
  // work on a phone without a running app.
  if (!screenshotFolder_.empty() && app) {
    std::error_code error;
    // create_directories also returns false for a folder that is already there, so the error code
    // is tested and not the result.
    std::filesystem::create_directories(screenshotFolder_, error);
    if (error) {
      throw StepError("cannot make the screenshot folder " + screenshotFolder_ + ": " +
                      error.message());
    }
    const std::string top = phone_.TopViewController()
                                ? phone_.TopViewController()->View()->AccessibilityIdentifier()
                                : std::string("screen");
    // The counter goes up only for shows that draw, and before the name is made: if shows_ is 2
    // and the top view is `Map`, the file is `03-Map.svg`. The number is used up even if the
    // writing then fails.
    WriteScreenshot(
        (std::filesystem::path(screenshotFolder_) / fmt::format("{:02}-{}.svg", ++shows_, top))
            .string());
  }
}

void LookSteps::PrintOutlets() {
  output_.Print("outlets:");
  // RequireTouchable throws invalid_argument when the screen cannot be touched. Its message
  // becomes the "none" line, so the step reports the reason and the scenario goes on.
  try {
    phone_.RequireTouchable(nullptr);
    for (const auto& line : ScreenPrinter::Tappable(phone_)) {
      output_.Print("  " + line);
    }
  } catch (const std::invalid_argument& covered) {
    output_.Print(std::string("  none: ") + covered.what());
  }
  // Outside the try, so that open prompts are listed even when nothing on the screen can be
  // tapped.
  for (const auto& prompt : PromptLines()) {
    output_.Print("  prompt: " + prompt);
  }
}

// The path is printed only after the write has succeeded, so a path in the output names a picture
// that was written. A failure ends the step with the writer's own reason.
void LookSteps::WriteScreenshot(const std::string& path) {
  if (!phone_.IsAppRunning()) {
    throw StepError("the app is not running: there is no screen to draw");
  }
  std::string error;
  if (!ScreenshotWriter::Write(phone_, path, error)) {
    throw StepError("cannot write the screenshot " + path + ": " + error);
  }
  output_.Print("screenshot: " + path);
}

void LookSteps::PrintContacts() {
  output_.Print("contacts:");
  // A person with two numbers prints as `#3 "Home": 112, 144`; one without numbers ends after the
  // colon.
  for (const auto& person : phone_.Contacts().People()) {
    std::string numbers;
    for (const auto& entry : person->MultiValue(platform::ABMultiPropertyID::Phone)) {
      numbers += (numbers.empty() ? "" : ", ") + entry.Value;
    }
    output_.Print(
        fmt::format("  #{} {}: {}", person->RecordID(), Quoted(person->CompositeName()), numbers));
  }
}

// Each line names the steps that answer the prompt. The result is empty when no prompt is open,
// and both prompts can be listed at once.
std::vector<std::string> LookSteps::PromptLines() {
  std::vector<std::string> lines;
  if (phone_.Contacts().PromptShown()) {
    lines.push_back("the app asks for access to the contacts: grant contacts | deny contacts");
  }
  // The condition tests whether there is a prompt, and *always what it asks for. A when-in-use
  // prompt holds false and still gets its line.
  if (const auto always = phone_.Location().PromptShown()) {
    lines.push_back(std::string("the app asks for access to the location ") +
                    (*always ? "(always)" : "(when in use)") + ": grant location | deny location");
  }
  return lines;
}

} // namespace zelvor
