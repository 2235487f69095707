#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

namespace zelvor::test {

// A case's description as a test name: its words run together, each capitalised, every
// character a test name cannot hold left out ("ended before, write 2" gives EndedBeforeWrite2).
inline std::string CaseName(std::string_view text) {
  std::string name;
  bool upper = true;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && std::isalnum(byte)) {
      name += upper ? static_cast<char>(std::toupper(byte)) : c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}

// Names the cases of a parameterised suite by their text, or by their Name field.
struct CaseNames {
  template <class Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
    if constexpr (std::is_convertible_v<const Case&, std::string_view>) {
      return CaseName(info.param);
    } else {
      return CaseName(info.param.Name);
    }
  }
};

// Names the two cases of a suite over testing::Bool().
inline auto BoolNames(std::string whenTrue, std::string whenFalse) {
  return
      [=](const testing::TestParamInfo<bool>& info) { return info.param ? whenTrue : whenFalse; };
}

} // namespace zelvor::test
