/*
 * Turns date-times into stored text and back. Writing fills one fixed format, with the ticks
 * beyond the whole second as its fraction. Reading moves one cursor through the text from left to
 * right, so the order of the calls is the grammar, and a mismatch throws with the whole text in
 * the message.
 */
#include "database/DbDateText.h"

#include "database/SqlText.h"

#include <cctype>
#include <fmt/format.h>
#include <stdexcept>

namespace zelvor::db {
namespace {

// Keeps a view and not a copy, so the text must outlive the scanner.
class Scanner {
public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  // A mismatch leaves the position alone, so the caller can try another character or treat the
  // part as absent.
  bool Take(char c) {
    if (!AtEnd() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Exactly `digits` decimal digits.
  int Number(int digits) {
    int value = 0;
    for (int i = 0; i < digits; ++i) {
      if (AtEnd() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
        Fail();
      }
      value = value * 10 + (text_[pos_++] - '0');
    }
    return value;
  }
  // One to seven fractional digits as ticks; further digits are dropped.
  std::int64_t FractionTicks() {
    std::int64_t ticks = 0;
    int count = 0;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      if (count < 7) {
        ticks = ticks * 10 + (text_[pos_] - '0');
      }
      ++count;
      ++pos_;
    }
    if (count == 0) {
      Fail();
    }
    // Scales a short fraction to seven places: ".5" reads 5 and is multiplied by ten six times,
    // giving 5000000.
    for (int i = count; i < 7; ++i) {
      ticks *= 10;
    }
    return ticks;
  }
  [[noreturn]] void Fail() const {
    throw std::invalid_argument(std::string(sql::BadDateTextMessage) + std::string(text_));
  }

private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

} // namespace

std::string DbDateText::Format(const core::DateTime& value) {
  const std::int64_t fraction = value.Ticks() % core::DateTime::TicksPerSecond;
  return fmt::format(sql::DbDateFormat, value.Year(), value.Month(), value.Day(), value.Hour(),
                     value.Minute(), value.Second(), fraction);
}

core::DateTime DbDateText::Parse(std::string_view text) {
  Scanner in(text);
  const int year = in.Number(4);
  if (!in.Take('-')) {
    in.Fail();
  }
  const int month = in.Number(2);
  if (!in.Take('-')) {
    in.Fail();
  }
  const int day = in.Number(2);
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int64_t fraction = 0;
  if (in.Take(' ') || in.Take('T')) {
    hour = in.Number(2);
    if (!in.Take(':')) {
      in.Fail();
    }
    minute = in.Number(2);
    if (in.Take(':')) {
      second = in.Number(2);
      if (in.Take('.')) {
        fraction = in.FractionTicks();
      }
    }
  }
  // Tried even when no time was read, so a bare date followed by Z is accepted.
  const core::DateTimeKind kind =
      in.Take('Z') ? core::DateTimeKind::Utc : core::DateTimeKind::Unspecified;
  if (!in.AtEnd()) {
    in.Fail();
  }
  // Digits in the right places can still be out of range; that error leaves here as the same
  // std::invalid_argument as a malformed text.
  try {
    return core::DateTime::FromParts(year, month, day, hour, minute, second, 0, kind)
        .AddTicks(fraction);
  } catch (const std::out_of_range&) {
    in.Fail();
  }
}

} // namespace zelvor::db
