#pragma once
// Paired measurements for the benchmarks. The contenders of one comparison are alive in one
// process and take turns unit by unit within every repetition, in shuffled orders, so that a busy
// moment of a shared machine falls on all of them alike; each repetition gives one ratio, and the
// figure is the median of those ratios. Time is the process's processor time, which the machine's
// other work disturbs far less than the wall clock.
//
// Google Benchmark's own runner is not used: it measures each benchmark at its own moment and
// cannot pair them. Its DoNotOptimize stays, and with the runner goes its warning that Debian built
// the library without optimisation, which concerned the library's timing loop, not the work.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

constexpr int Repetitions = 21;
constexpr double MinRepetitionSeconds = 0.020;

inline double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One unit of a contender's work: it prepares untimed, then returns the processor seconds of the
// part that is measured.
using TimedRun = std::function<double()>;

// Times what the function does, in processor seconds.
template <class F> double Timed(F&& work) {
  const double start = CpuSeconds();
  work();
  return CpuSeconds() - start;
}

// The median and the quartiles of a list of figures; not a number where a figure is unknown.
struct Spread {
  double Median = 0;
  double Low = 0;
  double High = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
  // No figure is an unknown one, not a spread of zeros that meets every upper bound.
  if (values.empty()) {
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    return {unknown, unknown, unknown};
  }
  // One unknown figure leaves the whole spread unknown, rather than sorted out of sight.
  if (std::any_of(values.begin(), values.end(), [](double v) { return std::isnan(v); })) {
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    return {unknown, unknown, unknown};
  }
  std::sort(values.begin(), values.end());
  const auto at = [&](double q) {
    const double place = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(place));
    const auto above = static_cast<std::size_t>(std::ceil(place));
    return values[below] + (values[above] - values[below]) * (place - std::floor(place));
  };
  return {at(0.5), at(0.25), at(0.75)};
}

// The contenders of one block of repetitions, opened afresh: a run of each, and after the block,
// whether their last results agree.
struct Opening {
  std::vector<TimedRun> Runs;
  std::function<bool()> Agreed = [] { return true; };
};

// Per contender, the processor seconds of one unit of work in each repetition, and whether the
// contenders' results agreed in every block.
struct PairedTimes {
  std::vector<std::vector<double>> Seconds;
  bool Agreed = true;
};

// Runs `blocks` blocks of `repetitions` repetitions each. Every block opens the contenders afresh:
// where an open contender's data happen to lie in memory can shift its time by a few percent for
// as long as it stays open, so one opening would lend the whole figure one placement's luck.
// Every contender runs once untimed after it opens; each repetition then runs every contender for
// as many units as it needs for MinRepetitionSeconds, the contenders' units interleaved in an
// order shuffled for every round, so that each repetition's units span the same moments for all.
inline PairedTimes RunPairedOpenings(const std::function<Opening(std::mt19937&)>& open, int blocks,
                                     int repetitions) {
  // A fixed seed: the same orders in every run of the program.
  std::mt19937 shuffle(20261217);
  PairedTimes times;
  std::vector<int> units;
  for (int block = 0; block < blocks; ++block) {
    const Opening opening = open(shuffle);
    const std::vector<TimedRun>& contenders = opening.Runs;
    for (const TimedRun& run : contenders) {
      run();
    }
    if (units.empty()) {
      for (const TimedRun& run : contenders) {
        const double once = std::max(run(), 1e-7);
        units.push_back(std::max(1, static_cast<int>(std::ceil(MinRepetitionSeconds / once))));
      }
      times.Seconds.resize(contenders.size());
    }
    std::vector<std::size_t> order(contenders.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const int rounds = *std::max_element(units.begin(), units.end());
    for (int rep = 0; rep < repetitions; ++rep) {
      std::vector<double> totals(contenders.size(), 0.0);
      for (int round = 0; round < rounds; ++round) {
        std::shuffle(order.begin(), order.end(), shuffle);
        for (std::size_t c : order) {
          if (round < units[c]) {
            totals[c] += contenders[c]();
          }
        }
      }
      for (std::size_t c = 0; c < contenders.size(); ++c) {
        times.Seconds[c].push_back(totals[c] / units[c]);
      }
    }
    times.Agreed = opening.Agreed() && times.Agreed;
  }
  return times;
}

// Contenders that stay open for all the repetitions, in one block.
inline std::vector<std::vector<double>> RunPaired(const std::vector<TimedRun>& contenders,
                                                  int repetitions = Repetitions) {
  return RunPairedOpenings([&](std::mt19937&) { return Opening{contenders}; }, 1, repetitions)
      .Seconds;
}

// Each repetition's ratio of the first list to the second. A repetition whose second figure
// measured no time has no ratio: not a number, never a ratio of 0 that would meet any goal.
inline std::vector<double> Ratios(const std::vector<double>& over, const std::vector<double>& to) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < over.size() && i < to.size(); ++i) {
    ratios.push_back(to[i] > 0 ? over[i] / to[i] : std::numeric_limits<double>::quiet_NaN());
  }
  return ratios;
}

