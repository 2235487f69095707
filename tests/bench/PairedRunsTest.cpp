#include "bench/PairedRuns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace zelvor::test {
namespace {

// The closing table as printed: the figure's line holds its value and its verdict.
std::string Printed(const bench::Summary& summary) {
  ::testing::internal::CaptureStdout();
  summary.Print("figures");
  return ::testing::internal::GetCapturedStdout();
}

// The program's exit status as the closing table gives it, and what it wrote on the error stream.
std::pair<int, std::string> Finished(const bench::Summary& summary) {
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  const int status = summary.Finish("figures");
  ::testing::internal::GetCapturedStdout();
  return {status, ::testing::internal::GetCapturedStderr()};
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
  summary.AddRatio("unknown", spread, 1.10, 2, spread);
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

// A missed goal fails the program: Finish names every missed line on the error stream and
// returns 1; met lines leave it 0, however wide their controls' bands.
TEST(PairedRunsTest, AMissedGoalNamesItsLineAndFailsTheProgram) {
  const bench::Spread met{1.05, 1.02, 1.08};
  const bench::Spread missed{1.25, 1.20, 1.30};
  const bench::Spread control{1.30, 0.95, 1.60};
  bench::Summary passing;
  passing.AddRatio("kept", met, 1.10, 2, control);
  passing.Add("writes", "1", "<= 2", true);
  EXPECT_EQ(Finished(passing), std::make_pair(0, std::string()));

  bench::Summary failing = passing;
  failing.AddRatio("launch against the least work", missed, 1.10, 2, control);
  failing.Add("the book after the calls", "person #3: e-mail missing", "as before", false);
  EXPECT_EQ(Finished(failing),
            std::make_pair(1, std::string("goal missed: launch against the least "
                                          "work\ngoal missed: the book after "
                                          "the calls\n")));
  EXPECT_EQ(failing.Missed(), (std::vector<std::string>{"launch against the least work",
                                                        "the book after the calls"}));
}

// Every judged line shows its control's band beside it, at the goal's decimals.
TEST(PairedRunsTest, AJudgedLineShowsItsControlsBand) {
  bench::Summary summary;
  summary.AddRatio("launch", {1.43, 1.38, 1.49}, 1.6, 1, bench::Spread{1.01, 0.94, 1.07});
  const std::string printed = Printed(summary);
  const auto line = printed.substr(printed.find("launch"));
  EXPECT_NE(line.find("1.4x (1.4-1.5)"), std::string::npos) << printed;
  EXPECT_NE(line.find("(0.9-1.1)"), std::string::npos) << printed;
  EXPECT_NE(line.find("<= 1.6x"), std::string::npos) << printed;
  EXPECT_NE(line.find(" met"), std::string::npos) << printed;
}

// The own work of an entry point is what it costs beyond its parts, in units of the reference:
// an entry point that makes one more pass over the data than it did shows as one more unit,
// and a repetition whose reference measured nothing has no figure.
TEST(PairedRunsTest, OwnWorkIsWhatTheWholeCostsBeyondItsPartsInUnitsOfTheReference) {
  const std::vector<double> copy{1.0, 1.0, 2.0};
  const std::vector<double> save{4.0, 5.0, 4.0};
  const std::vector<double> whole{6.0, 7.0, 8.0};
  EXPECT_EQ(bench::BeyondParts(whole, {copy, save}, copy), (std::vector<double>{1.0, 1.0, 1.0}));
  EXPECT_EQ(bench::Sums({copy, save}), (std::vector<double>{5.0, 6.0, 6.0}));

  const std::vector<double> twice{7.0, 8.0, 10.0};
  const bench::Spread own = bench::SpreadOf(bench::BeyondParts(twice, {copy, save}, copy));
  EXPECT_DOUBLE_EQ(own.Median, 2.0);
  bench::Summary summary;
  summary.AddRatio("own work, twice over", own, 1.5, 1);
  EXPECT_EQ(summary.Missed().size(), 1u);

  const auto unknown = bench::BeyondParts(whole, {copy, save}, {1.0, 0.0, 2.0});
  EXPECT_TRUE(std::isnan(unknown[1]));
  EXPECT_TRUE(std::isnan(bench::SpreadOf(unknown).Median));
}

// Growth over an eightfold step: in proportion it is 8, and a part that grows with the square
// of the book, a tenth of the cost at the small size, takes it well past a goal of 10.
TEST(PairedRunsTest, GrowthOverAnEightfoldStepTellsASquarePartFromNoise) {
  const std::vector<double> empty{1.0, 1.0, 1.0};
  const std::vector<double> small{11.0, 10.5, 11.5};
  const std::vector<double> linear{81.0, 78.0, 86.0};
  bench::Summary summary;
  summary.AddRatio("linear", bench::SpreadOf(bench::GrowthRatios(empty, small, linear)), 10.0, 1);
  // 9 of the 10 grow eightfold, 1 sixty-four-fold.
  const std::vector<double> square{1.0 + 72.0 + 64.0, 1.0 + 68.0 + 60.0, 1.0 + 77.0 + 68.0};
  summary.AddRatio("square", bench::SpreadOf(bench::GrowthRatios(empty, small, square)), 10.0, 1);
  EXPECT_EQ(summary.Missed(), (std::vector<std::string>{"square"}));
}

// Against its least work's growth, a wait that grows as its least work does is 1, however much
// faster than the book the least work itself grows; a square part of its own still shows, and
// repetitions that prove nothing leave the figure unknown as plain growth does.
TEST(PairedRunsTest, GrowthAgainstTheLeastWorksGrowthDropsWhatBothShare) {
  // The least work grows twelvefold over the eightfold step, the wait in step with it.
  const std::vector<std::vector<double>> save{{1.0, 1.0, 1.0}, {2.0, 2.0, 2.0}, {13.0, 13.0, 13.0}};
  const std::vector<std::vector<double>> tap{{2.0, 2.0, 2.0}, {5.0, 5.0, 5.0}, {38.0, 38.0, 38.0}};
  const std::vector<std::vector<double>> square{
      {2.0, 2.0, 2.0},
      {5.0, 5.0, 5.0},
      {2.0 + 2.7 * 11 + 0.3 * 64, 2.0 + 2.7 * 11 + 0.3 * 64, 2.0 + 2.7 * 11 + 0.3 * 64}};
  EXPECT_EQ(bench::RelativeGrowth(tap, save), (std::vector<double>{1.0, 1.0, 1.0}));
  bench::Summary summary;
  summary.AddRatio("in step", bench::SpreadOf(bench::RelativeGrowth(tap, save)), 1.3, 1);
  summary.AddRatio("square", bench::SpreadOf(bench::RelativeGrowth(square, save)), 1.3, 1);
  const std::vector<std::vector<double>> flat{{1.0, 1.0, 1.0}, {1.0, 0.5, 2.0}, {9.0, 9.0, 9.0}};
  const auto unknown = bench::RelativeGrowth(tap, flat);
  EXPECT_TRUE(std::isnan(bench::SpreadOf(unknown).Median));
  summary.AddRatio("unknown", bench::SpreadOf(unknown), 1.3, 1);
  EXPECT_EQ(summary.Missed(), (std::vector<std::string>{"square", "unknown"}));
}

} // namespace
} // namespace zelvor::test
