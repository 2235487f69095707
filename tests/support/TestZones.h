#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvor::test {

// A time zone's offsets through 2026, enough to cross both of its clock changes. The changes
// were read from the system's zone database by an independent implementation and are kept as
// data, so that tests do not depend on the machine's zone files.
struct TestZone {
  std::string_view Name;
  std::int64_t FirstOffset;
  // Instants (seconds since 1970) from which a new offset holds, in order.
  std::vector<std::pair<std::int64_t, std::int64_t>> Changes;

  std::int64_t OffsetAt(std::int64_t unixSeconds) const {
    std::int64_t offset = FirstOffset;
    for (const auto& [from, next] : Changes) {
      if (unixSeconds >= from) {
        offset = next;
      }
    }
    return offset;
  }
};

// Zones on both sides of UTC, with whole-hour, half-hour and odd offsets and changes.
inline const std::vector<TestZone>& TestZones() {
  static const std::vector<TestZone> zones = {
      {"NewYork", -18000, {{1772953200, -14400}, {1793512800, -18000}}},
      {"StJohns", -12600, {{1772947800, -9000}, {1793507400, -12600}}},
      {"Oslo", 3600, {{1774746000, 7200}, {1792890000, 3600}}},
      {"LordHowe", 39600, {{1775314800, 37800}, {1791041400, 39600}}},
      {"Chatham", 49500, {{1775311200, 45900}, {1790431200, 49500}}},
  };
  return zones;
}

inline const TestZone& TestZoneNamed(std::string_view name) {
  for (const auto& zone : TestZones()) {
    if (zone.Name == name) {
      return zone;
    }
  }
  return TestZones().front();
}

} // namespace zelvor::test
