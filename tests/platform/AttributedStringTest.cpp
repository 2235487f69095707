/*
 * Checks how text is measured in UTF-16 units and how attributes are laid over ranges of those
 * units. Ranges found by searching and ranges given to the attributed string use the same count,
 * so one can be passed to the other.
 */
#include "platform/ui/NSAttributedString.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelvor::test {
namespace {

using platform::NSAttributedString;
using platform::NSRange;
using platform::UIColor;
using platform::Utf16;

TEST(Utf16Test, CountsUnitsAsThePhoneDoes) {
  struct Case {
    const char* text;
    std::size_t units;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"59°54′N", 7}, // two- and three-byte characters are one unit each
      {"a\xF0\x9F\x98\x80"
       "b",
       4},             // a character outside the basic plane takes two
      {"\xFF\xFE", 2}, // bytes that are not UTF-8 count one each
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16::Length(c.text), c.units) << c.text;
  }
}

TEST(Utf16Test, RangeOfStringCountsUnitsBeforeTheMatch) {
  // Four units precede the match: "1", "2", "°" and the space. In bytes it would start at 5, since
  // "°" takes two.
  EXPECT_EQ(Utf16::RangeOfString("12° 35′ N", "35′"), (NSRange{4, 3}));
  // The emoji takes units 0 and 1 and the space 2, so the first "5" is at 3; the later one is not
  // reported.
  EXPECT_EQ(Utf16::RangeOfString("\xF0\x9F\x98\x80 5 5", "5"), (NSRange{3, 1}));
  EXPECT_EQ(Utf16::RangeOfString("abc", "x").Location, NSRange::NotFound);
  // An empty search text counts as not found, not as a match at 0.
  EXPECT_EQ(Utf16::RangeOfString("abc", "").Location, NSRange::NotFound);
}

TEST(NSAttributedStringTest, LaterAttributesWinWhereTheyOverlap) {
  const UIColor red(1, 0, 0, 1), blue(0, 0, 1, 1);
  NSAttributedString text("ab°cd");
  text.AddForegroundColor(red, {0, 4});
  // Red covers 0 to 3 and blue 2 to 4, so 2 and 3 are in both and the later blue wins there.
  text.AddForegroundColor(blue, {2, 3});
  text.AddLink("https://example.com", {4, 1});
  EXPECT_EQ(text.Length(), 5u);
  EXPECT_EQ(text.AttributesAt(1).ForegroundColor, red);
  EXPECT_EQ(text.AttributesAt(2).ForegroundColor, blue);
  EXPECT_EQ(text.AttributesAt(4).Link, "https://example.com");
  EXPECT_FALSE(text.AttributesAt(3).Link.has_value());
  // The overlap is not split into a third run; the blue one keeps the range it was added with.
  ASSERT_EQ(text.ColorRuns().size(), 2u);
  EXPECT_EQ(text.ColorRuns()[1].first, (NSRange{2, 3}));
}

TEST(NSAttributedStringTest, RangesOutsideTheTextAreRefused) {
  NSAttributedString text("abc");
  EXPECT_THROW(text.AddForegroundColor(UIColor(), {2, 2}), std::out_of_range);
  EXPECT_THROW(text.AddForegroundColor(UIColor(), {NSRange::NotFound, 0}), std::out_of_range);
  EXPECT_THROW(text.AttributesAt(3), std::out_of_range);
  // An empty range at the very end is allowed, though no character has index 3.
  EXPECT_NO_THROW(text.AddForegroundColor(UIColor(), {3, 0}));
}

} // namespace
} // namespace zelvor::test
