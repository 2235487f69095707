// The keychain file: read, then written over.
#include "platform/base/Keychain.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/targets/Loaders.h"

ZELVOR_FUZZ_TARGET(Keychain) {
  platform::Keychain keychain(zelvor::test::FileWith(input, "keychain.json"));
  (void)keychain.GetItem("pin");
  (void)keychain.SetItem("pin", "1234");
}
