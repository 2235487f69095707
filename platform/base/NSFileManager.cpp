/*
 * Gives the app's data folder and creates owner-only folders.
 */
#include "platform/base/NSFileManager.h"

#include "platform/Device.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform {

std::filesystem::path NSFileManager::ApplicationSupportDirectory() {
  return Device::RequireCurrent().DataFolder();
}

bool NSFileManager::CreatePrivateDirectories(const std::filesystem::path& folder) {
  if (folder.empty()) {
    return true;
  }
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) {
    return true;
  }
  // mkdir makes one level only, so parents come first; the root is its own parent, which ends the
  // recursion.
  if (folder.has_parent_path() && folder.parent_path() != folder &&
      !CreatePrivateDirectories(folder.parent_path())) {
    return false;
  }
  // EEXIST covers another thread creating the folder since the check above.
  return ::mkdir(folder.c_str(), S_IRWXU) == 0 || errno == EEXIST;
}

} // namespace platform
