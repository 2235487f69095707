#pragma once

#include "foundation/Application.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/MainQueue.h"
#include "tests/support/MapScreenFixture.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <mutex>
#include <set>

namespace zelvor::test {

// Thrown by the write hook where a test ends the app.
struct AppKilled {};

// The map screen over a data folder that outlives the phone: a test can end the app in the
// middle of any file write (the hook on every atomic write finds the points) and start the
// phone again over what reached the disk, the address book included.
class RoadFailureFixture : public MapScreenFixture {
protected:
  using Phase = platform::AtomicFile::WritePhase;

  struct KillPoint {
    int Write = 0;
    platform::AtomicFile::WritePhase Phase = platform::AtomicFile::WritePhase::Before;
  };

  void SetUp() override {
    MapScreenFixture::SetUp();
    StartAfresh();
    platform::AtomicFile::SetWriteHook(
        [this](const std::filesystem::path& path, Phase phase) { return OnWrite(path, phase); });
  }

  void TearDown() override {
    {
      std::lock_guard lock(mutex_);
      dead_ = true;
    }
    MapScreenFixture::TearDown();
    platform::AtomicFile::SetWriteHook({});
  }

  // The test begins again, for a case that needs what an earlier one found: a new phone over an
  // empty data folder, no write seen or failing.
  void StartAfresh() {
    {
      std::lock_guard lock(mutex_);
      dead_ = true;
    }
    phone.reset();
    std::filesystem::remove_all(folder_);
    {
      std::lock_guard lock(mutex_);
      written_.clear();
      unwritable_.clear();
      failing_.reset();
    }
    StartPhone();
  }

  // A new phone over the same data folder: whatever the app had not written is gone.
  void StartPhone() {
    phone.reset();
    {
      std::lock_guard lock(mutex_);
      dead_ = false;
      kill_.reset();
      fullFrom_.reset();
    }
    platform::PhoneOptions options;
    options.DataFolder = folder_;
    phone = MakePhone(options);
    phone->SetAppEntry(&Application::Main);
  }

  // Runs one step of the owner; false when the app was ended during it.
  bool Step(const std::function<void()>& step) {
    try {
      step();
      return true;
    } catch (const AppKilled&) {
      return false;
    }
  }

  void KillAt(KillPoint point) {
    std::lock_guard lock(mutex_);
    kill_ = point;
  }
  void FailWritesOf(const std::string& fileName) {
    std::lock_guard lock(mutex_);
    unwritable_.insert(fileName);
  }
  void StopFailingWrites() {
    std::lock_guard lock(mutex_);
    unwritable_.clear();
    failing_.reset();
    fullFrom_.reset();
  }
  // The write of that index fails (it still counts as a write point).
  void FailWriteAt(int write) {
    std::lock_guard lock(mutex_);
    failing_ = write;
  }
  // The disk is full from the write of that index until the app ends.
  void FailWritesFrom(int write) {
    std::lock_guard lock(mutex_);
    fullFrom_ = write;
  }
  // Every write so far, by file name.
  std::vector<std::string> Writes() {
    std::lock_guard lock(mutex_);
    return written_;
  }
  int WriteCount() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(written_.size());
  }

  std::filesystem::path PendingFile() const {
    return folder_ / MapScreenTexts::SubstitutionFileName;
  }

  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The road's own temporary people left in the book.
  int PositionContacts() {
    const std::string label = platform::LocalizedString(MapScreenTexts::PositionContactLabelKey);
    int count = 0;
    for (const auto& person : phone->Contacts().People()) {
      count += person->Value(platform::ABPropertyID::LastName) == label ? 1 : 0;
    }
    return count;
  }

  bool HasDuplicates() {
    const auto book = Book();
    return std::adjacent_find(book.begin(), book.end()) != book.end();
  }

  // The tables write and sync files thousands of times.
  const TempFolder temp_{"road", TempFolder::Place::MemoryWherePossible};
  const std::filesystem::path& folder_ = temp_.Path();

private:
  bool OnWrite(const std::filesystem::path& path, Phase phase) {
    std::unique_lock lock(mutex_);
    if (dead_) {
      return false; // the app is gone: nothing more reaches the disk
    }
    const std::string name = path.filename().string();
    if (phase == Phase::Before) {
      written_.push_back(name);
      const int index = static_cast<int>(written_.size()) - 1;
      if (unwritable_.count(name) != 0 || failing_ == index || (fullFrom_ && index >= *fullFrom_)) {
        return false;
      }
    }
    const int index = static_cast<int>(written_.size()) - 1;
    if (kill_ && kill_->Write == index && kill_->Phase == phase) {
      dead_ = true;
      lock.unlock();
      if (platform::MainQueue::IsMainThread()) {
        throw AppKilled{};
      }
      return false;
    }
    return true;
  }

  std::mutex mutex_;
  bool dead_ = false;
  std::optional<KillPoint> kill_;
  std::set<std::string> unwritable_;
  std::optional<int> failing_;
  std::optional<int> fullFrom_;
  std::vector<std::string> written_;
};

} // namespace zelvor::test
