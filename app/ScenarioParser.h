#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace zelvor {

// A step whose arguments are wrong; the runner reports it with the line number.
class StepError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The reading of scenario text, apart from the steps the runner drives, so that the fuzz
// build and the tests check it on its own. Every parse throws StepError for text it refuses.
class ScenarioParser {
public:
  // Starts a comment: the rest of the line is not played.
  static constexpr const char* CommentMark = "#";

  // The words of a line, without its comment.
  static std::vector<std::string> Split(const std::string& line);
  // The words of a step's arguments, where a word in double quotes may hold blanks ("Anne
  // Marie") or be empty (""); the quotes are not part of it. A quoted word ends at its closing
  // quote, which a blank or the end follows.
  static std::vector<std::string> SplitQuoted(const std::string& text);
  // A phone number as the owner types one: digits, with + * # , ; and the spacing characters
  // space - ( ) . between them; at least one digit.
  static std::string ParsePhoneNumber(const std::string& text);
  // "2s", "500ms", "1.5s", "2m": the duration in microseconds.
  static long long ParseDuration(const std::string& text);
  // A finite number; what names it in the error.
  static double ParseNumber(const std::string& text, const std::string& what);
  // A whole number from 0 up; what names it in the error.
  static int ParseIndex(const std::string& text, const std::string& what);
};

} // namespace zelvor
