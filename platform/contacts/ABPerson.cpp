#include "platform/contacts/ABPerson.h"

namespace platform {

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
  person->recordId_ = json.at("id").get<ABRecordID>();
  for (const auto& [key, value] : json.at("values").items()) {
    const int property = std::stoi(key);
    if (property < 0 || property > static_cast<int>(ABPropertyID::Birthday)) {
      throw nlohmann::json::other_error::create(501, "unknown property", &json);
    }
    person->values_[static_cast<ABPropertyID>(property)] = value.get<std::string>();
  }
  for (const auto& [key, list] : json.at("multi").items()) {
    const int property = std::stoi(key);
    if (property < 0 || property > static_cast<int>(ABMultiPropertyID::RelatedNames)) {
      throw nlohmann::json::other_error::create(501, "unknown property", &json);
    }
    auto& entries = person->multiValues_[static_cast<ABMultiPropertyID>(property)];
    for (const auto& entry : list) {
      entries.push_back({entry.at("label").get<std::string>(), entry.at("value").get<std::string>()});
    }
  }
  if (json.contains("image")) {
    person->image_ = json.at("image").get<std::vector<std::uint8_t>>();
  }
  return person;
}

} // namespace platform
