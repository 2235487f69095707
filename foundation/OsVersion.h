#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace zelvor {

// A version number of two to four dot-separated parts; Build and Revision are -1 when absent.
class OsVersion {
public:
  OsVersion() = default;
  OsVersion(int major, int minor, int build = -1, int revision = -1)
      : Major(major), Minor(minor), Build(build), Revision(revision) {}

  // The current device's system version. A text that is not a clean version gives what can be
  // read from its start (a lone major number gets minor 0), or 0.0; it never fails.
  static OsVersion Get();
  // Up to four parts of digits; none for anything else.
  static std::optional<OsVersion> Parse(std::string_view text);
  // The leading numbers of a text such as "9.3b2" or "8": at least major and minor.
  static OsVersion ParseLenient(std::string_view text);

  // The defined parts joined with ".".
  std::string ToString() const;

  int Major = 0;
  int Minor = 0;
  int Build = -1;
  int Revision = -1;

  friend auto operator<=>(const OsVersion&, const OsVersion&) = default;
};

} // namespace zelvor
