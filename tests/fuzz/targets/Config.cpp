// The app's configuration file laid over the defaults.
#include "core/CoreConfig.h"
#include "core/CoreLog.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/targets/Loaders.h"

ZELVOR_FUZZ_TARGET(Config) {
  static const bool quiet = [] {
    zelvor::core::CoreLog::SetSink([](std::string_view) {});
    return true;
  }();
  (void)quiet;
  (void)zelvor::core::CoreConfig::LoadFile(zelvor::test::FileWith(input, "config.json").string());
}
