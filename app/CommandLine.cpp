#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace zelvor {

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool dataGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty() ||
          arguments[i + 1].starts_with("--")) {
        throw CommandLineError(argument + " needs a value");
      }
      return arguments[++i];
    };
    if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument == "--data") {
      line.dataFolder = value();
      dataGiven = true;
    } else if (argument == "--resources") {
      line.resourcesFolder = value();
    } else if (argument == "--screenshots") {
      line.screenshotFolder = value();
    } else if (argument == "--first") {
      line.firstScreen = value();
      if (line.firstScreen != "map" && line.firstScreen != "call-area") {
        throw CommandLineError("--first takes map or call-area, not '" + line.firstScreen + "'");
      }
    } else if (argument == "--fresh") {
      line.fresh = true;
    } else if (argument.starts_with("-")) {
      throw CommandLineError("unknown option '" + argument + "'");
    } else if (!line.scenario.empty()) {
      throw CommandLineError("one scenario at a time: '" + line.scenario + "' and '" + argument +
                             "' were given");
    } else if (argument.empty()) {
      throw CommandLineError("the scenario's name is empty");
    } else {
      line.scenario = argument;
    }
  }
  if (line.help) {
    return line;
  }
  if (line.fresh && dataGiven) {
    throw CommandLineError("--fresh and --data exclude each other: a fresh phone has a new, "
                           "empty data folder");
  }
  if (!line.resourcesFolder.empty()) {
    std::error_code error;
    if (!std::filesystem::is_directory(line.resourcesFolder, error)) {
      throw CommandLineError("--resources names '" + line.resourcesFolder +
                             "', which is not a folder");
    }
  }
  if (dataGiven) {
    std::error_code error;
    // A missing folder is made; anything else in its place is not the phone's data.
    if (std::filesystem::exists(std::filesystem::symlink_status(line.dataFolder, error)) &&
        !std::filesystem::is_directory(line.dataFolder, error)) {
      throw CommandLineError("--data names '" + line.dataFolder + "', which is not a folder");
    }
  }
  if (!line.scenario.empty()) {
    std::error_code error;
    if (std::filesystem::is_directory(line.scenario, error)) {
      throw CommandLineError("'" + line.scenario + "' is a folder, not a scenario file");
    }
    std::FILE* file = std::fopen(line.scenario.c_str(), "r");
    if (file == nullptr) {
      throw CommandLineError("cannot read the scenario '" + line.scenario +
                             "': " + std::strerror(errno));
    }
    std::fclose(file);
  }
  return line;
}

} // namespace zelvor
