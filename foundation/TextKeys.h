#pragma once

namespace zelvor {

// Localisation keys of texts shared by several screens; the texts are in the string table.
struct TextKeys {
  static constexpr const char* OkButtonKey = "OkButton";
  static constexpr const char* NotificationsOffTitleKey = "NotificationsOffTitle";
  static constexpr const char* NotificationsOffMessageKey = "NotificationsOffMessage";
  // The progress overlay of a web request, and the message when a sign-up gets no answer.
  static constexpr const char* WaitingTextKey = "WaitingText";
  static constexpr const char* SignUpFailedTextKey = "SignUpFailedText";
};

// Keys of the bundle's information list.
struct InfoKeys {
  static constexpr const char* AppVersionKey = "AppVersion";
};

} // namespace zelvor
