/*
 * Lists and changes the app's user defaults by way of one table, KnownDefaults, which ties each
 * key to the kind of value it takes. Lines prints the table's keys first and then whatever else is
 * stored. Set finds the key in the table, strips the quotes, converts the text by the key's kind
 * and stores it with the setter for that kind. The conversion is complete before the setter is
 * called, so a refused value leaves the store as it was.
 */
#include "app/DefaultsEditor.h"

#include "app/ScenarioParser.h"
#include "app/StepTable.h"
#include "foundation/AppSettings.h"
#include "foundation/DefaultsKeys.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/sim/Phone.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace zelvor {
namespace {

// The user defaults the app reads, and what each holds.
enum class DefaultKind { Switch, Text, WholeNumber, Number };

// One row of the table: the stored key, and the kind that decides how Set reads its text.
struct KnownDefault {
  const char* Key;
  DefaultKind Kind;
};

// The order here is also the order of the listing and of the names in Set's refusal. A key added
// here gets a line even while unset, and can be set.
constexpr KnownDefault KnownDefaults[] = {
    {DefaultsKeys::UserNumberEnabledKey, DefaultKind::Switch},
    {DefaultsKeys::UserNumberKey, DefaultKind::Text},
    {DefaultsKeys::InfoAlertShownKey, DefaultKind::Switch},
    {DefaultsKeys::MemberPromptDeclinedKey, DefaultKind::Switch},
    {DefaultsKeys::NewsletterStateKey, DefaultKind::WholeNumber},
    {DefaultsKeys::StoredLatitudeKey, DefaultKind::Number},
    {DefaultsKeys::StoredLongitudeKey, DefaultKind::Number},
    {DefaultsKeys::StoredAccuracyKey, DefaultKind::Number},
    {DefaultsKeys::StoredTimestampKey, DefaultKind::Text},
    {AppSettings::Keys::IsMobileRegistered, DefaultKind::Switch},
    {AppSettings::Keys::MobileNumber, DefaultKind::Text},
};

// The words have to fit two places: in brackets after a listed value, and after "holds" in a
// refusal, as in "holds a whole number, not 'abc'".
const char* KindName(DefaultKind kind) {
  switch (kind) {
  case DefaultKind::Switch:
    return "a switch: on or off";
  case DefaultKind::Text:
    return "text";
  case DefaultKind::WholeNumber:
    return "a whole number";
  case DefaultKind::Number:
    return "a number";
  }
  return "";
}

std::string KnownDefaultNames() {
  std::string names;
  for (const auto& known : KnownDefaults) {
    names += (names.empty() ? "" : ", ") + std::string(known.Key);
  }
  return names;
}

// Whether the text is UTF-8, as the settings page's text fields always hold.
bool IsUtf8(const std::string& text) {
  // dump is strict by default and throws type_error on bytes that are not UTF-8. Only that outcome
  // matters, so the text it makes is dropped.
  try {
    static_cast<void>(nlohmann::json(text).dump());
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// A stored value as the defaults file holds it: text the app stored that is not UTF-8 shows
// U+FFFD for its bad bytes.
std::string Shown(const nlohmann::json& value) {
  // An indent of -1 keeps the value on one line. Strings come out in quotes, so the text true
  // shows as "true" and a switch as true; letters beyond ASCII are not escaped.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RequireRunningApp(const platform::Phone& phone) {
  if (!phone.IsAppRunning()) {
    throw StepError("the app is not running");
  }
}

} // namespace

std::vector<std::string> DefaultsEditor::Lines() const {
  RequireRunningApp(phone_);
  const auto values = platform::NSUserDefaults::StandardUserDefaults()->Snapshot();
  std::vector<std::string> lines;
  for (const auto& known : KnownDefaults) {
    const auto value = values.find(known.Key);
    lines.push_back(fmt::format("{} = {}  ({})", known.Key,
                                value == values.end() ? "(not set)" : Shown(*value),
                                KindName(known.Kind)));
  }
  for (const auto& item : values.items()) {
    const std::string& key = item.key();
    const auto isKnown = [&key](const KnownDefault& known) { return key == known.Key; };
    // The table's keys already have their line, so only the others are added, without a kind.
    if (std::none_of(std::begin(KnownDefaults), std::end(KnownDefaults), isKnown)) {
      lines.push_back(key + " = " + Shown(item.value()));
    }
  }
  return lines;
}

void DefaultsEditor::Set(const std::string& key, const std::string& written) {
  RequireRunningApp(phone_);
  const auto known = std::find_if(std::begin(KnownDefaults), std::end(KnownDefaults),
                                  [&key](const KnownDefault& k) { return key == k.Key; });
  if (known == std::end(KnownDefaults)) {
    throw StepError("the app reads no default '" + StepTable::Clipped(key) +
                    "'; it reads: " + KnownDefaultNames());
  }
  std::string value = written;
  // The length test catches a lone quote mark, which both begins and ends the text. `"a b"`
  // becomes `a b` and `""` the empty text; quotes further inside stay as they are. Quotes are
  // taken for every kind, so `"12"` is also a whole number.
  if (value.starts_with('"')) {
    if (value.size() < 2 || !value.ends_with('"')) {
      throw StepError("the value's closing quote is missing: " + StepTable::Clipped(value));
    }
    value = value.substr(1, value.size() - 2);
  } else if (value.find_first_of(StepTable::Blanks) != std::string::npos) {
    throw StepError("a value with spaces goes in quotes: defaults set " + key + " \"" +
                    StepTable::Clipped(value) + "\"");
  }
  auto defaults = platform::NSUserDefaults::StandardUserDefaults();
  // Builds the error and leaves the throwing to the case. It refers to value, so the message shows
  // the text without its outer quotes.
  const auto wrongKind = [&] {
    return StepError(key + " holds " + KindName(known->Kind) + ", not '" +
                     StepTable::Clipped(value) + "'");
  };
  switch (known->Kind) {
  case DefaultKind::Switch:
    // The words must match exactly: `On` or `1` is refused.
    if (value == "on" || value == "true") {
      defaults->SetBool(true, key);
    } else if (value == "off" || value == "false") {
      defaults->SetBool(false, key);
    } else {
      throw wrongKind();
    }
    break;
  case DefaultKind::Text:
    if (!IsUtf8(value)) {
      throw wrongKind();
    }
    defaults->SetString(value, key);
    break;
  case DefaultKind::WholeNumber: {
    // from_chars stops at the first character that does not fit, so rest must have reached the
    // end: `12a` is read as 12 with rest at the `a`, and refused. A number too large for 64 bits
    // sets error, and a leading blank or plus sign is not accepted.
    std::int64_t number = 0;
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || rest != value.data() + value.size()) {
      throw wrongKind();
    }
    defaults->SetInteger(number, key);
    break;
  }
  case DefaultKind::Number: {
    // from_chars also reads `inf` and `nan` as numbers, which is why the result must be finite as
    // well; `1e3` passes as 1000.
    double number = 0.0;
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || rest != value.data() + value.size() ||
        !std::isfinite(number)) {
      throw wrongKind();
    }
    defaults->SetDouble(number, key);
    break;
  }
  }
  // The system settings never lose what the owner set: a scenario must not play on as if saved.
  if (!defaults->Synchronize()) {
    throw StepError(key + " could not be saved: the app reads the new value only until it ends");
  }
}

} // namespace zelvor
