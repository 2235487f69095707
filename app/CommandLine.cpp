/*
 * Turns the runner's arguments into a CommandLine in two stages: a loop that reads options and the
 * scenario's name, then checks of the result against the file system. Whatever is refused leaves
 * as a CommandLineError, so the caller gets either a checked line or none. Nothing is created on
 * the disk here: folders are only looked at, and the scenario is opened and closed again.
 */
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
    // Takes the next argument as the option's value and moves i past it, so that the loop does not
    // read it again. In `--data --fresh` the next argument begins with two dashes, so --data is
    // refused as having no value.
    const auto value = [&]() -> std::string {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty() ||
          arguments[i + 1].starts_with("--")) {
        throw CommandLineError(argument + " needs a value");
      }
      return arguments[++i];
    };
    if (argument == "--help" || argument == "-h") {
      line.Help = true;
    } else if (argument == "--data") {
      line.DataFolder = value();
      dataGiven = true;
    } else if (argument == "--resources") {
      line.ResourcesFolder = value();
    } else if (argument == "--screenshots") {
      line.ScreenshotFolder = value();
    } else if (argument == "--first") {
      line.FirstScreen = value();
      if (line.FirstScreen != "map" && line.FirstScreen != "call-area") {
        throw CommandLineError("--first takes map or call-area, not '" + line.FirstScreen + "'");
      }
    } else if (argument == "--fresh") {
      line.Fresh = true;
    } else if (argument.starts_with("-")) {
      throw CommandLineError("unknown option '" + argument + "'");
    } else if (!line.Scenario.empty()) {
      throw CommandLineError("one scenario at a time: '" + line.Scenario + "' and '" + argument +
                             "' were given");
    } else if (argument.empty()) {
      // An empty Scenario stands for standard input, so an empty name must not pass as one.
      throw CommandLineError("the scenario's name is empty");
    } else {
      line.Scenario = argument;
    }
  }
  // Help skips the checks below, so `--help --fresh --data x` is accepted; an unknown option has
  // already thrown in the loop.
  if (line.Help) {
    return line;
  }
  if (line.Fresh && dataGiven) {
    throw CommandLineError("--fresh and --data exclude each other: a fresh phone has a new, "
                           "empty data folder");
  }
  if (!line.ResourcesFolder.empty()) {
    std::error_code error;
    // With an error_code a failed lookup gives false instead of throwing filesystem_error, so it
    // ends in the same message.
    if (!std::filesystem::is_directory(line.ResourcesFolder, error)) {
      throw CommandLineError("--resources names '" + line.ResourcesFolder +
                             "', which is not a folder");
    }
  }
  if (dataGiven) {
    std::error_code error;
    const std::filesystem::path folder(line.DataFolder);
    // A missing folder is made, but only in a folder that is there: a mistyped path is not
    // made into a chain of new folders. Anything else in its place is not the phone's data.
    if (std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
      // symlink_status does not follow links, so a link to nowhere counts as existing and is
      // refused here, not taken for a missing folder.
      if (!std::filesystem::is_directory(folder, error)) {
        throw CommandLineError("--data names '" + line.DataFolder + "', which is not a folder");
      }
    } else if (const auto parent = folder.parent_path();
               !parent.empty() && !std::filesystem::is_directory(parent, error)) {
      // For `new/data` the folder `new` must exist; a bare `data` has an empty parent and passes.
      throw CommandLineError("--data names '" + line.DataFolder +
                             "', but the folder it would be in, '" + parent.string() +
                             "', does not exist");
    }
  }
  if (!line.ScreenshotFolder.empty()) {
    std::error_code error;
    // Made when the first picture is drawn.
    if (std::filesystem::exists(std::filesystem::symlink_status(line.ScreenshotFolder, error)) &&
        !std::filesystem::is_directory(line.ScreenshotFolder, error)) {
      throw CommandLineError("--screenshots names '" + line.ScreenshotFolder +
                             "', which is not a folder");
    }
  }
  if (!line.Scenario.empty()) {
    std::error_code error;
    // Opening a folder for reading can succeed, so folders are ruled out before fopen is tried.
    if (std::filesystem::is_directory(line.Scenario, error)) {
      throw CommandLineError("'" + line.Scenario + "' is a folder, not a scenario file");
    }
    std::FILE* file = std::fopen(line.Scenario.c_str(), "r");
    if (file == nullptr) {
      throw CommandLineError("cannot read the scenario '" + line.Scenario +
                             "': " + std::strerror(errno));
    }
    std::fclose(file);
  }
  return line;
}

} // namespace zelvor
