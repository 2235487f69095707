// What a label costs to lay out as its text grows far past what it shows: an area name of 10 kB,
// 100 kB and 1 MB in the map screen's three-line label, paired in every repetition
// (bench/PairedRuns.h), with the 10 kB text again as the control. Once the label is full, the
// cost should stop growing with the text.
#include "bench/PairedRuns.h"
#include "platform/ui/UILabel.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace bench {

constexpr std::size_t Small = 10'000;
constexpr std::size_t Large = 1'000'000;
// A text 100 times longer may cost at most this much more.
constexpr double LongerTextGoal = 1.5;
constexpr int GoalDecimals = 1;

// Words of a street and place, repeated to the length.
std::string AreaName(std::size_t bytes) {
  const std::string words = "Kong Christian den Fjerdes gate ved Nasjonalteatret 1234 Frogner ";
  std::string text;
  while (text.size() < bytes) {
    text += words;
  }
  text.resize(bytes);
  return text;
}

std::shared_ptr<platform::UILabel> Label(std::size_t bytes) {
  auto label = std::make_shared<platform::UILabel>(platform::CGRect::Make(0, 0, 280, 60));
  label->SetFont(platform::UIFont::SystemFontOfSize(15.0));
  label->SetNumberOfLines(3);
  label->SetText(AreaName(bytes));
  return label;
}

} // namespace bench

int main() {
  using namespace bench;
  const std::vector<std::size_t> sizes{Small, 100'000, Large, Small};
  std::vector<std::shared_ptr<platform::UILabel>> labels;
  std::vector<TimedRun> runs;
  for (const std::size_t size : sizes) {
    labels.push_back(Label(size));
    runs.push_back([label = labels.back()] {
      return Timed([&] {
        auto layout = label->LaidOutText();
        benchmark::DoNotOptimize(layout);
      });
    });
  }
  const auto times = RunPaired(runs);
  fmt::print("processor time of a label's layout, median (quartiles) of {} paired repetitions:\n",
             Repetitions);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const Spread s = SpreadOf(times[i]);
    fmt::print("  {:>9} bytes{}  {:.3f} ms ({:.3f}-{:.3f})\n", sizes[i], i == 3 ? " again" : "",
               s.Median * 1e3, s.Low * 1e3, s.High * 1e3);
  }
  // The control: the small text again against itself, how far apart two equal layouts measure.
  Summary summary;
  summary.AddRatio(fmt::format("a label's layout, {} against {} bytes of text", Large, Small),
                   SpreadOf(Ratios(times[2], times[0])), LongerTextGoal, GoalDecimals,
                   SpreadOf(Ratios(times[3], times[0])));
  return summary.Finish("long texts in a label");
}
