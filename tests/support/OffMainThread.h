#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zelvor::test {

// Debug builds check the main thread; a forked child under the thread sanitizer reports the fork
// instead of the check, so the death tests run in the other debug builds.
#if defined(ZELVOR_CHECK_MAIN_THREAD) && !defined(__SANITIZE_THREAD__)
constexpr bool MainThreadChecked = true;
#else
constexpr bool MainThreadChecked = false;
#endif
constexpr const char* MainThreadUnchecked =
    "a release build does not check; a forked child under the thread sanitizer reports the fork "
    "instead";

// An entry point with the name its check gives.
using EntryPoint = std::pair<std::string, std::function<void()>>;

// Each entry point, called from a thread of its own, stops the program with its name.
inline void ExpectEachStopsOffTheMainThread(const std::vector<EntryPoint>& entries) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const auto& [name, entry] : entries) {
    EXPECT_DEATH(std::thread(entry).join(), name + " used off the main thread") << name;
  }
}

} // namespace zelvor::test
