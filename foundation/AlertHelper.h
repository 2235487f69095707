#pragma once

#include <string>

namespace zelvor {

class AlertHelper {
public:
  // Localisation key of the title of every message alert.
  static constexpr const char* MessageAlertTitleKey = "MessageAlertTitle";

  // A one-button alert with the localised title and the message as it is, also an empty one.
  static void ShowMessage(const std::string& message);
};

} // namespace zelvor
