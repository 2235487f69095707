#include "bench/PairedRuns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

// The closing table as printed: the figure's line holds its value and its verdict.
std::string Printed(const bench::Summary& summary) {
  ::testing::internal::CaptureStdout();
  summary.Print("figures");
  return ::testing::internal::GetCapturedStdout();
}

// A repetition whose second contender measured no time has no ratio. Read as 0, it met every
// upper bound: the figure now shows as unknown and misses its goal.
TEST(PairedRunsTest, ARepetitionWithoutTimeLeavesTheRatioUnknownAndTheGoalMissed) {
  const std::vector<double> over{1.0, 2.0, 3.0};
  const std::vector<double> to{1.0, 0.0, 1.0};
  const auto ratios = bench::Ratios(over, to);
  ASSERT_EQ(ratios.size(), 3u);
  EXPECT_DOUBLE_EQ(ratios[0], 1.0);
  EXPECT_TRUE(std::isnan(ratios[1]));
  const bench::Spread spread = bench::SpreadOf(ratios);
  EXPECT_TRUE(std::isnan(spread.Median));
  EXPECT_EQ(bench::RatioText(spread), "n/a");

  bench::Summary summary;
  summary.AddRatio("unknown", spread, 1.10, 2);
  summary.AddControl("control", spread, 2);
  const std::string printed = Printed(summary);
  EXPECT_NE(printed.find("MISSED"), std::string::npos) << printed;
  EXPECT_EQ(printed.find(" met"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("0.00x"), std::string::npos) << printed;
  EXPECT_NE(printed.find("n/a"), std::string::npos) << printed;
}

// Growth from a small book to a large one, on what each book costs beyond an empty phone. A
// repetition where the small book cost nothing measurable proves nothing: it used to count as a
// growth of 0, which met every goal. It is left out, and with half or more of them left out the
// figure is unknown. No figure at all is unknown too, not a spread of zeros.
TEST(PairedRunsTest, GrowthLeavesOutRepetitionsThatProveNothingAndIsUnknownWithoutEnough) {
  const std::vector<double> empty{1.0, 1.0, 1.0, 1.0};
  const std::vector<double> small{2.0, 0.9, 3.0, 2.0};
  const std::vector<double> large{5.0, 9.0, 9.0, 9.0};
  const auto growth = bench::GrowthRatios(empty, small, large);
  EXPECT_EQ(growth, (std::vector<double>{4.0, 4.0, 8.0}));

  const std::vector<double> noisy{1.0, 0.5, 2.0, 1.0};
  const auto unknown = bench::GrowthRatios(empty, noisy, large);
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_TRUE(std::isnan(unknown[0]));
  EXPECT_TRUE(std::isnan(bench::SpreadOf(unknown).Median));
  EXPECT_TRUE(std::isnan(bench::SpreadOf({}).Median));

  bench::Summary summary;
  summary.AddRatio("growth", bench::SpreadOf(unknown), 4.5, 1);
  EXPECT_NE(Printed(summary).find("MISSED"), std::string::npos);
}

TEST(PairedRunsTest, MeasuredRatiosAreJudgedAtTheGoalsDecimals) {
  const struct {
    std::vector<double> over;
    std::vector<double> to;
    const char* text;
    const char* verdict;
  } cases[] = {
      {{1.0, 1.1, 1.2}, {1.0, 1.0, 1.0}, "1.10x (1.05-1.15)", "met"},
      {{1.104, 1.104, 1.104}, {1.0, 1.0, 1.0}, "1.10x (1.10-1.10)", "met"},
      {{1.2, 1.3, 1.4}, {1.0, 1.0, 1.0}, "1.30x (1.25-1.35)", "MISSED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const bench::Spread spread = bench::SpreadOf(bench::Ratios(c.over, c.to));
    EXPECT_EQ(bench::RatioText(spread, 2), c.text);
    bench::Summary summary;
    summary.AddRatio("figure", spread, 1.10, 2);
    const std::string printed = Printed(summary);
    EXPECT_NE(printed.find(c.verdict), std::string::npos) << printed;
  }
}

} // namespace
} // namespace zelvor::test
