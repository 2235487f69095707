#pragma once

#include <filesystem>

namespace platform {

class NSFileManager {
public:
  // The folder where the app keeps its own files; it survives restarts of the app.
  static std::filesystem::path ApplicationSupportDirectory();
};

} // namespace platform
