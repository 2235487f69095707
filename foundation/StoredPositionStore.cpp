#include "foundation/StoredPositionStore.h"

#include "foundation/AppDelegate.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/HubRules.h"
#include "foundation/UserDefaultsStore.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/location/PositionActivity.h"

#include <charconv>
#include <string>

namespace zelvor {
namespace {

core::DateTime DateFromTicksText(const std::optional<std::string>& text) {
  if (!text) {
    return core::DateTime::MinValue();
  }
  std::int64_t ticks = 0;
  const char* end = text->data() + text->size();
  const auto [rest, error] = std::from_chars(text->data(), end, ticks);
  if (error != std::errc() || rest != end || ticks < core::DateTime::MinTicks ||
      ticks > core::DateTime::MaxTicks) {
    return core::DateTime::MinValue();
  }
  return core::DateTime(ticks);
}

} // namespace

void StoredPositionStore::Save(AppDelegate& hub) {
  const auto& stored = *hub.StoredPosition;
  const double latitude = stored.Latitude();
  const double longitude = stored.Longitude();
  const double accuracy = stored.Accuracy();
  const core::DateTime timestamp = stored.Timestamp;
  hub.StoredAccuracyClass = HubRules::AccuracyClassOf(accuracy, hub.AccuracyLimit);
  // One write for the four: an app ended between separate writes would leave the new place
  // with the old accuracy and time, or the new latitude with the old longitude.
  auto defaults = platform::NSUserDefaults::StandardUserDefaults();
  defaults->SetDouble(latitude, DefaultsKeys::StoredLatitudeKey);
  defaults->SetDouble(longitude, DefaultsKeys::StoredLongitudeKey);
  defaults->SetDouble(accuracy, DefaultsKeys::StoredAccuracyKey);
  defaults->SetString(std::to_string(timestamp.Ticks()), DefaultsKeys::StoredTimestampKey);
  defaults->Synchronize();
  // Removing writes the empty record, which a later load does not restore.
  if (hub.HasStoredPosition && latitude != 0.0 && longitude != 0.0) {
    platform::PositionActivity::Kept(latitude, longitude, accuracy);
  } else {
    platform::PositionActivity::Removed();
  }
}

void StoredPositionStore::Load(AppDelegate& hub) {
  const double latitude = UserDefaultsStore::GetDouble(DefaultsKeys::StoredLatitudeKey);
  const double longitude = UserDefaultsStore::GetDouble(DefaultsKeys::StoredLongitudeKey);
  const double accuracy = UserDefaultsStore::GetDouble(DefaultsKeys::StoredAccuracyKey);
  const auto ticksText = UserDefaultsStore::GetString(DefaultsKeys::StoredTimestampKey);
  // Zero marks "nothing stored", so a position on the equator or the prime meridian is not
  // reloaded.
  if (latitude == 0.0 || longitude == 0.0) {
    return;
  }
  auto record = std::make_shared<PositionInfo>();
  record->SetCoordinate(latitude, longitude);
  record->Timestamp = DateFromTicksText(ticksText);
  record->SetAccuracy(accuracy);
  hub.StoredAccuracyClass = HubRules::AccuracyClassOf(accuracy, hub.AccuracyLimit);
  hub.StoredPosition = record;
  hub.HasStoredPosition = true;
}

} // namespace zelvor
