/*
 * Stores a UTF-8 text with attribute runs whose ranges count UTF-16 units, and converts between
 * the two measures by walking the text sequence by sequence. Adding attributes checks the range
 * and appends a run without merging or splitting earlier ones. AttributesAt resolves overlaps on
 * reading by applying the covering runs in turn, so the order of runs_ carries meaning. Deleting
 * cuts the text by bytes, recounts length_ for later range checks, then shifts or shortens the
 * runs.
 */
#include "platform/ui/NSAttributedString.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <stdexcept>

namespace platform {
namespace {

// Four-byte sequences are outside the basic plane and take a surrogate pair.
std::size_t UnitsOf(std::size_t sequenceLength) { return sequenceLength == 4 ? 2 : 1; }

// byteOffset must fall on a sequence boundary, or the sequence it cuts is counted whole. A
// one-byte letter followed by a four-byte character gives 1 + 2 = 3 units for 5 bytes.
std::size_t UnitsBefore(std::string_view text, std::size_t byteOffset) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < byteOffset;) {
    const std::size_t length = Utf8SequenceLength(text, at);
    units += UnitsOf(length);
    at += length;
  }
  return units;
}

// The byte offset at which the UTF-16 unit index starts; the text's size at its end.
std::size_t ByteOffsetOf(std::string_view text, std::size_t unitIndex) {
  std::size_t units = 0;
  std::size_t at = 0;
  while (at < text.size() && units < unitIndex) {
    const std::size_t length = Utf8SequenceLength(text, at);
    units += UnitsOf(length);
    at += length;
  }
  return at;
}

} // namespace

std::size_t Utf16::Length(std::string_view text) { return UnitsBefore(text, text.size()); }

NSRange Utf16::RangeOfString(std::string_view text, std::string_view needle) {
  if (needle.empty()) {
    return {NSRange::NotFound, 0};
  }
  // Only a match that starts on a character boundary counts.
  for (std::size_t at = 0; at < text.size(); at += Utf8SequenceLength(text, at)) {
    // compare shortens the slice at the end of the text, so a tail shorter than needle is simply
    // unequal.
    if (text.compare(at, needle.size(), needle) == 0) {
      return {UnitsBefore(text, at), Length(needle)};
    }
  }
  return {NSRange::NotFound, 0};
}

bool operator==(const TextAttributes& a, const TextAttributes& b) {
  // Fonts compare by value: two separate but equal UIFont objects match, as do two null pointers.
  const bool sameFont = a.Font == b.Font || (a.Font && b.Font && *a.Font == *b.Font);
  return a.ForegroundColor == b.ForegroundColor && sameFont && a.Link == b.Link;
}

NSAttributedString::NSAttributedString(std::string text, TextAttributes attributes)
    : text_(std::move(text)), length_(Utf16::Length(text_)) {
  // An empty text gets no run, which keeps empty ranges out of runs_.
  if (length_ > 0) {
    runs_.push_back({{0, length_}, std::move(attributes)});
  }
}

void NSAttributedString::CheckRange(NSRange range) const {
  // Location is checked first so that the subtraction cannot wrap, and no sum is formed that could
  // overflow. With length 5, {5, 0} passes and {3, 3} fails because 3 > 2.
  if (range.Location == NSRange::NotFound || range.Location > length_ ||
      range.Length > length_ - range.Location) {
    throw std::out_of_range("attributed text range out of bounds");
  }
}

void NSAttributedString::AddForegroundColor(const UIColor& color, NSRange range) {
  AddAttributes({color, nullptr, std::nullopt}, range);
}

void NSAttributedString::AddFont(std::shared_ptr<const UIFont> font, NSRange range) {
  AddAttributes({std::nullopt, std::move(font), std::nullopt}, range);
}

void NSAttributedString::AddLink(std::string url, NSRange range) {
  AddAttributes({std::nullopt, nullptr, std::move(url)}, range);
}

void NSAttributedString::AddAttributes(const TextAttributes& attributes, NSRange range) {
  CheckRange(range);
  if (range.Length > 0) {
    runs_.push_back({range, attributes});
  }
}

void NSAttributedString::DeleteCharactersInRange(NSRange range) {
  CheckRange(range);
  if (range.Length == 0) {
    return;
  }
  const std::size_t from = ByteOffsetOf(text_, range.Location);
  const std::size_t to = ByteOffsetOf(text_, range.End());
  text_.erase(from, to - from);
  length_ = Utf16::Length(text_);
  std::vector<Run> kept;
  for (auto run : runs_) {
    // The run's units before and after the removed range.
    const std::size_t before = run.Range.Location < range.Location
                                   ? std::min(run.Range.End(), range.Location) - run.Range.Location
                                   : 0;
    const std::size_t after = run.Range.End() > range.End()
                                  ? run.Range.End() - std::max(run.Range.Location, range.End())
                                  : 0;
    // A run that starts past the cut moves back by the cut's length; one that starts inside it
    // begins where the cut was. Deleting {2, 3} turns {6, 3} into location 2 + (6 - 5) = 3 with
    // length 3, and {1, 5} into location 1 with length 1 + 1 = 2.
    run.Range.Location = std::min(run.Range.Location, range.Location) +
                         (run.Range.Location > range.End() ? run.Range.Location - range.End() : 0);
    run.Range.Length = before + after;
    if (run.Range.Length > 0) {
      kept.push_back(std::move(run));
    }
  }
  runs_ = std::move(kept);
}

TextAttributes NSAttributedString::AttributesAt(std::size_t index) const {
  if (index >= length_) {
    throw std::out_of_range("attributed text index out of bounds");
  }
  TextAttributes result;
  for (const auto& run : runs_) {
    if (index >= run.Range.Location && index < run.Range.End()) {
      // Only attributes that are set overwrite, so a later run with just a font keeps an earlier
      // colour.
      if (run.Attributes.ForegroundColor) {
        result.ForegroundColor = run.Attributes.ForegroundColor;
      }
      if (run.Attributes.Font) {
        result.Font = run.Attributes.Font;
      }
      if (run.Attributes.Link) {
        result.Link = run.Attributes.Link;
      }
    }
  }
  return result;
}

std::vector<std::pair<NSRange, UIColor>> NSAttributedString::ColorRuns() const {
  std::vector<std::pair<NSRange, UIColor>> colors;
  for (const auto& run : runs_) {
    // Overlapping ranges stay separate, and a colour given to the constructor is listed too.
    if (run.Attributes.ForegroundColor) {
      colors.emplace_back(run.Range, *run.Attributes.ForegroundColor);
    }
  }
  return colors;
}

} // namespace platform
