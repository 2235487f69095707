#pragma once

#include <string>
#include <string_view>

namespace zelvor {

// Encrypts a text with a password into Base64, and back.
//
// Legacy format, kept as it is so that existing texts stay readable; it is not fit for
// secrets: single DES (56-bit key) in CBC mode with PKCS #7 padding, the key from PBKDF2 with
// HMAC-SHA1 (1000 rounds) and no integrity check. The Base64 text holds an 8-byte random
// initialisation vector, which is also the salt, followed by the ciphertext.
class CryptoHelper {
public:
  static constexpr int Iterations = 1000;

  // Throws std::invalid_argument for an empty password, std::runtime_error when the kernel
  // gives no random bytes.
  static std::string Encrypt(std::string_view text, std::string_view password);
  // False with an empty text for an empty input or password, malformed Base64, a text too
  // short to hold a vector and a block, or padding that does not check out (which a wrong
  // password or damaged data mostly gives). Never throws. Without an integrity check a wrong
  // password can pass the padding check: the text is then read as UTF-8 like any other, each
  // invalid part one U+FFFD.
  static bool TryDecrypt(std::string_view encrypted, std::string_view password, std::string& text);
};

} // namespace zelvor
