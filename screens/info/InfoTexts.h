#pragma once

namespace zelvor {

// Fixed texts shared by the information and account screens.
struct InfoTexts {
  // The back button: a glyph used as it stands, then a localised word.
  static constexpr const char* BackArrowGlyph = "\u2039";
  static constexpr const char* BackTextKey = "Info.BackText";
  // The web page about the service, opened from the legal screen and the registration screen.
  static constexpr const char* InfoWebAddress = "https://www.example.org/zelvor/info";
};

} // namespace zelvor
