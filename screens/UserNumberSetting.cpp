/*
 * Reads the user's number from the defaults store once and derives the trimmed text from that same
 * value, a missing entry becoming empty text.
 */
#include "screens/UserNumberSetting.h"

#include "core/StringHelper.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/UserDefaultsStore.h"

namespace zelvor {

UserNumberSetting UserNumberSetting::Read() {
  UserNumberSetting setting;
  setting.AsStored =
      UserDefaultsStore::GetString(DefaultsKeys::UserNumberKey).value_or(std::string());
  setting.Trimmed = core::StringHelper::Trim(setting.AsStored);
  return setting;
}

} // namespace zelvor
