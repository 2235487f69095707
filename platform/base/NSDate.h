/*
 * Wraps one double, the seconds since the start of 2001, and converts to and from seconds since
 * 1970 by a fixed offset. Values do not change in place: adding an interval gives a new date.
 */
#pragma once

#include <compare>

namespace platform {

// An instant as seconds since 2001-01-01 00:00:00 UTC.
class NSDate {
public:
  // Seconds from 1970-01-01 to 2001-01-01.
  static constexpr double ReferenceDateSince1970 = 978'307'200.0;

  constexpr NSDate() = default;
  static constexpr NSDate FromTimeIntervalSinceReferenceDate(double seconds) {
    return NSDate(seconds);
  }
  static constexpr NSDate FromTimeIntervalSince1970(double seconds) {
    // For example, 978307260 seconds since 1970 is stored as 60.
    return NSDate(seconds - ReferenceDateSince1970);
  }
  // The phone's clock now.
  static NSDate Now();

  constexpr double TimeIntervalSinceReferenceDate() const { return seconds_; }
  constexpr double TimeIntervalSince1970() const { return seconds_ + ReferenceDateSince1970; }
  constexpr double TimeIntervalSinceDate(const NSDate& other) const {
    return seconds_ - other.seconds_;
  }
  constexpr NSDate AddingTimeInterval(double seconds) const { return NSDate(seconds_ + seconds); }

  friend constexpr bool operator==(const NSDate&, const NSDate&) = default;
  // Compares doubles, so the order is partial: a date holding not-a-number is neither before,
  // after nor equal to another.
  friend constexpr auto operator<=>(const NSDate&, const NSDate&) = default;

private:
  constexpr explicit NSDate(double seconds) : seconds_(seconds) {}
  double seconds_ = 0.0;
};

} // namespace platform
