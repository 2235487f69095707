#include "app/StepTable.h"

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
  rawArguments_ = nameEnd == std::string::npos ? std::string() : text.substr(nameEnd);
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
  for (const auto& [name, step] : steps_) {
    const std::string call = step.Usage.empty() ? name : name + " " + step.Usage;
    lines.push_back(fmt::format("{:<44} {}", call, step.Summary));
  }
  return lines;
}

std::string StepTable::Closest(const std::string& name) const {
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
    // The distance is at least the difference in length: a name far longer than every step
    // (a line of a megabyte) is never measured.
    const std::size_t lengthGap =
        name.size() > known.size() ? name.size() - known.size() : known.size() - name.size();
    if (lengthGap >= bestDistance) {
      continue;
    }
    if (const std::size_t d = distance(name, known); d < bestDistance) {
      best = known;
      bestDistance = d;
    }
  }
  return best;
}

std::string StepTable::Clipped(const std::string& text) {
  return text.size() <= QuotedNameLimit ? text : text.substr(0, QuotedNameLimit) + "...";
}

} // namespace zelvor
