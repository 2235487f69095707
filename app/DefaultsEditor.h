#pragma once

#include <string>
#include <vector>

namespace platform {
class Phone;
}

namespace zelvor {

// Stands in for the app's page in the system settings: shows the user defaults the app reads and
// sets one from the text the owner writes, refusing a key the app does not read and a value that
// is not of the key's kind. The stored file may hold anything the owner put there.
class DefaultsEditor {
public:
  explicit DefaultsEditor(platform::Phone& phone) : phone_(phone) {}

  // Each key the app reads with its stored value (or "(not set)") and its kind, then every other
  // stored key with its value. Throws StepError while the app is not running.
  std::vector<std::string> Lines() const;
  // The value as written: a word, or text in double quotes that may hold blanks or be empty.
  // Throws StepError, changing nothing, for what the app would not read; and when the value
  // could not be saved.
  void Set(const std::string& key, const std::string& written);

private:
  platform::Phone& phone_;
};

} // namespace zelvor
