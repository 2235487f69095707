#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
class Phone;
struct JournalEntry;
} // namespace platform

namespace zelvor {

// A step whose arguments are wrong; the runner reports it with the line number.
class StepError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Plays a scenario on the simulated phone: one step a line, '#' starts a comment. The phone's
// journal is printed as it happens; `show` prints the screen.
class ScenarioRunner {
public:
  using Arguments = std::vector<std::string>;
  using StepHandler = std::function<void(const Arguments&)>;

  ScenarioRunner(platform::Phone& phone, std::ostream& out);
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  void AddStep(const std::string& name, const std::string& usage, StepHandler handler);

  // Plays every line. Stops at the first failing line and returns false, unless keepGoing is
  // set (interactive use), in which case it reports the failure and goes on.
  bool Play(std::istream& in, const std::string& source, bool keepGoing = false);
  // Plays one line; throws StepError for an unknown step or bad arguments.
  void PlayLine(const std::string& line);

  // The printed screen: app state, every visible alert.
  void Show();

  static std::vector<std::string> Split(const std::string& line);
  // "2s", "500ms", "1.5s", "2m": the duration in microseconds. Throws StepError.
  static long long ParseDuration(const std::string& text);

private:
  struct Step {
    std::string usage;
    StepHandler handler;
  };

  void AddBuiltInSteps();
  // The steps that act for the world around the app: the owner's answers, location, calls, the
  // address book.
  void AddWorldSteps();
  void PrintContacts();
  static double ParseNumber(const std::string& text, const std::string& what);
  // A whole number from 0 up; what names it in the error.
  static int ParseIndex(const std::string& text, const std::string& what);
  void PrintEntry(const platform::JournalEntry& entry);
  void Print(const std::string& line);
  StepError UsageError(const std::string& name) const;
  void ExpectArguments(const Arguments& args, std::size_t count, const std::string& name);
  void PrintDefaults();
  void SetDefault(const Arguments& args);

  platform::Phone& phone_;
  std::ostream& out_;
  std::mutex outMutex_;
  std::map<std::string, Step> steps_;
};

} // namespace zelvor
