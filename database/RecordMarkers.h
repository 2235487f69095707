/*
 * Lets a record type tag its columns with small marker values and tallies them per property.
 * RecordBuilder hands a declaration's markers to Add, where the marker's type selects the counter
 * or list to update. When a property is declared again, Inherit merges the earlier declaration's
 * markers into the new one.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelvor::db {

// Markers that a record type puts on the columns it declares.
struct IgnoreMarker {};
struct KeyMarker {};
struct AutoIncrementMarker {};
struct IndexedMarker {};
struct MaxLengthMarker {
  std::int32_t Length;
};
struct CollationMarker {
  std::string Name;
};

inline constexpr IgnoreMarker Ignore{};
inline constexpr KeyMarker Key{};
inline constexpr AutoIncrementMarker AutoIncrement{};
inline constexpr IndexedMarker Indexed{};
inline MaxLengthMarker MaxLength(std::int32_t length) { return {length}; }
inline CollationMarker Collation(std::string name) { return {std::move(name)}; }

// The markers of one property, in declaration order; inherited ones follow the property's own.
struct PropertyMarkers {
  int Ignore = 0;
  int Key = 0;
  int AutoIncrement = 0;
  int Indexed = 0;
  std::vector<std::int32_t> MaxLengths;
  std::vector<std::string> Collations;

  void Add(IgnoreMarker) { ++Ignore; }
  void Add(KeyMarker) { ++Key; }
  void Add(AutoIncrementMarker) { ++AutoIncrement; }
  void Add(IndexedMarker) { ++Indexed; }
  void Add(const MaxLengthMarker& m) { MaxLengths.push_back(m.Length); }
  void Add(const CollationMarker& m) { Collations.push_back(m.Name); }
  // Counts are summed, so a property marked as key in both declarations ends with Key at 2: test
  // for non-zero, not for 1. An own length of 40 over an inherited 100 gives {40, 100}.
  void Inherit(const PropertyMarkers& base) {
    Ignore += base.Ignore;
    Key += base.Key;
    AutoIncrement += base.AutoIncrement;
    Indexed += base.Indexed;
    MaxLengths.insert(MaxLengths.end(), base.MaxLengths.begin(), base.MaxLengths.end());
    Collations.insert(Collations.end(), base.Collations.begin(), base.Collations.end());
  }
};

} // namespace zelvor::db
