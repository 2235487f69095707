#pragma once

// A fuzz target is a function of one input that must neither crash nor hang, whatever the input.
// Each is written once with ZELVOR_FUZZ_TARGET and runs in two places: alone under libFuzzer
// (make fuzz), and in the normal suite over every input kept in tests/fuzz/corpus/<name>/, so
// that a crash found once stays a test.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zelvor::test {

using Target = void (*)(std::string_view input);

inline std::map<std::string, Target>& Targets() {
  static std::map<std::string, Target> targets;
  return targets;
}

struct Registration {
  Registration(const char* name, Target target) { Targets()[name] = target; }
};

// Runs an operation that may raise for bad input; raising is a fine answer, crashing is not.
template <class Operation> void Tolerate(Operation&& operation) {
  try {
    operation();
  } catch (const std::exception&) {
  }
}

} // namespace zelvor::test

#define ZELVOR_FUZZ_TARGET(name)                                                                   \
  static void name##Body(std::string_view input);                                                  \
  static const ::zelvor::test::Registration name##Registration(#name, name##Body);                 \
  static void name##Body(std::string_view input)
