#pragma once

#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A range of a text in UTF-16 units, as text ranges count on the phone.
struct NSRange {
  static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);
  std::size_t Location = 0;
  std::size_t Length = 0;
  std::size_t End() const { return Location + Length; }
  friend bool operator==(const NSRange&, const NSRange&) = default;
};

// UTF-16 measures of UTF-8 text. A byte that is not valid UTF-8 counts as one unit.
struct Utf16 {
  static std::size_t Length(std::string_view text);
  // The first occurrence of needle in text; Location is NotFound when absent or needle empty.
  static NSRange RangeOfString(std::string_view text, std::string_view needle);
};

// What a range of an attributed text carries; unset attributes are absent.
struct TextAttributes {
  std::optional<UIColor> ForegroundColor;
  std::shared_ptr<const UIFont> Font;
  std::optional<std::string> Link;
  friend bool operator==(const TextAttributes& a, const TextAttributes& b);
};

// A text with attributes over ranges; ranges count UTF-16 units. Later attributes override
// earlier ones where they overlap.
class NSAttributedString {
public:
  NSAttributedString() = default;
  explicit NSAttributedString(std::string text, TextAttributes attributes = {});

  const std::string& String() const { return text_; }
  std::size_t Length() const { return length_; }

  // Throws std::out_of_range when the range leaves the text.
  void AddForegroundColor(const UIColor& color, NSRange range);
  void AddFont(std::shared_ptr<const UIFont> font, NSRange range);
  void AddLink(std::string url, NSRange range);
  void AddAttributes(const TextAttributes& attributes, NSRange range);
  // Removes the characters of the range; the attributes of the rest stay with their characters.
  // Throws std::out_of_range when the range leaves the text.
  void DeleteCharactersInRange(NSRange range);

  // The attributes in effect at one UTF-16 index. Throws std::out_of_range past the end.
  TextAttributes AttributesAt(std::size_t index) const;
  // The ranges over which a foreground colour was added, in order.
  std::vector<std::pair<NSRange, UIColor>> ColorRuns() const;

private:
  struct Run {
    NSRange Range;
    TextAttributes Attributes;
  };
  void CheckRange(NSRange range) const;

  std::string text_;
  std::size_t length_ = 0;
  std::vector<Run> runs_;
};

} // namespace platform
