#pragma once

#include <string>

namespace zelvor {

// The number the user chose on the app's page in the system settings, as both call screens read
// it: the map screen's call button and the call-area screen's middle button.
struct UserNumberSetting {
  // The text as stored, and that text trimmed of blanks at both ends; both empty when none is
  // stored.
  std::string AsStored;
  std::string Trimmed;

  static UserNumberSetting Read();
  // A number of the user's own: something besides blanks, and not the service number the
  // button dials without one.
  bool IsOwnBeside(const std::string& serviceNumber) const {
    return !Trimmed.empty() && Trimmed != serviceNumber;
  }
};

} // namespace zelvor
