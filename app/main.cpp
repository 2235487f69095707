// The zelvor runner: starts the app on the simulated phone and plays a scenario.
#include "app/CommandLine.h"
#include "app/FreshDataFolder.h"
#include "app/InterfaceDescription.h"
#include "app/ScenarioRunner.h"
#include "foundation/Application.h"
#include "platform/sim/Phone.h"
#include "platform/ui/TextMeasure.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr int BadArguments = 2;

std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "zelvor";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "zelvor";
  }
  return std::filesystem::current_path() / ".zelvor";
}

// The default folder's parents are the system's data folders, made when missing.
std::filesystem::path DefaultDataFolderMade() {
  const auto folder = DefaultDataFolder();
  std::error_code error;
  std::filesystem::create_directories(folder.parent_path(), error);
  return folder;
}

} // namespace

int main(int argc, char** argv) {
  zelvor::CommandLine line;
  try {
    line = zelvor::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const zelvor::CommandLineError& error) {
    std::cerr << "zelvor: " << error.what() << "\n(zelvor --help shows the usage)\n";
    return BadArguments;
  }
  if (line.Help) {
    std::cout << zelvor::CommandLine::Usage;
    return 0;
  }
  platform::PhoneOptions options;
  options.ResourcesFolder =
      line.ResourcesFolder.empty() ? ZELVOR_RESOURCES_DIR : line.ResourcesFolder;
  // Outlives the phone, whose files are in it; made before the phone starts any thread.
  std::optional<zelvor::FreshDataFolder> fresh;
  try {
    if (line.Fresh) {
      options.DataFolder = fresh.emplace().Path();
    } else {
      options.DataFolder = line.DataFolder.empty() ? DefaultDataFolderMade()
                                                   : std::filesystem::path(line.DataFolder);
    }
    // Every screen is measured and drawn in one face: without it nothing can be laid out. After
    // the fresh folder, as the text engine may start threads of its own.
    platform::TextMeasure::RequireFont();
    platform::Phone phone(options);
    zelvor::InterfaceDescription::Register();
    zelvor::InterfaceDescription::SetFirstScreen(line.FirstScreen);
    phone.SetAppEntry(&zelvor::Application::Main);
    zelvor::ScenarioRunner runner(phone, std::cout, std::cerr);
    runner.SetScreenshotFolder(line.ScreenshotFolder);
    if (line.Scenario.empty()) {
      const bool interactive = ::isatty(STDIN_FILENO) != 0;
      return runner.Play(std::cin, "stdin", interactive) ? 0 : 1;
    }
    std::ifstream file(line.Scenario);
    if (!file) {
      std::cerr << "zelvor: cannot read the scenario '" << line.Scenario << "'\n";
      return BadArguments;
    }
    return runner.Play(file, line.Scenario) ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "zelvor: " << error.what() << '\n';
    return 1;
  }
}
