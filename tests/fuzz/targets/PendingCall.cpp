// The record of a call whose contact substitution has not ended: read, then written back.
#include "callroad/ContactSubstitution.h"
#include "tests/fuzz/FuzzTarget.h"

ZELVOR_FUZZ_TARGET(PendingCall) {
  if (const auto record = zelvor::ContactSubstitution::Parse(input)) {
    // What was read must write out and read back whole.
    bool damaged = true;
    if (!zelvor::ContactSubstitution::Parse(record->ToText(), &damaged) || damaged) {
      __builtin_trap();
    }
  }
}
