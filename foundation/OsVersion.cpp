#include "foundation/OsVersion.h"

#include "platform/ui/UIDevice.h"

#include <charconv>
#include <fmt/format.h>
#include <vector>

namespace zelvor {
namespace {

// The parts of a version text, up to four, each a number; stops at the first part that is
// not wholly a number unless lenient, when a part's leading digits count and end the reading.
std::vector<int> ReadParts(std::string_view text, bool lenient, bool& clean) {
  std::vector<int> parts;
  clean = true;
  std::size_t start = 0;
  while (parts.size() < 4) {
    const std::size_t dot = text.find('.', start);
    const auto part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    const bool number = error == std::errc() && end != part.data() && value >= 0;
    const bool whole = number && end == part.data() + part.size();
    if (!whole) {
      clean = false;
      if (lenient && number) {
        parts.push_back(value);
      }
      return parts;
    }
    parts.push_back(value);
    if (dot == std::string_view::npos) {
      return parts;
    }
    start = dot + 1;
  }
  clean = false; // more than four parts
  return parts;
}

OsVersion FromParts(const std::vector<int>& parts) {
  OsVersion version(parts.size() > 0 ? parts[0] : 0, parts.size() > 1 ? parts[1] : 0);
  version.Build = parts.size() > 2 ? parts[2] : -1;
  version.Revision = parts.size() > 3 ? parts[3] : -1;
  return version;
}

} // namespace

OsVersion OsVersion::Get() {
  return ParseLenient(platform::UIDevice::CurrentDevice().SystemVersion());
}

std::optional<OsVersion> OsVersion::Parse(std::string_view text) {
  bool clean = false;
  const auto parts = ReadParts(text, false, clean);
  if (!clean || parts.size() < 2) {
    return std::nullopt;
  }
  return FromParts(parts);
}

OsVersion OsVersion::ParseLenient(std::string_view text) {
  bool clean = false;
  return FromParts(ReadParts(text, true, clean));
}

std::string OsVersion::ToString() const {
  if (Build < 0) {
    return fmt::format("{}.{}", Major, Minor);
  }
  return Revision < 0 ? fmt::format("{}.{}.{}", Major, Minor, Build)
                      : fmt::format("{}.{}.{}.{}", Major, Minor, Build, Revision);
}

} // namespace zelvor
