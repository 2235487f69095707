/*
 * Builds a configuration by laying JSON properties over existing values, and hands out the one in
 * use. Loading a file checks its nesting before parsing it, then passes the result to
 * WithOverrides, which looks each property up by name in two tables, texts first and numbers
 * second. A refused property is logged and skipped while the others still apply, so one bad entry
 * does not cost the rest of the file.
 */
#include "core/CoreConfig.h"

#include "core/CoreLog.h"
#include "core/Environment.h"
#include "files/JsonNesting.h"
#include "files/StoredFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string_view>

namespace zelvor::core {
namespace {

// One row ties a JSON property name to the string member it sets, so that a single loop serves
// them all. headerText marks values that go into an HTTP header and may hold no line break.
struct TextSetting {
  std::string_view name;
  std::string CoreConfig::*member;
  bool headerText;
};

// Names are compared exactly, case included. A string member without a row here cannot be
// overridden: its property is reported as an unknown setting.
constexpr TextSetting textSettings[] = {
    {"ClientHeaderName", &CoreConfig::ClientHeaderName, true},
    {"ClientHeaderValue", &CoreConfig::ClientHeaderValue, true},
    {"PinRequestAddress", &CoreConfig::PinRequestAddress, false},
    {"SecondQueryKey", &CoreConfig::SecondQueryKey, false},
    {"PinQueryKey3", &CoreConfig::PinQueryKey3, false},
    {"PinQueryKey4", &CoreConfig::PinQueryKey4, false},
    {"SignUpAddress", &CoreConfig::SignUpAddress, false},
    {"SignUpQueryKey3", &CoreConfig::SignUpQueryKey3, false},
    {"SignUpQueryKey4", &CoreConfig::SignUpQueryKey4, false},
    {"SignUpQueryKey5", &CoreConfig::SignUpQueryKey5, false},
    {"SignUpQueryKey6", &CoreConfig::SignUpQueryKey6, false},
    {"ServiceParamA", &CoreConfig::ServiceParamA, false},
    {"ServiceParamB", &CoreConfig::ServiceParamB, false},
    {"ServiceParamC", &CoreConfig::ServiceParamC, false},
    {"ServerBaseAddress1", &CoreConfig::ServerBaseAddress1, false},
    {"ServerBaseAddress2", &CoreConfig::ServerBaseAddress2, false},
    {"ServerBaseAddress3", &CoreConfig::ServerBaseAddress3, false},
    {"ServicePathSuffix", &CoreConfig::ServicePathSuffix, false},
    {"PositionQueryA", &CoreConfig::PositionQueryA, false},
    {"PositionQueryFirst", &CoreConfig::PositionQueryFirst, false},
    {"PositionQueryCoordinates", &CoreConfig::PositionQueryCoordinates, false},
    {"PositionQueryFourth", &CoreConfig::PositionQueryFourth, false},
    {"PositionQueryFifth", &CoreConfig::PositionQueryFifth, false},
    {"PositionQuerySixth", &CoreConfig::PositionQuerySixth, false},
    {"PositionQueryTag", &CoreConfig::PositionQueryTag, false},
    {"PositionQueryVersion", &CoreConfig::PositionQueryVersion, false},
    {"PositionQueryAttempt", &CoreConfig::PositionQueryAttempt, false},
    {"SingleValueQuery", &CoreConfig::SingleValueQuery, false},
    {"PositionOkReply", &CoreConfig::PositionOkReply, false},
    {"PositionOkReplyB", &CoreConfig::PositionOkReplyB, false},
};

// Settings that are positive whole numbers; time-outs are written in milliseconds.
struct NumberSetting {
  std::string_view name;
  // A function rather than a member pointer, because the targets differ in type: durations and a
  // plain integer.
  void (*set)(CoreConfig&, std::int64_t);
  std::string_view unit;
};

// Each member given as template argument makes a separate plain function that fits the table's set
// pointer; 5000 is stored as 5000 ms.
template <std::chrono::milliseconds CoreConfig::*member>
void SetMilliseconds(CoreConfig& config, std::int64_t value) {
  config.*member = std::chrono::milliseconds(value);
}

constexpr NumberSetting numberSettings[] = {
    {"DefaultTimeoutMs", SetMilliseconds<&CoreConfig::DefaultTimeout>, "milliseconds"},
    {"FixedServerTimeoutMs", SetMilliseconds<&CoreConfig::FixedServerTimeout>, "milliseconds"},
    {"PositionSendTimeoutMs", SetMilliseconds<&CoreConfig::PositionSendTimeout>, "milliseconds"},
    {"SingleValueTimeoutMs", SetMilliseconds<&CoreConfig::SingleValueTimeout>, "milliseconds"},
    {"MaxReplyBytes", [](CoreConfig& config, std::int64_t value) { config.MaxReplyBytes = value; },
     "bytes"},
};

constexpr std::string_view ConfigLogPrefix = "config: ";

// Takes no value, so that none can slip into the log line.
void Reject(std::string_view name, std::string_view why) {
  CoreLog::Write(fmt::format("{}'{}' ignored: {}", ConfigLogPrefix, name, why));
}

// Returns whether the name belongs to this table, not whether the value was accepted. A refused
// value still returns true; otherwise WithOverrides would report the same property again as
// unknown.
bool ApplyText(CoreConfig& config, const std::string& name, const nlohmann::json& value) {
  for (const TextSetting& setting : textSettings) {
    if (setting.name != name) {
      continue;
    }
    // The type is tested first because get_ref would throw on a value that is not a string.
    if (!value.is_string()) {
      Reject(name, "not a text");
    } else if (setting.headerText &&
               value.get_ref<const std::string&>().find_first_of("\r\n") != std::string::npos) {
      // A CR or LF would end the header line early and let the rest of the value count as further
      // header lines.
      Reject(name, "line break in a header text");
    } else {
      config.*setting.member = value.get<std::string>();
    }
    return true;
  }
  return false;
}

// Returns by the same rule as ApplyText. A number written as 5000.0 is refused as well, since the
// JSON parser stores it as floating point.
bool ApplyNumber(CoreConfig& config, const std::string& name, const nlohmann::json& value) {
  for (const NumberSetting& setting : numberSettings) {
    if (setting.name != name) {
      continue;
    }
    // A time-out of zero would mean none at all to the HTTP layer.
    if (!value.is_number_integer() || value.get<std::int64_t>() <= 0) {
      Reject(name, fmt::format("not a positive whole number of {}", setting.unit));
    } else {
      setting.set(config, value.get<std::int64_t>());
    }
    return true;
  }
  return false;
}

// Namespace-scope so that it outlives the worker pool, which is created on first use.
const std::shared_ptr<const CoreConfig> defaults = std::make_shared<const CoreConfig>();

} // namespace

CoreConfig CoreConfig::WithOverrides(const nlohmann::json& overrides) const {
  // Changes go to a copy; the configuration this is called on stays as it was.
  CoreConfig result = *this;
  if (!overrides.is_object()) {
    CoreLog::Write(
        fmt::format("{}overrides are not a JSON object; defaults kept", ConfigLogPrefix));
    return result;
  }
  for (const auto& [name, value] : overrides.items()) {
    if (!ApplyText(result, name, value) && !ApplyNumber(result, name, value)) {
      Reject(name, "unknown setting");
    }
  }
  return result;
}

CoreConfig CoreConfig::LoadFile(const std::string& path) {
  const auto file = files::StoredFile::Read(path);
  if (file.Status == files::StoredFile::State::Missing) {
    return CoreConfig();
  }
  // Too deep a text is damage like any other: copying or writing it out would recurse per level.
  const nlohmann::json overrides =
      file.Status == files::StoredFile::State::Read &&
              files::JsonNesting::Depth(file.Text) <= files::JsonNesting::MaxDepth
          ? nlohmann::json::parse(file.Text, nullptr, false)
          : nlohmann::json(nlohmann::json::value_t::discarded);
  // Discarded covers three cases: a file that exists but could not be read, nesting beyond the
  // limit, and malformed JSON, for which parse returns this value instead of throwing because its
  // exceptions are switched off.
  if (overrides.is_discarded()) {
    CoreLog::Write(
        fmt::format("{}the configuration file is damaged; defaults kept", ConfigLogPrefix));
    return CoreConfig();
  }
  // Well-formed JSON that is no object, such as [], gets this far and is reported by
  // WithOverrides.
  return CoreConfig().WithOverrides(overrides);
}

std::shared_ptr<const CoreConfig> CoreConfig::Current() {
  // Held in a local so that the test and the result come from the same environment. The returned
  // pointer keeps its configuration alive for as long as the caller holds it.
  const auto environment = Environment::Current();
  return environment->Configuration ? environment->Configuration : defaults;
}

} // namespace zelvor::core
