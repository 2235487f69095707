#pragma once

#include "platform/ui/UIFont.h"

#include <memory>

namespace zelvor {

// The five fonts of the screens, made once on first use; a font whose face the device lacks
// is none.
class AppFonts {
public:
  static constexpr const char* FamilyA = "HelveticaNeue-Light";
  static constexpr const char* FamilyB = "HelveticaNeue-Bold";
  static constexpr const char* FamilyC = "HelveticaNeue-Medium";

  static const std::shared_ptr<const platform::UIFont>& FontA13();
  static const std::shared_ptr<const platform::UIFont>& FontA15();
  static const std::shared_ptr<const platform::UIFont>& FontA17();
  static const std::shared_ptr<const platform::UIFont>& FontB19();
  static const std::shared_ptr<const platform::UIFont>& FontC15();
};

} // namespace zelvor
