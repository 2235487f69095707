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
  std::int32_t length;
};
struct CollationMarker {
  std::string name;
};

inline constexpr IgnoreMarker Ignore{};
inline constexpr KeyMarker Key{};
inline constexpr AutoIncrementMarker AutoIncrement{};
inline constexpr IndexedMarker Indexed{};
inline MaxLengthMarker MaxLength(std::int32_t length) { return {length}; }
inline CollationMarker Collation(std::string name) { return {std::move(name)}; }

// The markers of one property, in declaration order; inherited ones follow the property's own.
struct PropertyMarkers {
  int ignore = 0;
  int key = 0;
  int autoIncrement = 0;
  int indexed = 0;
  std::vector<std::int32_t> maxLengths;
  std::vector<std::string> collations;

  void Add(IgnoreMarker) { ++ignore; }
  void Add(KeyMarker) { ++key; }
  void Add(AutoIncrementMarker) { ++autoIncrement; }
  void Add(IndexedMarker) { ++indexed; }
  void Add(const MaxLengthMarker& m) { maxLengths.push_back(m.length); }
  void Add(const CollationMarker& m) { collations.push_back(m.name); }
  void Inherit(const PropertyMarkers& base) {
    ignore += base.ignore;
    key += base.key;
    autoIncrement += base.autoIncrement;
    indexed += base.indexed;
    maxLengths.insert(maxLengths.end(), base.maxLengths.begin(), base.maxLengths.end());
    collations.insert(collations.end(), base.collations.begin(), base.collations.end());
  }
};

} // namespace zelvor::db
