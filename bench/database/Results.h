#pragma once
// What the database benchmark's contenders return, and the comparison that proves they did the
// same work: every row, field by field, in order.
#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct BenchItem {
  std::int32_t Id = 0;
  std::string Name;
  std::int32_t Category = 0;
  double Score = 0;
};

using Rows = std::vector<BenchItem>;

// Where two results part, or none when they are the same. Scores come from the same stored
// doubles for every contender, so they compare exactly.
inline std::optional<std::string> FirstDifference(const Rows& one, const Rows& other) {
  for (std::size_t i = 0; i < one.size() && i < other.size(); ++i) {
    const BenchItem& a = one[i];
    const BenchItem& b = other[i];
    if (a.Id != b.Id) {
      return fmt::format("row {}: Id {} against {}", i, a.Id, b.Id);
    }
    if (a.Name != b.Name) {
      return fmt::format("row {}: Name \"{}\" against \"{}\"", i, a.Name, b.Name);
    }
    if (a.Category != b.Category) {
      return fmt::format("row {}: Category {} against {}", i, a.Category, b.Category);
    }
    if (a.Score != b.Score) {
      return fmt::format("row {}: Score {} against {}", i, a.Score, b.Score);
    }
  }
  if (one.size() != other.size()) {
    return fmt::format("{} rows against {}", one.size(), other.size());
  }
  return std::nullopt;
}

// The first difference of any contender's result from the first one's, named by contender.
inline std::optional<std::string> Disagreement(const std::vector<std::string>& names,
                                               const std::vector<Rows>& results) {
  for (std::size_t c = 1; c < results.size(); ++c) {
    if (auto difference = FirstDifference(results[0], results[c])) {
      return fmt::format("{} against {}: {}", names[0], names[c], *difference);
    }
  }
  return std::nullopt;
}

} // namespace bench
