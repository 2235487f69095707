/*
 * Checks that bench::Disagreement notices when one of several named result sets differs from the
 * others. Each case garbles a sample of rows in one way and places it second or third among
 * untouched copies, where the difference has to be reported. Three equal copies have to give no
 * difference.
 */
#include "bench/database/Results.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace zelvor::test {
namespace {

using bench::BenchItem;
using bench::Rows;

Rows Sample() {
  Rows rows;
  for (int i = 1; i <= 30; ++i) {
    // The score climbs by 3.7 a row and wraps below 100: row 27 gets 999 / 10 = 99.9, row 28 gets
    // 36 / 10 = 3.6. As 37 shares no factor with 1000, no two of the 30 scores are equal, so
    // swapping two of them really changes the rows.
    rows.push_back({i, "item number " + std::to_string(i), i % 10, (i * 37) % 1000 / 10.0});
  }
  return rows;
}

// Garbled results that keep every length, count and total alike (the kind a checksum of sizes
// and sums lets through) are told apart as surely as a missing row.
TEST(ResultsTest, EveryGarbledResultDisagreesWithTheTrueOne) {
  const struct {
    const char* what;
    std::function<void(Rows&)> garble;
  } cases[] = {
      {"two names of one length swapped", [](Rows& r) { std::swap(r[11].Name, r[20].Name); }},
      {"a name's letters reversed",
       [](Rows& r) { r[3].Name = std::string(r[3].Name.rbegin(), r[3].Name.rend()); }},
      {"two categories swapped", [](Rows& r) { std::swap(r[1].Category, r[2].Category); }},
      {"two scores swapped", [](Rows& r) { std::swap(r[4].Score, r[5].Score); }},
      {"a score off by a hundredth", [](Rows& r) { r[7].Score += 0.01; }},
      {"two keys swapped", [](Rows& r) { std::swap(r[8].Id, r[9].Id); }},
      {"two rows in the other order", [](Rows& r) { std::swap(r[0], r[29]); }},
      {"a row missing", [](Rows& r) { r.pop_back(); }},
      {"a row twice", [](Rows& r) { r.push_back(r.back()); }},
      {"nothing at all", [](Rows& r) { r.clear(); }},
  };
  const std::vector<std::string> names{"raw", "layer", "SQLiteCpp"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rows garbled = Sample();
    c.garble(garbled);
    const auto difference = bench::Disagreement(names, {Sample(), garbled, Sample()});
    ASSERT_TRUE(difference.has_value());
    // rfind from position 0 can match only at the very start, so the text has to open with the
    // pair that differs.
    EXPECT_EQ(difference->rfind("raw against layer: ", 0), 0u) << *difference;
    EXPECT_TRUE(bench::Disagreement(names, {Sample(), Sample(), garbled}).has_value());
  }
  EXPECT_EQ(bench::Disagreement(names, {Sample(), Sample(), Sample()}), std::nullopt);
}

} // namespace
} // namespace zelvor::test
