#pragma once

namespace zelvor {

// Every key the app keeps in the user defaults besides the settings' own (AppSettings). Each is
// distinct from the others and from the settings keys, so clearing the settings never touches
// them.
struct DefaultsKeys {
  // Written only by the app's page in the system settings; the app reads them.
  static constexpr const char* UserNumberEnabledKey = "UserNumberEnabled";
  static constexpr const char* UserNumberKey = "UserNumber";

  static constexpr const char* StoredLatitudeKey = "StoredPosition.Latitude";
  static constexpr const char* StoredLongitudeKey = "StoredPosition.Longitude";
  static constexpr const char* StoredAccuracyKey = "StoredPosition.Accuracy";
  static constexpr const char* StoredTimestampKey = "StoredPosition.Timestamp";

  static constexpr const char* NewsletterStateKey = "Newsletter.State";
  static constexpr const char* MemberPromptDeclinedKey = "MemberPrompt.Declined";
  static constexpr const char* InfoAlertShownKey = "InfoAlert.Shown";
};

} // namespace zelvor
