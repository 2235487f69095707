#pragma once

#include "platform/ui/UIColor.h"

namespace zelvor {

// The palette of the screens; the screens name the colours by number.
class AppColors {
public:
  static const platform::UIColor& Color1(); // 83, 133, 164
  static const platform::UIColor& Color2(); // 9, 56, 122
  static const platform::UIColor& Color3(); // 226, 2, 33: red
  static const platform::UIColor& Color4(); // 51, 51, 51
  static const platform::UIColor& Color5(); // 41, 41, 41, fully transparent
  static const platform::UIColor& Color6(); // 253, 250, 248 at alpha 216 of 255

  // A colour from 0-255 channels.
  static constexpr platform::UIColor FromBytes(int red, int green, int blue, int alpha = 255) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0};
  }
};

} // namespace zelvor
