#pragma once

#include "app/ScenarioOutput.h"
#include "app/ScenarioParser.h"
#include "app/StepTable.h"
#include "tests/scenarios/InterfaceFixture.h"

#include <sstream>
#include <string>

namespace zelvor::test {

// One group of steps on a phone that launches the app, without the runner: the test adds the
// group to the table and plays lines through it.
class StepGroupFixture : public InterfaceFixture {
protected:
  // Plays one line as the runner does; throws what the step throws.
  void PlayLine(const std::string& line) {
    const auto words = ScenarioParser::Split(line);
    steps.Begin(line, words.at(0)).Handler(StepTable::Arguments(words.begin() + 1, words.end()));
  }
  // The step's error for the line; empty when the step played.
  std::string ErrorOf(const std::string& line) {
    try {
      PlayLine(line);
    } catch (const StepError& error) {
      return error.what();
    }
    return {};
  }
  bool Printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }

  std::ostringstream out;
  std::ostringstream err;
  ScenarioOutput output{out, err};
  StepTable steps;
};

} // namespace zelvor::test
