// The record of a call whose contact substitution has not ended: read, then written back.
#include "screens/emergency/ContactSubstitution.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/targets/Loaders.h"

ZELVOR_FUZZ_TARGET(PendingCall) {
  zelvor::ContactSubstitution substitution(zelvor::fuzz::FileWith(input, "pending-call.json"));
  substitution.Load();
  (void)substitution.Save();
}
