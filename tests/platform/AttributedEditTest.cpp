/*
 * Checks deletion from attributed text: characters that remain keep their colour at their new
 * index, and ranges are counted in UTF-16 units and must lie within the text.
 */
#include "platform/ui/NSAttributedString.h"

#include <gtest/gtest.h>

namespace zelvor::test {
namespace {

using namespace platform;

const UIColor Red(1, 0, 0, 1);

TEST(AttributedEditTest, DeletingCharactersKeepsTheAttributesWithTheirCharacters) {
  struct Case {
    const char* name;
    NSRange deleted;
    std::string text;
    // Indexes of the remaining text that are red.
    std::vector<std::size_t> red;
  };
  // "abcdefgh" with "cdef" red.
  const Case cases[] = {
      {"before the run", {0, 2}, "cdefgh", {0, 1, 2, 3}},
      {"after the run", {6, 2}, "abcdef", {2, 3, 4, 5}},
      {"the start of the run", {1, 3}, "aefgh", {1, 2}},
      {"the end of the run", {4, 3}, "abcdh", {2, 3}},
      {"inside the run", {3, 2}, "abcfgh", {2, 3}},
      {"the whole run", {2, 4}, "abgh", {}},
      {"around the run", {1, 6}, "ah", {}},
      {"nothing", {5, 0}, "abcdefgh", {2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NSAttributedString text("abcdefgh");
    // Ranges are location and length, so {2, 4} covers indexes 2 to 5. Deleting {1, 3} then takes
    // "bcd": "aefgh" is left, and the red "e" and "f" move from 4 and 5 to 1 and 2.
    text.AddForegroundColor(Red, {2, 4});
    text.DeleteCharactersInRange(c.deleted);
    EXPECT_EQ(text.String(), c.text);
    EXPECT_EQ(text.Length(), c.text.size());
    std::vector<std::size_t> red;
    for (std::size_t i = 0; i < text.Length(); ++i) {
      if (text.AttributesAt(i).ForegroundColor == Red) {
        red.push_back(i);
      }
    }
    EXPECT_EQ(red, c.red);
  }
}

TEST(AttributedEditTest, DeletingCountsUtf16UnitsAndRefusesRangesOutsideTheText) {
  // "æ" is one unit in two bytes, the emoji two units in four.
  NSAttributedString text("\xC3\xA6x\xF0\x9F\x98\x80yz");
  ASSERT_EQ(text.Length(), 6u);
  // Unit 4 is "y": "æ" is 0, "x" is 1 and the emoji 2 and 3. Deleting {1, 3} removes "x" and the
  // whole emoji, which brings "y" to 1.
  text.AddForegroundColor(Red, {4, 1});
  text.DeleteCharactersInRange({1, 3});
  EXPECT_EQ(text.String(), "\xC3\xA6yz");
  EXPECT_EQ(text.AttributesAt(1).ForegroundColor, Red);
  EXPECT_FALSE(text.AttributesAt(2).ForegroundColor);
  // Three units are left, so {2, 2} would end at 4. The next line shows that a length of 0 does
  // not excuse a location of NotFound.
  EXPECT_THROW(text.DeleteCharactersInRange({2, 2}), std::out_of_range);
  EXPECT_THROW(text.DeleteCharactersInRange({NSRange::NotFound, 0}), std::out_of_range);
}

} // namespace
} // namespace zelvor::test
