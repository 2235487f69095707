/*
 * Finds a bundle image by scanning the images folder for a regular file of that name; the result
 * carries just the name, and no image data is read.
 */
#include "platform/ui/UIImage.h"

#include "platform/Device.h"
#include "platform/base/NSBundle.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::shared_ptr<const UIImage> UIImage::ImageNamed(const std::string& name) {
  Device* device = Device::Current();
  // A name is a file name, never a path out of the bundle.
  if (device == nullptr || name.empty() || name.find('/') != std::string::npos ||
      name.find('\\') != std::string::npos || name == "." || name == "..") {
    return nullptr;
  }
  const auto folder = NSBundle::MainBundle()->ResourcePath() / ImagesFolder;
  // With an error code the directory calls report a missing folder instead of throwing, and the
  // search ends with null.
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    // stem() drops the last extension alone, so "a.b.png" is found as "a.b" and not as "a".
    if (it->path().stem() == name && it->is_regular_file(error)) {
      return std::make_shared<const UIImage>(name);
    }
  }
  return nullptr;
}

} // namespace platform
