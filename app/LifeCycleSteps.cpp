/*
 * Adds the scenario steps that drive the simulated phone's app and clock, and the check for an
 * untouched data folder. The steps for the app's moments come from one table of names and Phone
 * methods, while wait and require-fresh have handlers of their own. The handlers reach the table
 * and the phone through this object, so it must live as long as the steps can be run.
 */
#include "app/LifeCycleSteps.h"

#include "app/StepTable.h"
#include "platform/sim/Phone.h"

#include <chrono>
#include <filesystem>

namespace zelvor {
namespace {

constexpr const char* ConfigFileName = "config.json";

} // namespace

LifeCycleSteps::LifeCycleSteps(StepTable& steps, platform::Phone& phone)
    : steps_(steps), phone_(phone) {
  using Arguments = StepTable::Arguments;
  // The steps that only hand the phone a moment of the app's life.
  const struct {
    const char* Name;
    const char* Summary;
    // All these Phone methods take no arguments and return nothing, so one handler can serve every
    // row.
    void (platform::Phone::*Act)();
  } moments[] = {
      {"launch", "starts the app and makes it active", &platform::Phone::Launch},
      {"activate", "the app becomes active", &platform::Phone::BecomeActive},
      {"resign", "the app resigns active, as when a call comes over it",
       &platform::Phone::ResignActive},
      {"background", "the home button: the app goes to the background",
       &platform::Phone::GoToBackground},
      {"foreground", "back to the app from the background", &platform::Phone::ReturnToForeground},
      {"terminate", "the system ends the app", &platform::Phone::Terminate},
      {"restart", "the app is killed and launched again over the same data",
       &platform::Phone::Restart},
  };
  for (const auto& moment : moments) {
    // The handler keeps its own copy of the name and the method pointer, because the table is gone
    // once the constructor returns.
    steps_.Add(moment.Name, "", moment.Summary,
               [this, name = std::string(moment.Name), act = moment.Act](const Arguments& a) {
                 steps_.ExpectArguments(a, 0, name);
                 (phone_.*act)();
               });
  }
  steps_.Add("wait", "DURATION", "moves the phone's clock on: 500ms, 2s, 1.5m, 1h",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 1, "wait");
               // The clock moves by whole microseconds: 1.5m comes to 90,000,000 of them.
               phone_.Advance(std::chrono::microseconds(ScenarioParser::ParseDuration(a[0])));
             });
  steps_.Add(
      "require-fresh", "",
      "stops unless the app never ran over the data folder, as a demo of its first run needs",
      [this](const Arguments& a) {
        steps_.ExpectArguments(a, 0, "require-fresh");
        RequireFreshData();
      });
}

void LifeCycleSteps::RequireFreshData() {
  // config.json is the owner's own; anything else was left by an earlier run.
  std::error_code error;
  // Looking at the top level is enough, since a single entry besides config.json, even an empty
  // folder, stops the scenario. With the error_code a data folder that does not exist yet gives an
  // empty range, and the step passes.
  for (const auto& entry : std::filesystem::directory_iterator(phone_.DataFolder(), error)) {
    if (entry.path().filename() != ConfigFileName) {
      throw StepError("this scenario plays the app's first run, which is over in " +
                      phone_.DataFolder().string() + ": play it with --fresh");
    }
  }
}

} // namespace zelvor
