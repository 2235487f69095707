#pragma once

#include <memory>
#include <string>

namespace platform {

// An image of the app bundle, known by its name.
class UIImage {
public:
  // Image files live in the bundle's "images" folder, named after the image with any extension.
  static constexpr const char* ImagesFolder = "images";

  explicit UIImage(std::string name) : name_(std::move(name)) {}

  // None when the bundle has no image of that name.
  static std::shared_ptr<const UIImage> ImageNamed(const std::string& name);

  const std::string& Name() const { return name_; }

private:
  std::string name_;
};

} // namespace platform
