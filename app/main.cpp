// The zelvor runner: starts the app on the simulated phone and plays a scenario.
#include "app/InterfaceDescription.h"
#include "app/ScenarioRunner.h"
#include "foundation/Application.h"
#include "platform/Phone.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* Usage =
    "usage: zelvor [--data DIR | --fresh] [--resources DIR] [--first map|call-area] [SCENARIO]\n"
    "  Plays SCENARIO (standard input when none is given) on the simulated phone.\n"
    "  --data DIR       the phone's data folder (default $XDG_DATA_HOME/zelvor)\n"
    "  --fresh          a new, empty data folder that is removed at the end\n"
    "  --resources DIR  the app bundle's resources\n"
    "  --first SCREEN   the screen the app starts with: map (default) or call-area\n";

std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "zelvor";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "zelvor";
  }
  return std::filesystem::current_path() / ".zelvor";
}

} // namespace

int main(int argc, char** argv) {
  platform::PhoneOptions options;
  options.resourcesFolder = ZELVOR_RESOURCES_DIR;
  std::string scenario;
  bool fresh = false;
  std::string first = "map";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--data" || arg == "--resources") && i + 1 < argc) {
      (arg == "--data" ? options.dataFolder : options.resourcesFolder) = argv[++i];
    } else if (arg == "--first" && i + 1 < argc) {
      first = argv[++i];
    } else if (arg == "--fresh") {
      fresh = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    } else if (!arg.starts_with("--") && scenario.empty()) {
      scenario = arg;
    } else {
      std::cerr << Usage;
      return 2;
    }
  }
  if (!fresh && options.dataFolder.empty()) {
    options.dataFolder = DefaultDataFolder();
  }
  try {
    platform::Phone phone(options);
    zelvor::InterfaceDescription::Register();
    if (!zelvor::InterfaceDescription::SetFirstScreen(first)) {
      std::cerr << Usage;
      return 2;
    }
    phone.SetAppEntry(&zelvor::Application::Main);
    zelvor::ScenarioRunner runner(phone, std::cout);
    if (scenario.empty()) {
      const bool interactive = ::isatty(STDIN_FILENO) != 0;
      return runner.Play(std::cin, "stdin", interactive) ? 0 : 1;
    }
    std::ifstream file(scenario);
    if (!file) {
      std::cerr << "zelvor: cannot read " << scenario << '\n';
      return 2;
    }
    return runner.Play(file, scenario) ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "zelvor: " << error.what() << '\n';
    return 1;
  }
}
