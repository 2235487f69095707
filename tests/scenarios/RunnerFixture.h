#pragma once

#include "app/ScenarioRunner.h"
#include "tests/scenarios/InterfaceFixture.h"

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace zelvor::test {

// The runner on a phone that launches the app, its output kept for the test to read.
class RunnerFixture : public InterfaceFixture {
protected:
  void SetUp() override {
    InterfaceFixture::SetUp();
    runner = std::make_unique<ScenarioRunner>(*phone, out, err);
  }
  void TearDown() override {
    runner.reset();
    InterfaceFixture::TearDown();
  }
  bool Play(const std::string& script) {
    std::istringstream in(script);
    return runner->Play(in, "test");
  }
  // Plays each script on its own: each fails, and its error holds the message.
  void ExpectEachRefused(std::initializer_list<std::pair<const char*, const char*>> refused) {
    for (const auto& [script, message] : refused) {
      err.str("");
      EXPECT_FALSE(Play(script)) << script;
      EXPECT_NE(err.str().find(message), std::string::npos) << script << "\n" << err.str();
    }
  }
  // In what the runner printed, or in its errors.
  bool Has(const std::string& text) const {
    return out.str().find(text) != std::string::npos || err.str().find(text) != std::string::npos;
  }

  std::ostringstream out;
  std::ostringstream err;
  std::unique_ptr<ScenarioRunner> runner;
};

} // namespace zelvor::test
