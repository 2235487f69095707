// The simulated address book's file: read, then a person added and the book written over.
#include "platform/sim/SimulatedContacts.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/targets/Loaders.h"

ZELVOR_FUZZ_TARGET(Contacts) {
  platform::SimulatedContacts contacts(zelvor::test::FileWith(input, "contacts.json"));
  for (const auto& person : contacts.People()) {
    (void)person->CompositeName();
  }
  (void)contacts.AddPerson(platform::ABPerson());
}
