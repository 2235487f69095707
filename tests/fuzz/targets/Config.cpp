// The app's configuration file laid over the defaults.
#include "core/CoreConfig.h"
#include "core/Environment.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/targets/Loaders.h"

// Loads each fuzz input as config.json through CoreConfig::LoadFile; the first run installs, once
// for the process, an Environment whose Log drops its lines.
ZELVOR_FUZZ_TARGET(Config) {
  static const bool quiet = [] {
    zelvor::core::Environment quietEnvironment;
    quietEnvironment.Log = [](std::string_view) {};
    zelvor::core::Environment::Install(std::move(quietEnvironment));
    return true;
  }();
  (void)quiet;
  (void)zelvor::core::CoreConfig::LoadFile(zelvor::test::FileWith(input, "config.json").string());
}
