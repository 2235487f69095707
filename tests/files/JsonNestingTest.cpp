#include "files/JsonNesting.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvor::test {
namespace {

using files::JsonNesting;

TEST(JsonNestingTest, CountsOpenArraysAndObjectsOutsideTexts) {
  const struct {
    std::string text;
    std::size_t depth;
  } cases[] = {
      {"", 0},
      {"1", 0},
      {"{}", 1},
      {"[[], [[]]]", 3},
      {R"({"a": {"b": [1, {"c": 2}]}})", 4},
      {R"(["[[[[", "{{"])", 1},
      // An escaped quote does not end the text; an escaped backslash does not escape the quote.
      {R"(["\"[[[", "\\", [[]]])", 3},
      {R"(["\\\"[["])", 1},
      // Damaged text: closers without openers never go below nothing.
      {"]]]][[", 2},
      {R"(["unterminated [[[)", 1},
      {std::string(100000, '['), 100000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonNesting::Depth(c.text), c.depth) << c.text.substr(0, 40);
  }
}

} // namespace
} // namespace zelvor::test
