#pragma once

#include "app/ScenarioParser.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <mutex>
#include <string>
#include <vector>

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
  using Arguments = std::vector<std::string>;
  using StepHandler = std::function<void(const Arguments&)>;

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
  void Show();
  // Each `show` also writes the screen as an SVG file into the folder.
  void SetScreenshotFolder(std::string folder) { screenshotFolder_ = std::move(folder); }

private:
  struct Step {
    std::string usage;
    std::string summary;
    StepHandler handler;
  };
  // What the play did, for its summary.
  struct Tally {
    int steps = 0;
    int alerts = 0;
    int calls = 0;
    int urls = 0;
    int contactChanges = 0;
  };

  void AddBuiltInSteps();
  // help, outlets, show, screenshot: what the runner tells about itself and the screen.
  void AddLookSteps();
  void PrintHelp();
  // The known step nearest to a mistyped one, or empty.
  std::string ClosestStep(const std::string& name) const;
  void PrintSummary(const std::string& ending);
  void WriteScreenshot(const std::string& path);
  // Stops a play meant for a phone on which the app never ran.
  void RequireFreshData();
  // The steps that act for the world around the app: the owner's answers, location, calls, the
  // address book.
  void AddWorldSteps();
  void PrintContacts();
  void PrintEntry(const platform::JournalEntry& entry);
  void Print(const std::string& line);
  // Without a line break: the interactive prompt.
  void Prompt(const std::string& text);
  StepError UsageError(const std::string& name) const;
  void ExpectArguments(const Arguments& args, std::size_t count, const std::string& name);
  void PrintDefaults();
  void SetDefault();
  // The current line's text after its step name and the given number of its arguments, with
  // its spacing kept.
  std::string RawArguments(std::size_t skipped) const;
  // The owner's answer to a permission prompt; says so when the app did not ask.
  void AnswerPrompt(bool grant, const std::string& name, const Arguments& args);
  void AnswerNotificationPrompt(bool grant);
  // Says why a fix the phone had does not reach the app.
  void NoteUnreceivedFix();
  // The system's permission prompts on screen, each with the steps that answer it.
  std::vector<std::string> PromptLines();
  // The dialler after the app opened a telephone URL: the number, the call's state and the steps
  // that follow.
  std::string DiallerLine() const;
  void Note(const std::string& text);
  void PrintError(const std::string& line);

  platform::Phone& phone_;
  std::ostream& out_;
  std::ostream& err_;
  // The current line without its comment, from the step name's end.
  std::string rawArguments_;
  // Guarded by outMutex_: the number the dialler calls (empty: idle) and the call's last state.
  std::string diallerNumber_;
  std::string diallerState_;
  std::mutex outMutex_;
  std::map<std::string, Step> steps_;
  std::string screenshotFolder_;
  int shows_ = 0;
  Tally tally_;
  // Set by quit or exit: the play ends after the current line.
  bool ended_ = false;
};

} // namespace zelvor
