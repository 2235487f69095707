#pragma once

#include <filesystem>

namespace platform {

class NSFileManager {
public:
  // The folder where the app keeps its own files; it survives restarts of the app.
  static std::filesystem::path ApplicationSupportDirectory();
  // Creates the folder and any missing parents, each readable by the owner only (0700); folders
  // that exist are left as they are. False when one could not be made.
  static bool CreatePrivateDirectories(const std::filesystem::path& folder);
};

} // namespace platform
