#pragma once

// The phone's and the app's file loaders read what a fuzz input left in their file.

#include "platform/base/Console.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zelvor::test {

// A private folder for the run, holding the one file a loader reads; console lines go nowhere.
// Every input rewrites and syncs a file, which on a disk would cost more than the loading itself.
inline std::filesystem::path FileWith(std::string_view content, const char* name) {
  struct Folder {
    TempFolder Temp{"fuzz", TempFolder::Place::MemoryWherePossible};
    Folder() {
      platform::Console::SetSink([](std::string_view) {});
    }
  };
  static const Folder folder;
  // What an earlier input left beside the file (damaged copies kept aside, a half-made write)
  // goes: it would pile up and make every later input slower.
  const std::string leftovers = std::string(name) + ".";
  for (const auto& entry : std::filesystem::directory_iterator(folder.Temp.Path())) {
    if (entry.path().filename().string().starts_with(leftovers)) {
      std::filesystem::remove_all(entry.path());
    }
  }
  const std::filesystem::path file = folder.Temp / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
  return file;
}

} // namespace zelvor::test
