#pragma once
// The address book after the calls against the book before them, person by person and field by
// field. A person the road brought back has a new record id and stands at the end of the book:
// people are matched by id first, and the rest in their order.
#include "platform/contacts/ABPerson.h"

#include <fmt/format.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace bench {

using People = std::vector<std::shared_ptr<platform::ABPerson>>;

inline std::string Quoted(const std::optional<std::string>& value) {
  return value ? fmt::format("\"{}\"", *value) : "none";
}

inline std::string EntriesText(const std::vector<platform::ABMultiValueEntry>& entries) {
  std::string text = "[";
  for (const auto& entry : entries) {
    text += fmt::format("{}{}: {}", text.size() > 1 ? ", " : "", entry.Label, entry.Value);
  }
  return text + "]";
}

// The fields' names, in the order of their enumerations.
inline constexpr const char* PropertyNames[] = {
    "first name", "last name",      "middle name",   "prefix",          "suffix",
    "nickname",   "first phonetic", "last phonetic", "middle phonetic", "organization",
    "department", "job title",      "note",          "birthday"};
inline constexpr const char* MultiPropertyNames[] = {
    "phones",           "e-mails",         "addresses", "dates",
    "instant messages", "social profiles", "urls",      "related names"};
static_assert(std::size(PropertyNames) ==
              static_cast<std::size_t>(platform::ABPropertyID::Birthday) + 1);
static_assert(std::size(MultiPropertyNames) ==
              static_cast<std::size_t>(platform::ABMultiPropertyID::RelatedNames) + 1);

// Where the two people part, field by field, or none when every field is the same.
inline std::optional<std::string> FieldDifference(const platform::ABPerson& before,
                                                  const platform::ABPerson& after) {
  for (std::size_t p = 0; p < std::size(PropertyNames); ++p) {
    const auto property = static_cast<platform::ABPropertyID>(p);
    if (before.Value(property) != after.Value(property)) {
      return fmt::format("{}: {} before, {} after", PropertyNames[p],
                         Quoted(before.Value(property)), Quoted(after.Value(property)));
    }
  }
  for (std::size_t m = 0; m < std::size(MultiPropertyNames); ++m) {
    const auto property = static_cast<platform::ABMultiPropertyID>(m);
    const auto& was = before.MultiValueEntries(property);
    const auto& is = after.MultiValueEntries(property);
    if (was != is) {
      return fmt::format("{}: {} before, {} after", MultiPropertyNames[m], EntriesText(was),
                         EntriesText(is));
    }
  }
  if (before.ImageData() != after.ImageData()) {
    return std::string("image");
  }
  return std::nullopt;
}

// The first person whose fields differ, a person missing or one too many; none when the book
// came back whole.
inline std::optional<std::string> BookDifference(const People& before, const People& after) {
  std::vector<bool> matched(after.size(), false);
  std::vector<std::size_t> partner(before.size(), after.size());
  std::unordered_map<platform::ABRecordID, std::size_t> byId;
  for (std::size_t a = after.size(); a-- > 0;) {
    byId[after[a]->RecordID()] = a;
  }
  for (std::size_t b = 0; b < before.size(); ++b) {
    const auto found = byId.find(before[b]->RecordID());
    if (found != byId.end() && !matched[found->second]) {
      matched[found->second] = true;
      partner[b] = found->second;
    }
  }
  std::size_t next = 0;
  for (std::size_t b = 0; b < before.size(); ++b) {
    if (partner[b] != after.size()) {
      continue;
    }
    while (next < after.size() && matched[next]) {
      ++next;
    }
    if (next == after.size()) {
      return fmt::format("person #{} ({}) missing", before[b]->RecordID(),
                         before[b]->CompositeName());
    }
    matched[next] = true;
    partner[b] = next;
  }
  for (std::size_t b = 0; b < before.size(); ++b) {
    if (auto difference = FieldDifference(*before[b], *after[partner[b]])) {
      return fmt::format("person #{} ({}), #{} after: {}", before[b]->RecordID(),
                         before[b]->CompositeName(), after[partner[b]]->RecordID(), *difference);
    }
  }
  for (std::size_t a = 0; a < after.size(); ++a) {
    if (!matched[a]) {
      return fmt::format("person #{} ({}) not there before", after[a]->RecordID(),
                         after[a]->CompositeName());
    }
  }
  return std::nullopt;
}

} // namespace bench
