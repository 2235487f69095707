/*
 * Reads and writes typed values through the standard user defaults, which are fetched afresh on
 * each call, so the class holds no state of its own. A write sets the value and then synchronises;
 * a read passes the stored value on, with a range check for integers.
 */
#include "foundation/UserDefaultsStore.h"

#include "platform/base/NSUserDefaults.h"

#include <limits>

namespace zelvor {
namespace {
std::shared_ptr<platform::NSUserDefaults> Defaults() {
  return platform::NSUserDefaults::StandardUserDefaults();
}
} // namespace

void UserDefaultsStore::SetString(const std::optional<std::string>& value, std::string_view key) {
  auto defaults = Defaults();
  // None is written as an empty string; the key is not removed.
  defaults->SetString(value.value_or(std::string()), key);
  defaults->Synchronize();
}

std::optional<std::string> UserDefaultsStore::GetString(std::string_view key) {
  return Defaults()->StringForKey(key);
}

void UserDefaultsStore::SetInt(int value, std::string_view key) {
  auto defaults = Defaults();
  defaults->SetInteger(value, key);
  defaults->Synchronize();
}

int UserDefaultsStore::GetInt(std::string_view key) {
  const std::int64_t value = Defaults()->IntegerForKey(key);
  // The check must come before the cast, which would change the number: 3,000,000,000 is above
  // 2,147,483,647 and so gives 0.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return 0;
  }
  return static_cast<int>(value);
}

void UserDefaultsStore::SetDouble(double value, std::string_view key) {
  auto defaults = Defaults();
  defaults->SetDouble(value, key);
  defaults->Synchronize();
}

double UserDefaultsStore::GetDouble(std::string_view key) { return Defaults()->DoubleForKey(key); }

void UserDefaultsStore::SetBool(bool value, std::string_view key) {
  auto defaults = Defaults();
  defaults->SetBool(value, key);
  defaults->Synchronize();
}

bool UserDefaultsStore::GetBool(std::string_view key) { return Defaults()->BoolForKey(key); }

} // namespace zelvor
