// The check-digit codec: decode and verify any text under any key, and every value that
// encoding accepts reads back.
#include "core/ValueCodec.h"
#include "core/ConvertHelper.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

using zelvor::core::ValueCodec;

ZELVOR_FUZZ_TARGET(ValueCodec) {
  // The key is the text before the first newline, the encoded text what follows.
  const std::size_t split = input.find('\n');
  const std::string key(input.substr(0, split));
  const std::string encoded(split == std::string_view::npos ? "" : input.substr(split + 1));
  zelvor::test::Tolerate([&] { (void)ValueCodec::Decode(key, encoded); });
  zelvor::test::Tolerate([&] { (void)ValueCodec::Verify(key, encoded); });

  if (encoded.size() >= sizeof(double)) {
    double value = 0;
    std::memcpy(&value, encoded.data(), sizeof value);
    const std::string text = ValueCodec::Encode(key, value);
    if (!text.empty()) {
      const auto decoded = ValueCodec::Decode(key, text);
      if (!decoded || !std::isfinite(zelvor::core::ConvertHelper::ParseNumber(*decoded))) {
        throw std::logic_error("an encoded value did not read back");
      }
    }
  }
}