// Per repetition, what a large case costs beyond the base against what a small case costs beyond
// it: 4 when the work grows in proportion and the large case is four times the small one. A
// repetition where the small case cost no more than the base proves nothing about growth and is
// left out; with half or more left out, the figure is unknown (one not-a-number).
inline std::vector<double> GrowthRatios(const std::vector<double>& base,
                                        const std::vector<double>& small,
                                        const std::vector<double>& large) {
  std::vector<double> growth;
  const std::size_t count = std::min({base.size(), small.size(), large.size()});
  for (std::size_t i = 0; i < count; ++i) {
    const double atSmall = small[i] - base[i];
    if (atSmall > 0) {
      growth.push_back((large[i] - base[i]) / atSmall);
    }
  }
  if (growth.empty() || growth.size() * 2 <= count) {
    return {std::numeric_limits<double>::quiet_NaN()};
  }
  return growth;
}

// Per repetition, the growth of a work (GrowthRatios) against the growth of its least work
// paired with it: 1 when the work grows as its least work does. Where the least work's own cost
// grows faster than its size (a large file no longer fits the processor's caches), the work's
// does too, and that drops out; what the work adds on top does not. A repetition where either
// small case cost no more than its base is left out; with half or more left out, unknown.
inline std::vector<double> RelativeGrowth(const std::vector<std::vector<double>>& work,
                                          const std::vector<std::vector<double>>& least) {
  std::vector<double> relative;
  std::size_t count = std::numeric_limits<std::size_t>::max();
  for (const auto& list : {work, least}) {
    for (std::size_t k = 0; k < 3; ++k) {
      count = std::min(count, k < list.size() ? list[k].size() : 0);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    const double workSmall = work[1][i] - work[0][i];
    const double leastSmall = least[1][i] - least[0][i];
    const double leastLarge = least[2][i] - least[0][i];
    if (workSmall > 0 && leastSmall > 0 && leastLarge > 0) {
      relative.push_back((work[2][i] - work[0][i]) / workSmall / (leastLarge / leastSmall));
    }
  }
  if (relative.empty() || relative.size() * 2 <= count) {
    return {std::numeric_limits<double>::quiet_NaN()};
  }
  return relative;
}

// Per repetition, what the whole cost beyond its parts, in units of the reference: the own work
// of an entry point that also does the parts, paired in the same repetition, so that one more
// pass over the data shows as one more unit. A repetition whose reference measured no time has
// no figure.
inline std::vector<double> BeyondParts(const std::vector<double>& whole,
                                       const std::vector<std::vector<double>>& parts,
                                       const std::vector<double>& reference) {
  std::vector<double> beyond;
  for (std::size_t i = 0; i < whole.size() && i < reference.size(); ++i) {
    double rest = whole[i];
    for (const auto& part : parts) {
      rest -= i < part.size() ? part[i] : std::numeric_limits<double>::quiet_NaN();
    }
    beyond.push_back(reference[i] > 0 ? rest / reference[i]
                                      : std::numeric_limits<double>::quiet_NaN());
  }
  return beyond;
}

// Per repetition, the sum of the lists: the least work made of several paired parts.
inline std::vector<double> Sums(const std::vector<std::vector<double>>& lists) {
  std::vector<double> sums;
  for (std::size_t i = 0; !lists.empty() && i < lists[0].size(); ++i) {
    double sum = 0;
    for (const auto& list : lists) {
      sum += i < list.size() ? list[i] : std::numeric_limits<double>::quiet_NaN();
    }
    sums.push_back(sum);
  }
  return sums;
}

// "1.04x (1.01-1.07)": the median ratio and its quartiles, to the given decimals.
inline std::string RatioText(const Spread& s, int decimals = 3) {
  if (std::isnan(s.Median)) {
    return "n/a";
  }
  return fmt::format("{:.{}f}x ({:.{}f}-{:.{}f})", s.Median, decimals, s.Low, decimals, s.High,
                     decimals);
}

// "(0.97-1.04)": a control's quartiles, the band that two equal things measure apart.
inline std::string BandText(const Spread& s, int decimals) {
  if (std::isnan(s.Median)) {
    return "n/a";
  }
  return fmt::format("({:.{}f}-{:.{}f})", s.Low, decimals, s.High, decimals);
}

// A figure as a goal of that many decimals judges it: rounded as printed, so that the verdict
// and the printed figure never disagree.
inline double Rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// Whether a median meets an upper bound at the bound's decimals; an unknown one never does.
inline bool MeetsUpperBound(double median, double limit, int decimals) {
  return !std::isnan(median) && Rounded(median, decimals) <= limit;
}

// The closing table: one line per figure, with the band of its control, its goal and whether it
// was met. Colours only on a terminal, so that a log or a pipe gets plain text.
class Summary {
public:
  void Add(std::string figure, std::string value, std::string goal, bool met,
           std::string band = "") {
    lines_.push_back({std::move(figure), std::move(value), std::move(band), std::move(goal),
                      met ? "met" : "MISSED"});
  }
  // A median ratio judged against an upper bound, printed and judged at the bound's decimals,
  // beside the band of its control when there is one.
  void AddRatio(std::string figure, const Spread& ratio, double limit, int decimals,
                const std::optional<Spread>& band = std::nullopt) {
    Add(std::move(figure), RatioText(ratio, decimals), fmt::format("<= {:.{}f}x", limit, decimals),
        MeetsUpperBound(ratio.Median, limit, decimals), band ? BandText(*band, decimals) : "");
  }
  // The figures whose goals were missed, in the table's order.
  std::vector<std::string> Missed() const {
    std::vector<std::string> missed;
    for (const Line& l : lines_) {
      if (l.Verdict == "MISSED") {
        missed.push_back(l.Figure);
      }
    }
    return missed;
  }
  void Print(const std::string& title) const {
    const bool colour = isatty(STDOUT_FILENO) == 1;
    std::size_t width = 6;
    for (const Line& l : lines_) {
      width = std::max(width, l.Figure.size());
    }
    fmt::print("\n{}\n{:<{}}  {:>26}  {:>13}  {:<14}  {}\n", title, "figure", width, "measured",
               "control band", "goal", "result");
    for (const Line& l : lines_) {
      const char* start = !colour                 ? ""
                          : l.Verdict == "met"    ? "\033[32m"
                          : l.Verdict == "MISSED" ? "\033[31m"
                                                  : "";
      fmt::print("{:<{}}  {:>26}  {:>13}  {:<14}  {}{}{}\n", l.Figure, width, l.Value, l.Band,
                 l.Goal, start, l.Verdict, *start != 0 ? "\033[0m" : "");
    }
  }
  // The table, then each missed goal named on the error stream; the program's exit status: 1
  // when any goal was missed, as a wrong result fails it.
  int Finish(const std::string& title) const {
    Print(title);
    std::fflush(stdout);
    const auto missed = Missed();
    for (const std::string& figure : missed) {
      fmt::print(stderr, "goal missed: {}\n", figure);
    }
    return missed.empty() ? 0 : 1;
  }

private:
  struct Line {
    std::string Figure;
    std::string Value;
    std::string Band;
    std::string Goal;
    std::string Verdict;
  };
  std::vector<Line> lines_;
};

} // namespace bench
