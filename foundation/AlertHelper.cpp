/*
 * Looks up the title and button texts by key and shows them around the caller's message, which is
 * not itself looked up.
 */
#include "foundation/AlertHelper.h"

#include "foundation/TextKeys.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIAlertView.h"

#include <memory>

namespace zelvor {

void AlertHelper::ShowMessage(const std::string& message) {
  auto alert = std::make_shared<platform::UIAlertView>(
      platform::LocalizedString(MessageAlertTitleKey), message,
      platform::LocalizedString(TextKeys::OkButtonKey));
  alert->Show();
}

} // namespace zelvor
