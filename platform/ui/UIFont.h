#pragma once

#include <memory>
#include <string>

namespace platform {

// A font of a named face at a size in points. Only faces the device has can be made.
class UIFont {
public:
  UIFont(std::string name, double pointSize) : name_(std::move(name)), pointSize_(pointSize) {}

  // None when the device lacks the face.
  static std::shared_ptr<const UIFont> FontWithName(const std::string& name, double pointSize);
  static std::shared_ptr<const UIFont> SystemFontOfSize(double pointSize);
  static constexpr const char* SystemFontName = "System";

  const std::string& FontName() const { return name_; }
  double PointSize() const { return pointSize_; }

  friend bool operator==(const UIFont&, const UIFont&) = default;

private:
  std::string name_;
  double pointSize_;
};

} // namespace platform
