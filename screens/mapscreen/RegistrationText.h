#pragma once

#include "platform/ui/NSAttributedString.h"

#include <memory>

namespace platform {
class UIButton;
class UILabel;
} // namespace platform

namespace zelvor {

// The extra-service mode's registration state on the map screen: the registered number on the
// information label and button, or the prompt on the registration button, each text ending in
// a glyph of its own style. The views are the screen's outlets. Main thread only.
class RegistrationText {
public:
  struct Styles {
    platform::TextAttributes Registered;
    platform::TextAttributes RegisteredGlyph;
    platform::TextAttributes Prompt;
    platform::TextAttributes PromptGlyph;
  };

  RegistrationText(std::shared_ptr<platform::UILabel> labVeskInfo,
                   std::shared_ptr<platform::UIButton> btnVeskInfo,
                   std::shared_ptr<platform::UIButton> btnRegisterMobile, Styles styles);

  // The information button before any state is shown: an element with its hint, and no text.
  void ClearRegistrationState();
  void ShowRegistrationState(bool registered);

private:
  std::shared_ptr<platform::UILabel> labVeskInfo;
  std::shared_ptr<platform::UIButton> btnVeskInfo;
  std::shared_ptr<platform::UIButton> btnRegisterMobile;
  Styles styles_;
};

} // namespace zelvor
