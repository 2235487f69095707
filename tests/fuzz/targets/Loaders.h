#pragma once

// The phone's and the app's file loaders read what a fuzz input left in their file.

#include "platform/base/Console.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace zelvor::test {

// A private folder for the run, holding the one file a loader reads; console lines go nowhere.
// Memory-backed where the system has it: every input rewrites and syncs a file, which on a disk
// would cost more than the loading itself.
inline std::filesystem::path FileWith(std::string_view content, const char* name) {
  struct Folder {
    std::filesystem::path path =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("zelvor-fuzz-" + std::to_string(::getpid()));
    Folder() {
      platform::Console::SetSink([](std::string_view) {});
      std::filesystem::create_directories(path);
    }
    ~Folder() {
      std::error_code error;
      std::filesystem::remove_all(path, error);
    }
  };
  static const Folder folder;
  const std::filesystem::path file = folder.path / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
  return file;
}

} // namespace zelvor::test
