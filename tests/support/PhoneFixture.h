#pragma once

#include "platform/sim/Phone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace zelvor::test {

inline std::filesystem::path ResourcesFolder() {
  return std::filesystem::path(ZELVOR_SOURCE_DIR) / "resources";
}

// A fresh simulated phone for each test: its own temporary data folder and a manual clock.
class PhoneFixture : public ::testing::Test {
protected:
  void SetUp() override { phone = MakePhone(); }
  void TearDown() override { phone.reset(); }

  static std::unique_ptr<platform::Phone> MakePhone(platform::PhoneOptions options = {}) {
    if (options.ResourcesFolder.empty()) {
      options.ResourcesFolder = ResourcesFolder();
    }
    return std::make_unique<platform::Phone>(std::move(options));
  }

  void Advance(std::chrono::microseconds delta) { phone->Advance(delta); }

  // The console lines as the journal holds them: waited for, counted, searched.
  void WaitForConsole(const std::string& line) {
    ASSERT_TRUE(phone->RunUntil([&] { return phone->Journal().Contains("console", line); }))
        << "no console line: " << line;
  }
  int ConsoleCount(const std::string& line) const {
    const auto lines = phone->Journal().Texts("console");
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  bool ConsoleMentions(const std::string& text) const {
    const auto lines = phone->Journal().Texts("console");
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }

  std::unique_ptr<platform::Phone> phone;
};

} // namespace zelvor::test
