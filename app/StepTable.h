#pragma once

#include "app/ScenarioParser.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zelvor {

// The steps a scenario can name, each with its usage, its line for help and its handler; and the
// line being played, for the steps that read their arguments with the spacing kept.
class StepTable {
public:
  using Arguments = std::vector<std::string>;
  using StepHandler = std::function<void(const Arguments&)>;

  struct Step {
    std::string Usage;
    // One line for help.
    std::string Summary;
    StepHandler Handler;
  };

  // What parts the words of a line.
  static constexpr const char* Blanks = " \t\r\n\v\f";

  // Throws std::logic_error for a name that is taken: a second step under one name would
  // silently replace the first.
  void Add(const std::string& name, const std::string& usage, const std::string& summary,
           StepHandler handler);
  // The step the line's first word names; the line becomes the current one. Throws StepError
  // for an unknown name, with the nearest known one.
  const Step& Begin(const std::string& line, const std::string& name);

  // name is a known step.
  StepError UsageError(const std::string& name) const;
  void ExpectArguments(const Arguments& args, std::size_t count, const std::string& name) const;
  // The current line's text after its step name and the given number of its arguments, with
  // its spacing kept and without its comment.
  std::string RawArguments(std::size_t skipped) const;

  // Each step with its usage and summary, in the order of their names.
  std::vector<std::string> HelpLines() const;
  // One step's usage and summary. Throws StepError for an unknown name, with the nearest one.
  std::string HelpLine(const std::string& name) const;
  // The known step nearest to a mistyped one, or empty.
  std::string Closest(const std::string& name) const;

  // A name from the scenario, short enough to quote in a message.
  static std::string Clipped(const std::string& text);

private:
  const Step& Known(const std::string& name) const;

  std::map<std::string, Step> steps_;
  // The current line without its comment, from the step name's end.
  std::string rawArguments_;
};

} // namespace zelvor
