/*
 * Writes one journal line under "position" per call, giving the coordinates and the accuracy in
 * metres when a position was stored.
 */
#include "platform/location/PositionActivity.h"

#include "platform/base/Journal.h"

#include <fmt/format.h>

namespace platform {

void PositionActivity::Kept(double latitude, double longitude, double accuracy) {
  Journal::Write("position", fmt::format("stored {} {} ±{} m", latitude, longitude, accuracy));
}

void PositionActivity::Removed() { Journal::Write("position", "removed"); }

} // namespace platform
