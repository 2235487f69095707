#pragma once

#include <optional>
#include <string>

namespace platform {

// An absolute URL: a scheme, a colon and the rest, in the characters a URL may hold.
class NSURL {
public:
  // None when no URL can be made of the text.
  static std::optional<NSURL> URLWithString(const std::string& text);

  const std::string& AbsoluteString() const { return text_; }
  std::string Scheme() const { return text_.substr(0, text_.find(':')); }

private:
  explicit NSURL(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

} // namespace platform
