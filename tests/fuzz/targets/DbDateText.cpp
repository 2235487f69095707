// The database layer's reading of stored date-time texts, and its writing of what it read.
#include "database/DbDateText.h"
#include "tests/fuzz/FuzzTarget.h"

#include <optional>
#include <stdexcept>

using zelvor::db::DbDateText;

ZELVOR_FUZZ_TARGET(DbDateText) {
  std::optional<zelvor::core::DateTime> value;
  zelvor::test::Tolerate([&] { value = DbDateText::Parse(input); });
  if (value && DbDateText::Parse(DbDateText::Format(*value)) != *value) {
    throw std::logic_error("a date-time text did not read back");
  }
}
