/*
 * Encrypt draws a random block, derives the key from the password and that block, pads the text
 * and encrypts it, then puts the block in front and encodes everything as Base64. TryDecrypt
 * undoes these steps in reverse and turns each failure into false. Both sides must agree on the
 * iteration count and the layout, or existing texts become unreadable.
 */
#include "foundation/CryptoHelper.h"

#include "core/ConvertHelper.h"

#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/pbkdf2.h>
#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace zelvor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Block = std::array<std::uint8_t, DES_BLOCK_SIZE>;

// getrandom may deliver fewer bytes than asked for, so the loop continues from where it stopped. A
// call interrupted by a signal is simply repeated; other errors throw.
Block RandomBlock() {
  Block block{};
  std::size_t filled = 0;
  while (filled < block.size()) {
    const ssize_t got = ::getrandom(block.data() + filled, block.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw std::runtime_error("no random bytes from the kernel");
    }
    filled += static_cast<std::size_t>(got);
  }
  return block;
}

// A weak key only happens by chance (a few in 2^56) and is used as it is.
des_ctx KeyFor(std::string_view password, const Block& salt) {
  std::array<std::uint8_t, DES_KEY_SIZE> key{};
  pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()),
                   CryptoHelper::Iterations, salt.size(), salt.data(), key.size(), key.data());
  des_ctx context;
  des_set_key(&context, key.data());
  return context;
}

std::string ToBase64(const Bytes& bytes) {
  return core::ConvertHelper::Base64Encode(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Only malformed Base64 becomes false here; other exceptions, such as a failed allocation, pass on
// to the caller.
bool FromBase64(std::string_view text, Bytes& bytes) {
  try {
    const std::string decoded = core::ConvertHelper::Base64DecodeBytes(text);
    bytes.assign(decoded.begin(), decoded.end());
    return true;
  } catch (const std::invalid_argument&) {
    bytes.clear();
    return false;
  }
}

} // namespace

std::string CryptoHelper::Encrypt(std::string_view text, std::string_view password) {
  if (password.empty()) {
    throw std::invalid_argument("the password is empty");
  }
  const Block iv = RandomBlock();
  const des_ctx context = KeyFor(password, iv);

  // PKCS #7: always 1 to 8 bytes, each holding the count.
  const std::size_t padding = DES_BLOCK_SIZE - text.size() % DES_BLOCK_SIZE;
  Bytes plain(text.begin(), text.end());
  // A text of 5 bytes gets 3 bytes of value 3. One of 8 bytes gets a whole extra block of value 8,
  // so the last byte is a count in every case.
  plain.insert(plain.end(), padding, static_cast<std::uint8_t>(padding));

  Bytes output(iv.begin(), iv.end());
  output.resize(iv.size() + plain.size());
  // cbc_encrypt overwrites the vector it is given, so it works on a copy.
  Block chain = iv;
  cbc_encrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE,
              chain.data(), plain.size(), output.data() + iv.size(), plain.data());
  return ToBase64(output);
}

bool CryptoHelper::TryDecrypt(std::string_view encrypted, std::string_view password,
                              std::string& text) {
  text.clear();
  if (encrypted.empty() || password.empty()) {
    return false;
  }
  try {
    Bytes bytes;
    // The smallest valid input is 16 bytes, the vector and one block. This also ensures that plain
    // is not empty when its last byte is read.
    if (!FromBase64(encrypted, bytes) || bytes.size() < 2 * DES_BLOCK_SIZE ||
        bytes.size() % DES_BLOCK_SIZE != 0) {
      return false;
    }
    Block iv{};
    std::copy(bytes.begin(), bytes.begin() + DES_BLOCK_SIZE, iv.begin());
    // The key must be derived before decrypting, because cbc_decrypt overwrites iv, which is also
    // the salt.
    const des_ctx context = KeyFor(password, iv);
    Bytes plain(bytes.size() - DES_BLOCK_SIZE);
    cbc_decrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE,
                iv.data(), plain.size(), plain.data(), bytes.data() + DES_BLOCK_SIZE);
    const std::uint8_t padding = plain.back();
    if (padding < 1 || padding > DES_BLOCK_SIZE) {
      return false;
    }
    for (std::size_t i = plain.size() - padding; i < plain.size(); ++i) {
      if (plain[i] != padding) {
        return false;
      }
    }
    // Nothing proves the key was right: read the bytes as UTF-8 like every other text, so that
    // what comes back can always be written on.
    text = core::ConvertHelper::RepairUtf8Text(
        std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size() - padding));
    return true;
  } catch (...) {
    text.clear();
    return false;
  }
}

} // namespace zelvor
