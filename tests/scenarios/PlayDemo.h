#pragma once

#include "app/ScenarioRunner.h"
#include "tests/support/PhoneFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace zelvor::test {

// The text of a demo scenario from the resources. A missing or empty demo fails the test: a test
// that played nothing would otherwise pass.
inline std::string DemoText(const std::string& file) {
  const auto path = ResourcesFolder() / "scenarios" / file;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  if (!in || text.str().empty()) {
    ADD_FAILURE() << "no demo to play at " << path;
    return {};
  }
  return text.str();
}

// Plays a demo scenario to its end; false when it is missing (a failure of its own) or stops.
inline bool PlayDemo(ScenarioRunner& runner, const std::string& file) {
  const std::string text = DemoText(file);
  if (text.empty()) {
    return false;
  }
  std::istringstream in(text);
  return runner.Play(in, file);
}

} // namespace zelvor::test
