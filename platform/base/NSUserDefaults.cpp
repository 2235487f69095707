/*
 * Keeps all settings as one JSON object in memory, loaded from the file at construction. Setters
 * change memory only; nothing reaches the disk until Synchronize writes the whole object. Getters
 * convert what is stored and fall back to none, 0 or false instead of raising. mutex_ guards the
 * values and writeMutex_ puts writers in line; Synchronize takes writeMutex_ first.
 */
#include "platform/base/NSUserDefaults.h"

#include "platform/Device.h"
#include "platform/Process.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Journal.h"
#include "platform/base/JsonText.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr const char* JournalTopic = "defaults";
constexpr const char* FileWhat = "user defaults file";
constexpr const char* StartingWith = "empty defaults";

// True counts as 1 and false as 0. Text goes through std::stod, which also reads the "nan", "inf"
// and "-inf" that SetDouble stores. None when stod throws, and for null, arrays and objects.
std::optional<double> AsNumber(const nlohmann::json& value) {
  if (value.is_number()) {
    return value.get<double>();
  }
  if (value.is_boolean()) {
    return value.get<bool>() ? 1.0 : 0.0;
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    try {
      std::size_t used = 0;
      const double parsed = std::stod(text, &used);
      return parsed;
    } catch (...) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

} // namespace

NSUserDefaults::NSUserDefaults(std::filesystem::path file) : file_(std::move(file)) {
  const auto content = AtomicFile::Read(file_);
  if (content.Status == AtomicFile::State::Missing) {
    AtomicFile::TellKeptAside(file_, JournalTopic, FileWhat, StartingWith);
    return;
  }
  if (content.Status == AtomicFile::State::Read) {
    try {
      auto parsed = JsonText::Parse(content.Text);
      // Set indexes values_ by key, which nlohmann::json refuses on an array or a plain value, so
      // any other JSON counts as damage.
      if (parsed.is_object()) {
        values_ = std::move(parsed);
        return;
      }
    } catch (const nlohmann::json::exception&) {
    }
  }
  // The user's own number and every setting may be in it: kept, never written over.
  damaged_ = !AtomicFile::SetAside(file_, JournalTopic, FileWhat, StartingWith);
}

std::shared_ptr<NSUserDefaults> NSUserDefaults::StandardUserDefaults() {
  return Device::RequireCurrent().Process().Defaults();
}

std::optional<std::string> NSUserDefaults::StringForKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) {
    return std::nullopt;
  }
  if (it->is_string()) {
    return it->get<std::string>();
  }
  if (it->is_number()) {
    // A number reads as its JSON text, 5 as "5"; a boolean, array or object reads as none.
    return it->dump();
  }
  return std::nullopt;
}

std::int64_t NSUserDefaults::IntegerForKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) {
    return 0;
  }
  // Past the 64-bit range a stored number would wrap round, even to a negative one.
  if (it->is_number_unsigned()) {
    // This case must come before the next one, since nlohmann::json counts unsigned numbers as
    // integers too. 9223372036854775807 is returned as it is; 9223372036854775808 gives 0.
    const auto value = it->get<std::uint64_t>();
    return value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? static_cast<std::int64_t>(value)
               : 0;
  }
  if (it->is_number_integer()) {
    return it->get<std::int64_t>();
  }
  const auto number = AsNumber(*it);
  // The limit has no exact double and rounds up to 2 to the power 63, itself too large for the
  // cast, hence >= and not >. The cast is undefined for values out of range, infinities and
  // not-a-number.
  if (!number || !std::isfinite(*number) ||
      std::fabs(*number) >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
    return 0;
  }
  // Cuts toward zero: 2.7 gives 2 and -2.7 gives -2.
  return static_cast<std::int64_t>(*number);
}

double NSUserDefaults::DoubleForKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) {
    return 0.0;
  }
  return AsNumber(*it).value_or(0.0);
}

bool NSUserDefaults::BoolForKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) {
    return false;
  }
  if (it->is_string()) {
    const std::string& text = it->get_ref<const std::string&>();
    // Other text falls through to AsNumber, so "1" is true, while "0" and "no" are false.
    if (text == "YES" || text == "yes" || text == "true" || text == "TRUE") {
      return true;
    }
  }
  const auto number = AsNumber(*it);
  return number && *number != 0.0;
}

bool NSUserDefaults::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.contains(key);
}

void NSUserDefaults::Set(std::string_view key, nlohmann::json value) {
  std::lock_guard lock(mutex_);
  // Replaces the old value whatever its type was, so a key can change from text to number.
  values_[std::string(key)] = std::move(value);
}

void NSUserDefaults::SetString(std::string_view value, std::string_view key) {
  Set(key, std::string(value));
}
void NSUserDefaults::SetInteger(std::int64_t value, std::string_view key) { Set(key, value); }
void NSUserDefaults::SetDouble(double value, std::string_view key) {
  // JSON has no not-a-number or infinities; those are kept as text and read back as numbers.
  if (std::isfinite(value)) {
    Set(key, value);
  } else {
    Set(key, std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf"));
  }
}
void NSUserDefaults::SetBool(bool value, std::string_view key) { Set(key, value); }

void NSUserDefaults::RemoveObjectForKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  values_.erase(std::string(key));
}

bool NSUserDefaults::Synchronize() {
  // Held from the copy to the end of the write, so that two calls cannot put an older copy over a
  // newer one.
  std::lock_guard writeLock(writeMutex_);
  std::string content;
  {
    std::lock_guard lock(mutex_);
    // Only the copy to text needs mutex_; getters and setters need not wait for the disk.
    content = JsonText::Dump(values_);
  }
  // With damaged_ set the write is not even tried, which leaves the file that could not be moved
  // as it is.
  if (damaged_ || !AtomicFile::Write(file_, content)) {
    Journal::Write(JournalTopic, "save failed");
    return false;
  }
  return true;
}

nlohmann::json NSUserDefaults::Snapshot() const {
  std::lock_guard lock(mutex_);
  // A copy taken under the lock, so the caller can read it while other threads change settings.
  return values_;
}

} // namespace platform
