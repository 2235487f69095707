// Every input kept for a fuzz target, seeds and crashes found alike, runs in the normal suite.
#include "tests/fuzz/FuzzTarget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zelvor::test {
namespace {

namespace fs = std::filesystem;

fs::path CorpusOf(const std::string& target) {
  return fs::path(ZELVOR_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / target;
}

class CorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusTest, EveryKeptInputRunsCleanly) {
  const fs::path folder = CorpusOf(GetParam());
  // Stops here with a clear message, as iterating over a missing folder would throw.
  ASSERT_TRUE(fs::is_directory(folder)) << "no seed corpus for " << GetParam();
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Binary mode hands the target the exact bytes, with no line ends translated.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    SCOPED_TRACE(entry.path().filename().string());
    zelvor::test::Targets().at(GetParam())(content.str());
    ++count;
  }
  // An empty folder would otherwise pass without running anything.
  EXPECT_GT(count, 0) << "an empty corpus for " << GetParam();
}

// Targets register themselves during static initialisation. GoogleTest asks for this list only
// when it is initialised in main, so targets from other source files are already in the map,
// whatever their order.
std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const auto& [name, target] : zelvor::test::Targets()) {
    names.push_back(name);
  }
  return names;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusTest, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace zelvor::test
