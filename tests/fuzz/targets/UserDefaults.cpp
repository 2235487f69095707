// The user defaults file: read, every key read with every type, then written over.
#include "platform/base/NSUserDefaults.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/targets/Loaders.h"

ZELVOR_FUZZ_TARGET(UserDefaults) {
  platform::NSUserDefaults defaults(zelvor::test::FileWith(input, "defaults.json"));
  const nlohmann::json values = defaults.Snapshot();
  for (const auto& [key, value] : values.items()) {
    (void)defaults.StringForKey(key);
    (void)defaults.IntegerForKey(key);
    (void)defaults.DoubleForKey(key);
    (void)defaults.BoolForKey(key);
  }
  defaults.SetString("1", "UserNumber");
  (void)defaults.Synchronize();
}
