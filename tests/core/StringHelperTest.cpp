/*
 * Pins down the text helpers by tables of input and expected output. Positions and lengths count
 * characters, not bytes, and several helpers trim their result. Most attention goes to the edges:
 * markers that are missing, positions at or past the end, absent texts and bytes that are not
 * valid UTF-8.
 */
#include "core/StringHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelvor::test {
namespace {

using namespace core;
using S = StringHelper;

// The results are worked out while the table is built, so an exception in one helper ends the test
// before any case is compared.
TEST(StringHelperTest, SubstringOperationsKeepTheirRules) {
  struct Case {
    const char* name;
    std::string actual;
    std::string expected;
  };
  // After treats a missing marker as found at position -1 and starts at -1 plus the marker's
  // length. For "=" that is 0, which gives all of "abc"; for "==" it is 1, which gives "bc"; for
  // "xyz" in "ab" it is 2, the end, which gives "". Left trims only when it really cuts: Left(2, "
  // ab ") takes " a" and returns "a", while a length of 4 or more returns the text untouched.
  const Case cases[] = {
      {"After", S::After("abc=12 ", "="), "12"},
      {"After missing one-char marker", S::After("abc", "="), "abc"},
      {"After missing two-char marker", S::After("abc", "=="), "bc"},
      {"After marker one longer", S::After("ab", "xyz"), ""},
      {"After first marker", S::After("a=b=c", "="), "b=c"},
      {"Between start missing", S::Between("a[b]c", "(", ")"), ""},
      {"Between adjacent end", S::Between("[]", "[", "]"), ""},
      {"Between one", S::Between("[x]", "[", "]"), "x"},
      {"Between two", S::Between("[xy]", "[", "]"), "xy"},
      {"Between trimmed", S::Between("< a b >", "<", ">"), "a b"},
      {"Between end missing", S::Between("[xy", "[", "]"), ""},
      {"Before skips position 0", S::Before("-5-6", "-"), "-5"},
      {"Before", S::Before("5.25", "."), "5"},
      {"Before at 0 only", S::Before(".25", "."), ""},
      {"Before none", S::Before(std::nullopt, "."), ""},
      {"Before empty", S::Before("", "."), ""},
      {"Truncate", S::TruncateDecimals("12.34567", ".", 2), "12.34"},
      {"Truncate short", S::TruncateDecimals("12.34567", ".", 10), "12.34567"},
      {"Truncate whole", S::TruncateDecimals("5", ".", 11), ".5"},
      {"Truncate whole long", S::TruncateDecimals("123", ".", 2), ".12"},
      {"Truncate negative", S::TruncateDecimals("-59.912734", ".", 3), "-59.912"},
      {"Left whole untrimmed", S::Left(5, " ab "), " ab "},
      {"Left equal length untrimmed", S::Left(4, " ab "), " ab "},
      {"Left trimmed", S::Left(2, " ab "), "a"},
      {"Left negative", S::Left(-1, "ab"), ""},
      {"Left characters", S::Left(2, "Øyå"), "Øy"},
      {"Mid", S::Mid(1, "-5 "), "5"},
      {"Mid negative", S::Mid(-2, "abc"), ""},
      {"Mid at end", S::Mid(3, "abc"), ""},
      {"Mid characters", S::Mid(1, "Øyå"), "yå"},
      {"Between characters", S::Between("«ø»", "«", "»"), "ø"},
      {"StripLeadingMinus", S::StripLeadingMinus("-12.5"), "12.5"},
      {"StripLeadingMinus none", S::StripLeadingMinus("12-5"), "12-5"},
      {"DigitsOnly", S::DigitsOnly("+47 (0) 912-34"), "47091234"},
      {"DigitsOnly none", S::DigitsOnly("abc"), ""},
      {"PhoneChars", S::PhoneChars("+47 (0) 912-34"), "+47091234"},
      {"Trim", S::Trim("\t a b \r\n"), "a b"},
      {"Normalise", S::NormaliseText("a\r\nb\rc\td\ne"), "a b c d e"},
      {"RegexRemove", S::RegexRemove("<B>bold</b> and <br/>text"), "bold and text"},
      {"Forward", S::Forward("abc-æøå é ß"), "ABC-ÆØÅ É ß"},
      {"Forward keeps bytes that are no UTF-8",
       S::Forward("a\xff\xc3"
                  "b"),
       "A\xff\xc3"
       "B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.actual, c.expected) << c.name;
  }
}

// Unicode white space trims like ASCII white space, so that a pasted no-break space alone
// counts as blank. Expected texts from Python's str.strip; zero-width characters are no space.
TEST(StringHelperTest, TrimRemovesUnicodeWhiteSpace) {
  // The lone byte C2 is the first half of an encoded no-break space (C2 A0), so a trim that looked
  // at single bytes could wrongly remove it.
  const std::pair<std::string, std::string> cases[] = {
      {"\u00A0", ""},
      {"\u00A0 0123\u2009", "0123"},
      {"\u3000abc\u3000", "abc"},
      {"\u2028x\u2029", "x"},
      {"\u0085a\u1680", "a"},
      {"\u202F\u205F"
       "12\u2007",
       "12"},
      {"\u2000\u200A\t", ""},
      {"a\u00A0b", "a\u00A0b"},
      {"\u200Bx\u200B", "\u200Bx\u200B"},
      {"\uFEFFx", "\uFEFFx"},
      {"\u180Ex", "\u180Ex"},
      {"\xC2", "\xC2"}, // a cut sequence is no space and stays
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(S::Trim(text), expected) << text;
  }
  // Left counts before it trims: the no-break space and "a" are the two characters taken, and
  // trimming leaves "a".
  EXPECT_EQ(S::Left(2, "\u00A0ab\u00A0x"), "a");
  EXPECT_EQ(S::After("k=\u00A012\u00A0", "="), "12");
}

// Starting exactly at the end gives an empty text, but one step further raises. After("a", "xyz")
// would start at -1 + 3 = 2 in a text of length 1, and Mid(4, "abc") lies past the end at 3.
TEST(StringHelperTest, AStartBeyondTheEndRaises) {
  EXPECT_THROW(S::Between("a[", "[", "]"), std::out_of_range);
  EXPECT_THROW(S::After("a", "xyz"), std::out_of_range);
  EXPECT_THROW(S::Mid(4, "abc"), std::out_of_range);
}

TEST(StringHelperTest, CaseInsensitiveTests) {
  // A part longer than the text must give false rather than compare from before the beginning.
  EXPECT_FALSE(S::EndsWithIgnoreCase("a", "ab"));
  EXPECT_TRUE(S::EndsWithIgnoreCase("Abc", "BC"));
  EXPECT_FALSE(S::EndsWithIgnoreCase("Abc", "AB"));
  EXPECT_TRUE(S::StartsWithIgnoreCase("Abc", "aB"));
  EXPECT_FALSE(S::StartsWithIgnoreCase("xAbc", "ab"));
  EXPECT_TRUE(S::ContainsIgnoreCase("{\"ERROR\":1}", "error"));
  EXPECT_TRUE(S::EqualsIgnoreCase("Done", "DONE"));
  EXPECT_FALSE(S::EqualsIgnoreCase("Done", "Done."));
  // One pair lacks the text and the other lacks the part; either absence gives false.
  for (const auto& [text, part] : {std::pair<S::Text, S::Text>{std::nullopt, "a"},
                                   std::pair<S::Text, S::Text>{"a", std::nullopt}}) {
    EXPECT_FALSE(S::ContainsIgnoreCase(text, part));
    EXPECT_FALSE(S::StartsWithIgnoreCase(text, part));
    EXPECT_FALSE(S::EndsWithIgnoreCase(text, part));
  }
}

// An absent text stays absent and does not turn into an empty one, so callers can still tell the
// two apart.
TEST(StringHelperTest, ReplacementsKeepNone) {
  EXPECT_EQ(S::SafeReplace("1,5,0", ",", "."), "1.5.0");
  EXPECT_EQ(S::SafeReplace(std::nullopt, ",", "."), std::nullopt);
  // An empty search text matches at every position, so it has to leave the text as it is.
  EXPECT_EQ(S::SafeReplace("abc", "", "x"), "abc");
  EXPECT_EQ(S::Remove("-12-", "-"), "12");
  EXPECT_EQ(S::Remove(std::nullopt, "-"), std::nullopt);
  EXPECT_EQ(S::RemoveSeparator("a b c"), "abc");
  EXPECT_EQ(S::RemoveSeparator(std::nullopt), std::nullopt);
  // Inserted text is not searched again. Otherwise replacing "a" by "aa" would never finish; here
  // each of the three letters is doubled once.
  EXPECT_EQ(S::ReplaceAll("aaa", "a", "aa"), "aaaaaa");
}

} // namespace
} // namespace zelvor::test
