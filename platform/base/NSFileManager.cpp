#include "platform/base/NSFileManager.h"

#include "platform/Phone.h"

namespace platform {

std::filesystem::path NSFileManager::ApplicationSupportDirectory() {
  return Phone::RequireCurrent().DataFolder();
}

} // namespace platform
