/*
 * Holds a person's fields in a content object that is not changed once shared. Setters copy the
 * content, change the copy and then point to it, so people can share one content cheaply and a
 * change to one does not show in another. Getters read through the same pointer. ToJson and
 * FromJson turn a person into JSON and back, and FromJson refuses the whole person when any part
 * it reads has the wrong form.
 */
#include "platform/contacts/ABPerson.h"

#include <algorithm>

namespace platform {

// One empty content for every new person: most are filled at once, which replaces it.
const std::shared_ptr<const ABPerson::Content>& ABPerson::EmptyContent() {
  // Made once, on first use, even when several threads arrive together.
  static const auto empty = std::make_shared<const Content>();
  return empty;
}

ABPerson::ABPerson() : content_(EmptyContent()) {}

std::optional<std::string> ABPerson::Value(ABPropertyID property) const {
  const auto it = content_->Values.find(property);
  if (it == content_->Values.end()) {
    return std::nullopt;
  }
  return it->second;
}

// Every change makes a new content and leaves the old one to whoever still shares it.
void ABPerson::SetValue(ABPropertyID property, std::optional<std::string> value) {
  // Removing a value that is not there makes no copy, so the content stays shared.
  if (!value && content_->Values.count(property) == 0) {
    return;
  }
  auto next = std::make_shared<Content>(*content_);
  if (value) {
    next->Values[property] = std::move(*value);
  } else {
    next->Values.erase(property);
  }
  content_ = std::move(next);
}

// Returns a copy, which stays valid when the person changes later.
std::vector<ABMultiValueEntry> ABPerson::MultiValue(ABMultiPropertyID property) const {
  return MultiValueEntries(property);
}

// The reference points into the current content. A later change to the person may free that
// content, so it must not be kept across one.
const std::vector<ABMultiValueEntry>&
ABPerson::MultiValueEntries(ABMultiPropertyID property) const {
  // Static, so that a property without entries still gives a reference that stays valid.
  static const std::vector<ABMultiValueEntry> none;
  const auto it = content_->MultiValues.find(property);
  return it != content_->MultiValues.end() ? it->second : none;
}

void ABPerson::SetMultiValue(ABMultiPropertyID property, std::vector<ABMultiValueEntry> entries) {
  if (entries.empty() && content_->MultiValues.count(property) == 0) {
    return;
  }
  auto next = std::make_shared<Content>(*content_);
  // An empty list is stored as no list, so that a cleared property and one never set compare equal
  // in SameContent.
  if (entries.empty()) {
    next->MultiValues.erase(property);
  } else {
    next->MultiValues[property] = std::move(entries);
  }
  content_ = std::move(next);
}

void ABPerson::SetImageData(std::optional<std::vector<std::uint8_t>> image) {
  // An image of zero bytes is still an image: it is stored, and differs from having none.
  if (!image && !content_->Image) {
    return;
  }
  auto next = std::make_shared<Content>(*content_);
  next->Image = std::move(image);
  content_ = std::move(next);
}

// The record id is not compared. People sharing one content are equal at once, without going
// through their fields and image bytes.
bool ABPerson::SameContent(const ABPerson& other) const {
  const Content& mine = *content_;
  const Content& theirs = *other.content_;
  return &mine == &theirs || (mine.Values == theirs.Values &&
                              mine.MultiValues == theirs.MultiValues && mine.Image == theirs.Image);
}

std::string ABPerson::CompositeName() const {
  const std::string first = Value(ABPropertyID::FirstName).value_or("");
  const std::string last = Value(ABPropertyID::LastName).value_or("");
  // The space appears only between two names: "Ann" and "Lee" give "Ann Lee", "Lee" alone stays
  // "Lee", and no name gives an empty string.
  return first.empty() || last.empty() ? first + last : first + " " + last;
}

nlohmann::json ABPerson::ToJson() const {
  nlohmann::json json = {{"id", recordId_}};
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [property, value] : content_->Values) {
    // JSON keys are strings, so the enum's number is written in decimal. Renumbering the enum
    // would make saved people read back with their values under other properties.
    values[std::to_string(static_cast<int>(property))] = value;
  }
  nlohmann::json multi = nlohmann::json::object();
  for (const auto& [property, entries] : content_->MultiValues) {
    // Starts as null and becomes an array with the first push_back. An empty list would stay null,
    // which FromJson refuses; SetMultiValue keeps such lists out.
    auto& list = multi[std::to_string(static_cast<int>(property))];
    for (const auto& entry : entries) {
      list.push_back({{"label", entry.Label}, {"value", entry.Value}});
    }
  }
  json["values"] = values;
  json["multi"] = multi;
  // The key is left out when there is no image, while an empty image is written as an empty array,
  // so both read back as they were.
  if (content_->Image) {
    json["image"] = *content_->Image;
  }
  return json;
}

