/*
 * Keeps the steps in a map sorted by name and looks them up for playing, usage errors and help.
 * Begin stores the current line's text after the step name, and RawArguments reads from it, so a
 * handler needing raw text must run after Begin for its own line.
 */
#include "app/StepTable.h"

#include "platform/base/NearestName.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace zelvor {
namespace {

// An unknown name is quoted in the error up to this many characters.
constexpr std::size_t QuotedNameLimit = 40;

} // namespace

void StepTable::Add(const std::string& name, const std::string& usage, const std::string& summary,
                    StepHandler handler) {
  if (!steps_.emplace(name, Step{usage, summary, std::move(handler)}).second) {
    throw std::logic_error("step '" + name + "' added twice");
  }
}

const StepTable::Step& StepTable::Begin(const std::string& line, const std::string& name) {
  const std::string text = line.substr(0, line.find(ScenarioParser::CommentMark));
  const auto nameEnd = text.find_first_of(Blanks, text.find_first_not_of(Blanks));
  // A line with nothing after the name leaves this empty, clearing the previous line's text. It is
  // set before the lookup, so an unknown name replaces it too.
  rawArguments_ = nameEnd == std::string::npos ? std::string() : text.substr(nameEnd);
  return Known(name);
}

const StepTable::Step& StepTable::Known(const std::string& name) const {
  const auto step = steps_.find(name);
  if (step == steps_.end()) {
    const std::string closest = Closest(name);
    throw StepError("unknown step '" + Clipped(name) + "'" +
                    (closest.empty() ? "" : " (did you mean '" + closest + "'?)") +
                    "; help lists the steps");
  }
  return step->second;
}

StepError StepTable::UsageError(const std::string& name) const {
  // The lookup by at throws std::out_of_range for a name never added.
  return StepError("usage: " + name + " " + steps_.at(name).Usage);
}

void StepTable::ExpectArguments(const Arguments& args, std::size_t count,
                                const std::string& name) const {
  if (args.size() != count) {
    throw UsageError(name);
  }
}

std::string StepTable::RawArguments(std::size_t skipped) const {
  std::size_t at = 0;
  // Each round moves past one blank-separated word; quotes don't join words here. With " set Key
  // a  b " and two skipped, at goes to 4, then 8, and the result is "a  b".
  for (std::size_t i = 0; i < skipped; ++i) {
    at = rawArguments_.find_first_not_of(Blanks, at);
    at = at == std::string::npos ? at : rawArguments_.find_first_of(Blanks, at);
    if (at == std::string::npos) {
      return {};
    }
  }
  const auto first = rawArguments_.find_first_not_of(Blanks, at);
  if (first == std::string::npos) {
    return {};
  }
  return rawArguments_.substr(first, rawArguments_.find_last_not_of(Blanks) - first + 1);
}

std::vector<std::string> StepTable::HelpLines() const {
  std::vector<std::string> lines;
  for (const auto& step : steps_) {
    lines.push_back(HelpLine(step.first));
  }
  return lines;
}

std::string StepTable::HelpLine(const std::string& name) const {
  const Step& step = Known(name);
  const std::string call = step.Usage.empty() ? name : name + " " + step.Usage;
  // Pads the call to 44 characters to align the summaries; a longer call is kept whole and pushes
  // its summary right.
  return fmt::format("{:<44} {}", call, step.Summary);
}

std::string StepTable::Closest(const std::string& name) const {
  std::vector<std::string> known;
  for (const auto& step : steps_) {
    known.push_back(step.first);
  }
  return platform::NearestName::Among(name, known);
}

std::string StepTable::Clipped(const std::string& text) {
  // 40 bytes pass unchanged; 41 become the first 40 plus three dots.
  return text.size() <= QuotedNameLimit ? text : text.substr(0, QuotedNameLimit) + "...";
}

} // namespace zelvor
