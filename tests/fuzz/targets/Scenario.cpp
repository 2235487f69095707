// The runner's reading of scenario text: every line split into words, every word read as a
// duration.
#include "app/ScenarioRunner.h"
#include "tests/fuzz/FuzzTarget.h"

#include <sstream>

ZELVOR_FUZZ_TARGET(Scenario) {
  std::istringstream in{std::string(input)};
  std::string line;
  while (std::getline(in, line)) {
    for (const std::string& word : zelvor::ScenarioRunner::Split(line)) {
      zelvor::test::Tolerate([&] { (void)zelvor::ScenarioRunner::ParseDuration(word); });
    }
  }
}
