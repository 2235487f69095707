#include "platform/contacts/ABPerson.h"

#include "platform/base/JsonText.h"

#include <charconv>

namespace platform {
namespace {

// A property key of the file: a number from 0 to last.
int PropertyNumber(const std::string& key, int last, const nlohmann::json& person) {
  int property = -1;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), property);
  if (error != std::errc() || end != key.data() + key.size() || property < 0 || property > last) {
    throw nlohmann::json::other_error::create(501, "unknown property", &person);
  }
  return property;
}

} // namespace

std::optional<std::string> ABPerson::Value(ABPropertyID property) const {
  const auto it = values_.find(property);
  if (it == values_.end()) {
    return std::nullopt;
  }
  return it->second;
}

void ABPerson::SetValue(ABPropertyID property, std::optional<std::string> value) {
  if (value) {
    values_[property] = std::move(*value);
  } else {
    values_.erase(property);
  }
}

std::vector<ABMultiValueEntry> ABPerson::MultiValue(ABMultiPropertyID property) const {
  const auto it = multiValues_.find(property);
  return it != multiValues_.end() ? it->second : std::vector<ABMultiValueEntry>{};
}

void ABPerson::SetMultiValue(ABMultiPropertyID property, std::vector<ABMultiValueEntry> entries) {
  if (entries.empty()) {
    multiValues_.erase(property);
  } else {
    multiValues_[property] = std::move(entries);
  }
}

bool ABPerson::SameContent(const ABPerson& other) const {
  return values_ == other.values_ && multiValues_ == other.multiValues_ && image_ == other.image_;
}

std::string ABPerson::CompositeName() const {
  const std::string first = Value(ABPropertyID::FirstName).value_or("");
  const std::string last = Value(ABPropertyID::LastName).value_or("");
  return first.empty() || last.empty() ? first + last : first + " " + last;
}

nlohmann::json ABPerson::ToJson() const {
  nlohmann::json json = {{"id", recordId_}};
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [property, value] : values_) {
    values[std::to_string(static_cast<int>(property))] = value;
  }
  nlohmann::json multi = nlohmann::json::object();
  for (const auto& [property, entries] : multiValues_) {
    auto& list = multi[std::to_string(static_cast<int>(property))];
    for (const auto& entry : entries) {
      list.push_back({{"label", entry.Label}, {"value", entry.Value}});
    }
  }
  json["values"] = values;
  json["multi"] = multi;
  if (image_) {
    json["image"] = *image_;
  }
  return json;
}

std::shared_ptr<ABPerson> ABPerson::FromJson(const nlohmann::json& json) {
  auto person = Create();
  // Below the largest id, so that the next id after it still fits.
  person->recordId_ = static_cast<ABRecordID>(
      JsonText::Integer(json.at("id"), kABRecordInvalidID, MaxRecordId - 1));
  for (const auto& [key, value] : json.at("values").items()) {
    const int property = PropertyNumber(key, static_cast<int>(ABPropertyID::Birthday), json);
    person->values_[static_cast<ABPropertyID>(property)] = value.get<std::string>();
  }
  for (const auto& [key, list] : json.at("multi").items()) {
    const int property =
        PropertyNumber(key, static_cast<int>(ABMultiPropertyID::RelatedNames), json);
    auto& entries = person->multiValues_[static_cast<ABMultiPropertyID>(property)];
    for (const auto& entry : list) {
      entries.push_back(
          {entry.at("label").get<std::string>(), entry.at("value").get<std::string>()});
    }
  }
  if (json.contains("image")) {
    std::vector<std::uint8_t> image;
    for (const auto& byte : json.at("image")) {
      image.push_back(static_cast<std::uint8_t>(JsonText::Integer(byte, 0, 255)));
    }
    person->image_ = std::move(image);
  }
  return person;
}

} // namespace platform
