#pragma once

#include "app/LifeCycleSteps.h"
#include "app/LookSteps.h"
#include "app/PlayJournal.h"
#include "app/ScenarioOutput.h"
#include "app/SettingsSteps.h"
#include "app/StepTable.h"
#include "app/TouchSteps.h"
#include "app/WorldSteps.h"

#include <iosfwd>
#include <string>

namespace platform {
class Phone;
struct JournalEntry;
} // namespace platform

namespace zelvor {

// Plays a scenario on the simulated phone: one step a line, '#' starts a comment. The phone's
// journal is printed as it happens; `show` prints the screen. A step's error goes to the error
// stream.
class ScenarioRunner {
public:
  using Arguments = StepTable::Arguments;
  using StepHandler = StepTable::StepHandler;

  ScenarioRunner(platform::Phone& phone, std::ostream& out, std::ostream& err);
  // Errors go to out too.
  ScenarioRunner(platform::Phone& phone, std::ostream& out) : ScenarioRunner(phone, out, out) {}
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // summary: one line for `help`.
  void AddStep(const std::string& name, const std::string& usage, const std::string& summary,
               StepHandler handler);

  // Plays every line up to quit or exit, then prints a summary of the play. Stops at the first
  // failing line and returns false, unless interactive: then it greets, prompts for each line,
  // reports a failure and goes on.
  bool Play(std::istream& in, const std::string& source, bool interactive = false);
  // Plays one line; throws StepError for an unknown step or bad arguments.
  void PlayLine(const std::string& line);

  // The printed screen: app state, every view with its name, every visible alert. Also writes
  // a screenshot when a screenshot folder is set.
  void Show() { look_.Show(); }
  // Each `show` also writes the screen as an SVG file into the folder.
  void SetScreenshotFolder(std::string folder) { look_.SetScreenshotFolder(std::move(folder)); }

private:
  // help, quit and exit: the steps about the play itself.
  void AddPlaySteps();
  void PrintEntry(const platform::JournalEntry& entry);

  platform::Phone& phone_;
  ScenarioOutput output_;
  PlayJournal journal_;
  StepTable steps_;
  LifeCycleSteps lifeCycle_;
  SettingsSteps settings_;
  WorldSteps world_;
  TouchSteps touch_;
  LookSteps look_;
  // Set by quit or exit: the play ends after the current line.
  bool ended_ = false;
};

} // namespace zelvor
