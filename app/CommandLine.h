#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace zelvor {

// A command line the runner cannot play: the message names the bad argument.
class CommandLineError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// What the runner's command line asks for.
struct CommandLine {
  static constexpr const char* Usage =
      "usage: zelvor [--data DIR | --fresh] [--resources DIR] [--first map|call-area]\n"
      "              [--screenshots DIR] [SCENARIO]\n"
      "  Plays SCENARIO (standard input when none is given; interactive on a terminal) on the\n"
      "  app on a simulated phone.\n"
      "  --data DIR         the phone's data folder (default $XDG_DATA_HOME/zelvor)\n"
      "  --fresh            a new, empty data folder that is removed at the end, also on\n"
      "                     Ctrl-C, a hang-up or a termination\n"
      "  --resources DIR    the app bundle's resources\n"
      "  --first SCREEN     the screen the app starts with: map (default) or call-area\n"
      "  --screenshots DIR  writes the screen as SVG and PNG files into DIR at every show\n"
      "  --help             prints this and ends\n"
      "  In a scenario, the step help lists every step.\n";

  bool Help = false;
  bool Fresh = false;
  std::string DataFolder;
  std::string ResourcesFolder;
  std::string FirstScreen = "map";
  std::string ScreenshotFolder;
  // Empty: standard input.
  std::string Scenario;

  // Throws CommandLineError. The scenario must be a readable file, not a folder.
  static CommandLine Parse(const std::vector<std::string>& arguments);
};

} // namespace zelvor
