/*
 * Keeps time-stamped entries in a list under one mutex and tells a listener of each new one. The
 * static Write finds the running device's journal and passes the text to Add, while readers get
 * copies that later writes do not touch.
 */
#include "platform/base/Journal.h"

#include "platform/Device.h"
#include "platform/base/Clock.h"

namespace platform {

void Journal::Add(std::string_view category, std::string text) {
  JournalEntry entry{Clock::Current()->Uptime().count(), std::string(category), std::move(text)};
  Listener listener;
  {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
    // Called from a copy after the lock is released, so a listener may read the journal without
    // deadlock.
    listener = listener_;
  }
  if (listener) {
    listener(entry);
  }
}

std::vector<JournalEntry> Journal::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> Journal::Texts(std::string_view category) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const auto& entry : entries_) {
    if (entry.Category == category) {
      texts.push_back(entry.Text);
    }
  }
  return texts;
}

// Both must match in full: "begin 1" does not find "begin 1 sync".
bool Journal::Contains(std::string_view category, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& entry : entries_) {
    if (entry.Category == category && entry.Text == text) {
      return true;
    }
  }
  return false;
}

void Journal::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void Journal::SetListener(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void Journal::Write(std::string_view category, std::string text) {
  if (Device* device = Device::Current()) {
    device->Journal().Add(category, std::move(text));
  }
}

} // namespace platform
