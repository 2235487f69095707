#include "platform/base/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvor::test {
namespace {

using platform::JsonText;

// `levels` containers, one inside the other, alternating arrays and objects from the outside
// in, with `heart` in the innermost.
std::string Nested(int levels, const std::string& heart = "1") {
  std::string open;
  std::string close;
  for (int i = 0; i < levels; ++i) {
    open += i % 2 == 0 ? "[" : "{\"k\":";
    close.insert(0, i % 2 == 0 ? "]" : "}");
  }
  return open + heart + close;
}

// Nesting is counted as the parse goes, so brackets inside texts count for nothing, and a
// document is refused from one level past the limit, wherever the deep part sits.
TEST(JsonTextTest, NestingIsRefusedFromOneLevelPastTheLimitAndTextsAreNotCounted) {
  const int limit = JsonText::MaxDepth;
  const std::string brackets(5'000, '[');
  std::string shallow;
  for (int i = 0; i < 10'000; ++i) {
    shallow += "[1],";
  }
  const struct {
    std::string text;
    bool accepted;
  } cases[] = {
      {Nested(limit), true},
      {Nested(limit + 1), false},
      {std::string(limit, '[') + std::string(limit, ']'), true},
      {std::string(limit + 1, '[') + std::string(limit + 1, ']'), false},
      {std::string(200'000, '[') + std::string(200'000, ']'), false},
      // The deep part after a long shallow one, and after a closed deep one.
      {"[" + shallow + Nested(limit - 1) + "]", true},
      {"[" + shallow + Nested(limit) + "]", false},
      {"[" + Nested(limit - 1) + "," + Nested(limit - 1) + "]", true},
      {"[" + Nested(limit - 1) + "," + Nested(limit) + "]", false},
      // Brackets in texts, also after an escaped quote.
      {"[\"" + brackets + "\"]", true},
      {"{\"" + brackets + "\":\"\\\"" + brackets + "\"}", true},
      {Nested(limit, "\"[[[\\\"[[\""), true},
      {"[\"\\\"\"," + Nested(limit) + "]", false},
      // A syntax fault is still one.
      {"[1,]", false},
      {"{\"a\":1} x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    if (c.accepted) {
      EXPECT_EQ(JsonText::Parse(c.text), nlohmann::json::parse(c.text));
    } else {
      EXPECT_THROW(JsonText::Parse(c.text), nlohmann::json::exception);
    }
  }
}

TEST(JsonTextTest, TooDeepATextRaisesTheLibrarysOwnKindOfFailure) {
  EXPECT_THROW(JsonText::Parse(Nested(JsonText::MaxDepth + 1)), nlohmann::json::other_error);
}

TEST(JsonTextTest, ALongArrayOfRecordsReadsAsThePlainParseReadsIt) {
  nlohmann::json people = nlohmann::json::array();
  for (int i = 0; i < 2'000; ++i) {
    people.push_back({{"id", i}, {"values", {{"0", "Person " + std::to_string(i)}}}});
  }
  const nlohmann::json book = {{"people", people}, {"nextId", 2'001}};
  EXPECT_EQ(JsonText::Parse(JsonText::Dump(book)), book);
  EXPECT_EQ(JsonText::Parse(JsonText::DumpCompact(book)), book);
  EXPECT_EQ(JsonText::DumpCompact(book).find('\n'), std::string::npos);
}

} // namespace
} // namespace zelvor::test
