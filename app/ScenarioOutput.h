#pragma once

#include <iosfwd>
#include <mutex>
#include <string>

namespace zelvor {

// Where a play prints: its lines, notes and prompt on one stream, its errors on the other. The
// phone's threads print journal lines too, so each line goes out whole.
class ScenarioOutput {
public:
  ScenarioOutput(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
  ScenarioOutput(const ScenarioOutput&) = delete;
  ScenarioOutput& operator=(const ScenarioOutput&) = delete;

  void Print(const std::string& line);
  // Without a line break: the interactive prompt.
  void Prompt(const std::string& text);
  // Says why a step did less than its name promises.
  void Note(const std::string& text);
  void PrintError(const std::string& line);

private:
  std::ostream& out_;
  std::ostream& err_;
  std::mutex mutex_;
};

} // namespace zelvor
