/*
 * Defines a flat record whose members are listed once by name in Fields, so that code handling
 * them by name needs no list of its own. The JSON functions sit in the record's namespace because
 * nlohmann finds them by argument-dependent lookup.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace zelvor::core {

// A wide plain data record of the library's public surface, read and written by property name.
struct WideRecord {
  std::optional<std::string> Text01;
  explicit WideRecord(std::optional<std::string> text01) : Text01(std::move(text01)) {}
  std::optional<std::string> Text02;
  std::optional<std::string> Text03;
  std::optional<std::string> Text04;
  std::optional<std::string> Text05;
  std::int32_t Number1 = 0;
  std::int32_t Number2 = 0;
  std::optional<std::string> Text06;
  std::optional<std::string> Text07;
  std::optional<std::string> Text08;
  std::optional<std::string> Text09;
  std::optional<std::string> Text10;
  std::optional<std::string> Text11;
  std::optional<std::string> Text12;
  std::optional<std::string> Text13;
  std::optional<std::string> Text14;
  std::optional<std::string> Text15;
  std::optional<std::string> Text16;
  std::optional<std::string> Text17;
  bool Flag = false;

  // Needed because the constructor above suppresses the implicit default one.
  WideRecord() = default;

  // Compares every member, including ones added later; an absent text differs from an empty one.
  friend bool operator==(const WideRecord&, const WideRecord&) = default;

  // Self deduces as const or non-const, so one list serves both reading and writing. A new member
  // must be added here too, or visitors miss it while equality still compares it.
  template <class Self, class Visit> static void Fields(Self& self, Visit&& visit) {
    visit("Text01", self.Text01);
    visit("Text02", self.Text02);
    visit("Text03", self.Text03);
    visit("Text04", self.Text04);
    visit("Text05", self.Text05);
    visit("Number1", self.Number1);
    visit("Number2", self.Number2);
    visit("Text06", self.Text06);
    visit("Text07", self.Text07);
    visit("Text08", self.Text08);
    visit("Text09", self.Text09);
    visit("Text10", self.Text10);
    visit("Text11", self.Text11);
    visit("Text12", self.Text12);
    visit("Text13", self.Text13);
    visit("Text14", self.Text14);
    visit("Text15", self.Text15);
    visit("Text16", self.Text16);
    visit("Text17", self.Text17);
    visit("Flag", self.Flag);
  }
};

void from_json(const nlohmann::json& json, WideRecord& record);
void to_json(nlohmann::json& json, const WideRecord& record);

} // namespace zelvor::core
