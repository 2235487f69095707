#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Single-valued properties of a person that an app may write.
enum class ABPropertyID {
  FirstName,
  LastName,
  MiddleName,
  Prefix,
  Suffix,
  Nickname,
  FirstNamePhonetic,
  LastNamePhonetic,
  MiddleNamePhonetic,
  Organization,
  Department,
  JobTitle,
  Note,
  Birthday,
};

// Multi-valued properties: labelled entries.
enum class ABMultiPropertyID {
  Phone,
  Email,
  Address,
  Date,
  InstantMessage,
  SocialProfile,
  URL,
  RelatedNames,
};

inline constexpr const char* ABPhoneMainLabel = "_$!<Main>!$_";
inline constexpr const char* ABPhoneMobileLabel = "_$!<Mobile>!$_";

struct ABMultiValueEntry {
  std::string Label;
  std::string Value;
  friend bool operator==(const ABMultiValueEntry&, const ABMultiValueEntry&) = default;
};

using ABRecordID = std::int32_t;
inline constexpr ABRecordID kABRecordInvalidID = -1;
// The highest id a book hands out; the counter stays one above it.
inline constexpr ABRecordID kABRecordMaxID = std::numeric_limits<ABRecordID>::max() - 1;

// A person record. People compare by content; the record id tells which book entry it is.
//
// The content is shared between copies and never changed: a change gives this person a new
// content. A copy of a whole book so costs a count per person, the copies stay independent both
// ways, and copies may be read on other threads while the person they came from changes.
class ABPerson {
public:
  ABPerson();
  // A move copies too: a person moved from stays whole.
  ABPerson(const ABPerson&) = default;
  ABPerson& operator=(const ABPerson&) = default;

  static std::shared_ptr<ABPerson> Create() { return std::make_shared<ABPerson>(); }

  ABRecordID RecordID() const { return recordId_; }
  void SetRecordID(ABRecordID id) { recordId_ = id; }

  std::optional<std::string> Value(ABPropertyID property) const;
  void SetValue(ABPropertyID property, std::optional<std::string> value);
  std::vector<ABMultiValueEntry> MultiValue(ABMultiPropertyID property) const;
  // The same entries, read where they are: for a pass over a whole book. Valid while this
  // person is not changed.
  const std::vector<ABMultiValueEntry>& MultiValueEntries(ABMultiPropertyID property) const;
  void SetMultiValue(ABMultiPropertyID property, std::vector<ABMultiValueEntry> entries);
  std::optional<std::vector<std::uint8_t>> ImageData() const { return content_->Image; }
  void SetImageData(std::optional<std::vector<std::uint8_t>> image);

  // Everything but the record id is equal.
  bool SameContent(const ABPerson& other) const;
  // First and last name, for the phone's own displays.
  std::string CompositeName() const;

  nlohmann::json ToJson() const;
  // The person, or null when the record is damaged (a wrong kind, an unknown property, a
  // number outside its type). Never throws.
  static std::shared_ptr<ABPerson> FromJson(const nlohmann::json& json) noexcept;
  std::shared_ptr<ABPerson> Clone() const { return std::make_shared<ABPerson>(*this); }

private:
  struct Content {
    std::map<ABPropertyID, std::string> Values;
    std::map<ABMultiPropertyID, std::vector<ABMultiValueEntry>> MultiValues;
    std::optional<std::vector<std::uint8_t>> Image;
  };
  static const std::shared_ptr<const Content>& EmptyContent();

  ABRecordID recordId_ = kABRecordInvalidID;
  std::shared_ptr<const Content> content_;
};

} // namespace platform
