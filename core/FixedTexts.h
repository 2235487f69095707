#pragma once

#include <string_view>

// The fixed texts of the core's text, number and date helpers, each defined once.
namespace zelvor::core::texts {

// Number texts.
inline constexpr std::string_view CommaText = ",";
inline constexpr std::string_view PointText = ".";
inline constexpr std::string_view MinusSignText = "-";
// Removed from a text before it is read as a number: white space, so "1 234,5" reads.
inline constexpr std::string_view NumberStripPattern = "[[:space:]]+";

// Date and time texts.
inline constexpr std::string_view ExactDateFormat = "dd.MM.yyyy HH:mm";
inline constexpr std::string_view PadDigitText = "0";
inline constexpr std::string_view TimeSeparatorText = ":";

// Reply texts: a reply that names this property is the service refusing.
inline constexpr std::string_view ReplyMarkerName = "Error";

// Composed messages.
inline constexpr std::string_view PieceSeparatorText = " ";
inline constexpr std::string_view ComposerPieceA = ": ";
inline constexpr std::string_view ComposerPieceB = " - ";
inline constexpr std::string_view ComposerPieceC = " (";
inline constexpr std::string_view ComposerPieceD = ")";
inline constexpr std::string_view ComposerDateFormat = "dd.MM.yyyy";

// Text normalising: line breaks and tabs become single separators.
inline constexpr std::string_view NormaliseFind1 = "\r\n";
inline constexpr std::string_view NormaliseReplace1 = "\n";
inline constexpr std::string_view NormaliseReplace2 = " ";
inline constexpr std::string_view NormaliseFind3 = "\r";
inline constexpr std::string_view NormaliseReplace3 = "\n";
inline constexpr std::string_view NormaliseFind4 = "\t";
inline constexpr std::string_view NormaliseReplace4 = " ";
inline constexpr std::string_view NormaliseFind5 = "\n";
// Markup tags, removed by StringHelper::RegexRemove. Patterns are POSIX extended expressions.
inline constexpr std::string_view RemovePattern = "<[^>]*>";

inline constexpr std::string_view Base64EncodeErrorText = "Base64 encoding failed: ";
inline constexpr std::string_view Base64DecodeErrorText = "Base64 decoding failed: ";

} // namespace zelvor::core::texts
