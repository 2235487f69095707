#pragma once

namespace zelvor {

// Texts both emergency screens show: the alerts around dialling, the telephone URL's scheme and
// the words of a position. Keys are looked up when shown; the others are used as they stand.
struct EmergencyTexts {
  static constexpr const char* AlertTitleKey = "MapScreen.AlertTitle";
  static constexpr const char* NoButtonKey = "MapScreen.NoButton";
  static constexpr const char* NoNumberMessageKey = "MapScreen.NoNumberMessage";
  static constexpr const char* DialFailedTitle = "The call could not be started";
  static constexpr const char* DialRefusedMessageKey = "MapScreen.DialRefusedMessage";
  static constexpr const char* TelephoneUrlPrefix = "tel:";
  static constexpr const char* DegreesWordKey = "Position.DegreesWord";
  static constexpr const char* MinutesWordKey = "Position.MinutesWord";
  static constexpr const char* NorthWordKey = "Position.NorthWord";
  static constexpr const char* SouthWordKey = "Position.SouthWord";
  static constexpr const char* EastWordKey = "Position.EastWord";
  static constexpr const char* WestWordKey = "Position.WestWord";
  static constexpr const char* WordSeparator = " ";
};

} // namespace zelvor
