#pragma once

namespace zelvor {

// Fixed values that the screens of both folders use, each defined once here.
struct ScreenConstants {
  // The country calling code, put in front of a national number to form its international one.
  static constexpr const char* CountryPrefix = "+47";
  // Names this app to the web services in every request.
  static constexpr const char* ClientTagText = "zelvor-ios";
  // The button of the alerts whose texts are used as they stand.
  static constexpr const char* AlertButtonTitle = "OK";
  // The background image of the navigation bars.
  static constexpr const char* NavigationBarImageName = "NavigationBarImage";
  // The image of the buttons that open the information screen.
  static constexpr const char* InfoImageName = "InfoImage";
};

} // namespace zelvor
