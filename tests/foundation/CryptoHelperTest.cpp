#include "foundation/CryptoHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zelvor::test {
namespace {

// Made with another implementation (a general cryptography library and PBKDF2 of the standard
// hash module): password "Pässwort-1", vector 01..08, the text below.
constexpr const char* KnownText = "Grüße, Zürich ☃ 59°54′N";
constexpr const char* KnownPassword = "Pässwort-1";
constexpr const char* KnownCipher = "AQIDBAUGBwiR57AMfoKbsKkGGE2bitZpPVlYk2w9jP193n+Qmg9z1g==";

TEST(CryptoHelperTest, DecryptsAKnownAnswer) {
  std::string text;
  ASSERT_TRUE(CryptoHelper::TryDecrypt(KnownCipher, KnownPassword, text));
  EXPECT_EQ(text, KnownText);
}

TEST(CryptoHelperTest, RoundTripsWithAFreshVectorEachTime) {
  for (const std::string& original :
       {std::string(KnownText), std::string("exactly8"), std::string(1000, 'x')}) {
    const auto first = CryptoHelper::Encrypt(original, "secret");
    const auto second = CryptoHelper::Encrypt(original, "secret");
    EXPECT_NE(first, second);
    std::string a, b;
    ASSERT_TRUE(CryptoHelper::TryDecrypt(first, "secret", a));
    ASSERT_TRUE(CryptoHelper::TryDecrypt(second, "secret", b));
    EXPECT_EQ(a, original);
    EXPECT_EQ(b, original);
  }
}

TEST(CryptoHelperTest, EmptyTextIsAVectorAndOnePaddingBlock) {
  const auto encrypted = CryptoHelper::Encrypt("", "secret");
  EXPECT_EQ(encrypted.size(), 24u); // Base64 of 16 bytes
  std::string text = "stale";
  ASSERT_TRUE(CryptoHelper::TryDecrypt(encrypted, "secret", text));
  EXPECT_EQ(text, "");
}

TEST(CryptoHelperTest, EveryFailureIsFalseWithAnEmptyText) {
  const auto good = CryptoHelper::Encrypt("some text", "secret");
  const std::string damaged = good.substr(0, 12) + (good[12] == 'A' ? 'B' : 'A') + good.substr(13);
  struct Case {
    std::string encrypted;
    std::string password;
  };
  const Case cases[] = {
      {"", "secret"},
      {good, ""},
      {"not base64 at all!", "secret"},
      {"AQIDBAUGBwg=", "secret"},             // a vector and no block
      {"AQIDBAUGBwgJCgsMDQ4PEBE=", "secret"}, // not whole blocks
      {KnownCipher, "wrong password"},
      {good.substr(0, good.size() - 4), "secret"},
  };
  for (const auto& c : cases) {
    std::string text = "stale";
    EXPECT_FALSE(CryptoHelper::TryDecrypt(c.encrypted, c.password, text)) << c.encrypted;
    EXPECT_EQ(text, "");
  }
  // The vector changes only the first block; a changed later byte fails the padding or the text.
  std::string text;
  if (CryptoHelper::TryDecrypt(damaged, "secret", text)) {
    EXPECT_NE(text, "some text");
  }
}

TEST(CryptoHelperTest, AnEmptyPasswordIsAnArgumentError) {
  EXPECT_THROW(CryptoHelper::Encrypt("text", ""), std::invalid_argument);
}

// With no integrity check a wrong password now and then passes the padding check. What comes
// back is read as UTF-8 like every other text, each invalid part one U+FFFD, so that it can be
// written on (as JSON, say). Expected texts from another implementation's decryption and UTF-8
// decoder, for vector 01..08 and the ciphertext below.
TEST(CryptoHelperTest, AWrongPasswordThatPassesThePaddingGivesValidUtf8) {
  constexpr const char* Damaged = "AQIDBAUGBwhaWlpaWlpaWqWlpaWlpaWl";
  const std::pair<const char*, std::string> cases[] = {
      {"p185", std::string("\xEF\xBF\xBD\xEF\xBF\xBD\x46\xEF\xBF\xBD\x70\xEF\xBF\xBD\x2E\xEF\xBF"
                           "\xBD\xEF\xBF\xBD\x2E\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                           "\xEF\xBF\xBD",
                           37)},
      {"p407", std::string("\x5F\xEF\xBF\xBD\xEF\xBF\xBD\x39\xEF\xBF\xBD\xEF\xBF\xBD\xDE\xAD\x4C"
                           "\x6A\xEF\xBF\xBD\x79\xEF\xBF\xBD\x02\xEF\xBF\xBD",
                           29)},
      {"p898", std::string("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\x2E\xEF\xBF\xBD\x4E\x2C\x26\x47"
                           "\xDB\x93\x66\xEF\xBF\xBD\xEF\xBF\xBD",
                           26)},
      {"p1399", std::string("\xEF\xBF\xBD\x39\xEF\xBF\xBD\x3F\x00\x08\xEF\xBF\xBD\xEF\xBF\xBD\xEF"
                            "\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\x5B\xEF\xBF\xBD\x22\xEF\xBF\xBD",
                            33)},
      {"p1545", std::string("\xE4\xBC\xA4\xEF\xBF\xBD\x74\x18\x18\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF"
                            "\xBD\xEF\xBF\xBD\x7F\x4B\xEF\xBF\xBD\xEF\xBF\xBD",
                            29)},
  };
  for (const auto& [password, expected] : cases) {
    std::string text;
    ASSERT_TRUE(CryptoHelper::TryDecrypt(Damaged, password, text)) << password;
    EXPECT_EQ(text, expected) << password;
  }
  // Another password fails the padding check and gives nothing.
  std::string text = "stale";
  EXPECT_FALSE(CryptoHelper::TryDecrypt(Damaged, "p186", text));
  EXPECT_EQ(text, "");
}

} // namespace
} // namespace zelvor::test
