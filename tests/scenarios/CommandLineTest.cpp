// The runner's command line read on its own: each option lands in its field.
#include "app/CommandLine.h"
#include "tests/support/PhoneFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zelvor::test {
namespace {

TEST(CommandLineTest, EachOptionLandsInItsOwnField) {
  const TempFolder temp("command-line");
  const std::string scenario = (temp / "play.txt").string();
  std::ofstream(scenario) << "launch\n";
  const std::string resources = ResourcesFolder().string();
  const std::string data = (temp / "data").string();

  const CommandLine all = CommandLine::Parse({"--data", data, "--resources", resources, "--first",
                                              "call-area", "--screenshots", "shots", scenario});
  EXPECT_FALSE(all.Help);
  EXPECT_FALSE(all.Fresh);
  EXPECT_EQ(all.DataFolder, data) << "a missing data folder is made later";
  EXPECT_EQ(all.ResourcesFolder, resources);
  EXPECT_EQ(all.FirstScreen, "call-area");
  EXPECT_EQ(all.ScreenshotFolder, "shots");
  EXPECT_EQ(all.Scenario, scenario);

  const CommandLine fresh = CommandLine::Parse({"--fresh"});
  EXPECT_TRUE(fresh.Fresh);
  EXPECT_EQ(fresh.FirstScreen, "map");
  EXPECT_EQ(fresh.DataFolder, "");
  EXPECT_EQ(fresh.Scenario, "") << "standard input";

  // Help wins over what else is wrong with the line.
  EXPECT_TRUE(CommandLine::Parse({"--fresh", "--data", data, "-h"}).Help);
  EXPECT_THROW(CommandLine::Parse({"--first", "--fresh"}), CommandLineError);
  EXPECT_THROW(CommandLine::Parse({"--data", ""}), CommandLineError);
  EXPECT_THROW(CommandLine::Parse({""}), CommandLineError);
  // Only the data folder itself is made: a missing folder to make it in is a mistyped path.
  EXPECT_THROW(CommandLine::Parse({"--data", (temp / "new" / "data").string()}), CommandLineError);
  EXPECT_FALSE(std::filesystem::exists(temp / "new"));
}

} // namespace
} // namespace zelvor::test