// Gives null for JSON of the wrong form. Being noexcept, it must test each type before reading a
// value, because an exception from the JSON library would end the process.
std::shared_ptr<ABPerson> ABPerson::FromJson(const nlohmann::json& json) noexcept {
  const auto text = [](const nlohmann::json& value) -> const std::string* {
    return value.is_string() ? value.get_ptr<const std::string*>() : nullptr;
  };
  // A property key is the enum's number in decimal, nothing else.
  const auto property = [](const std::string& key, int last) -> std::optional<int> {
    // The length limit keeps stoi within range. "-1" and "1a" fail the digit test, and a number
    // above last is refused afterwards.
    if (key.empty() || key.size() > 2 ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    const int value = std::stoi(key);
    return value <= last ? std::optional<int>(value) : std::nullopt;
  };
  if (!json.is_object()) {
    return nullptr;
  }
  const auto id = json.find("id");
  const auto values = json.find("values");
  const auto multi = json.find("multi");
  // A number written with a fraction, such as 5.0, is not an integer to the library and is
  // refused.
  if (id == json.end() || !id->is_number_integer() || values == json.end() ||
      !values->is_object() || multi == json.end() || !multi->is_object()) {
    return nullptr;
  }
  // An unsigned number too large for int64 would turn negative when read as one:
  // 18446744073709551615 would become -1. Anything above the highest id becomes that id plus one,
  // so the range test below refuses it.
  const std::int64_t number = id->is_number_unsigned() && id->get<std::uint64_t>() > kABRecordMaxID
                                  ? std::int64_t(kABRecordMaxID) + 1
                                  : id->get<std::int64_t>();
  // The invalid id itself passes, so a person not saved yet can be read back.
  if (number < kABRecordInvalidID || number > kABRecordMaxID) {
    return nullptr;
  }
  // Filled before it is shared, so reading a book makes one content per person.
  auto content = std::make_shared<Content>();
  for (const auto& [key, value] : values->items()) {
    // Birthday here and RelatedNames below set the highest number accepted; a property numbered
    // after them is refused until these bounds move.
    const auto index = property(key, static_cast<int>(ABPropertyID::Birthday));
    if (!index || !text(value)) {
      return nullptr;
    }
    content->Values[static_cast<ABPropertyID>(*index)] = *text(value);
  }
  for (const auto& [key, list] : multi->items()) {
    const auto index = property(key, static_cast<int>(ABMultiPropertyID::RelatedNames));
    if (!index || !list.is_array()) {
      return nullptr;
    }
    std::vector<ABMultiValueEntry> entries;
    for (const auto& entry : list) {
      if (!entry.is_object() || !entry.contains("label") || !entry.contains("value") ||
          !text(entry.at("label")) || !text(entry.at("value"))) {
        return nullptr;
      }
      entries.push_back({*text(entry.at("label")), *text(entry.at("value"))});
    }
    // An empty list in the JSON is accepted but not stored, the same rule as in SetMultiValue.
    if (!entries.empty()) {
      content->MultiValues[static_cast<ABMultiPropertyID>(*index)] = std::move(entries);
    }
  }
  if (const auto image = json.find("image"); image != json.end()) {
    if (!image->is_array()) {
      return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(image->size());
    for (const auto& byte : *image) {
      // Each byte must be a whole number from 0 to 255. 300 or -1 refuses the person, where a
      // plain cast would quietly turn 300 into 44.
      if (!byte.is_number_unsigned() || byte.get<std::uint64_t>() > 255) {
        return nullptr;
      }
      bytes.push_back(static_cast<std::uint8_t>(byte.get<std::uint64_t>()));
    }
    content->Image = std::move(bytes);
  }
  // Made only after every check has passed, so a refused person is never half filled.
  auto person = Create();
  person->recordId_ = static_cast<ABRecordID>(number);
  person->content_ = std::move(content);
  return person;
}

} // namespace platform
