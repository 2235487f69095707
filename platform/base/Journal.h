#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every observable effect of the simulated phone, in the order it happened, with its time.
struct JournalEntry {
  std::int64_t UptimeMicros = 0;
  std::string Category;
  std::string Text;
};

class Journal {
public:
  using Listener = std::function<void(const JournalEntry&)>;

  void Add(std::string_view category, std::string text);
  std::vector<JournalEntry> Entries() const;
  // Entries of one category, texts only.
  std::vector<std::string> Texts(std::string_view category) const;
  bool Contains(std::string_view category, std::string_view text) const;
  void Clear();
  // Called for each new entry, on the thread that wrote it.
  void SetListener(Listener listener);

  // Writes to the running phone's journal; does nothing when no phone runs.
  static void Write(std::string_view category, std::string text);

private:
  mutable std::mutex mutex_;
  std::vector<JournalEntry> entries_;
  Listener listener_;
};

} // namespace platform
