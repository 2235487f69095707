#pragma once

#include "platform/Phone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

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
    if (options.resourcesFolder.empty()) {
      options.resourcesFolder = ResourcesFolder();
    }
    return std::make_unique<platform::Phone>(std::move(options));
  }

  void Advance(std::chrono::microseconds delta) { phone->Advance(delta); }

  std::unique_ptr<platform::Phone> phone;
};

} // namespace zelvor::test
