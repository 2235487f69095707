// The runner's reading of scenario text: every line split into words, plain and quoted, every
// word read as a duration, a number, an index and a phone number.
#include "app/ScenarioParser.h"
#include "tests/fuzz/FuzzTarget.h"

#include <sstream>

ZELVOR_FUZZ_TARGET(Scenario) {
  std::istringstream in{std::string(input)};
  std::string line;
  while (std::getline(in, line)) {
    zelvor::test::Tolerate([&] { (void)zelvor::ScenarioParser::SplitQuoted(line); });
    for (const std::string& word : zelvor::ScenarioParser::Split(line)) {
      using zelvor::ScenarioParser;
      zelvor::test::Tolerate([&] { (void)ScenarioParser::ParseDuration(word); });
      zelvor::test::Tolerate([&] { (void)ScenarioParser::ParseNumber(word, "a number"); });
      zelvor::test::Tolerate([&] { (void)ScenarioParser::ParseIndex(word, "an index"); });
      zelvor::test::Tolerate([&] { (void)ScenarioParser::ParsePhoneNumber(word); });
    }
  }
}
