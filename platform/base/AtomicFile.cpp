#include "platform/base/AtomicFile.h"

#include "platform/base/Console.h"
#include "platform/base/Journal.h"
#include "platform/base/NSFileManager.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr const char* FolderNotSyncedLine = "a written file's folder could not be synced";

std::mutex hookMutex;
AtomicFile::WriteHook writeHook;

AtomicFile::WriteHook CurrentHook() {
  std::lock_guard lock(hookMutex);
  return writeHook;
}

// The rename itself lasts only once the folder's entry is on disk.
bool SyncFolder(const std::filesystem::path& folder) {
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = folderFd >= 0 && ::fsync(folderFd) == 0;
  if (folderFd >= 0) {
    ::close(folderFd);
  }
  return synced;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

} // namespace

void AtomicFile::SetWriteHook(WriteHook hook) {
  std::lock_guard lock(hookMutex);
  writeHook = std::move(hook);
}

AtomicFile::Content AtomicFile::Read(const std::filesystem::path& path) {
  return zelvor::files::StoredFile::Read(path);
}

// A file kept aside before may be all that is left of the owner's data: a later one goes
// beside it, never over it.
std::filesystem::path AtomicFile::AsideName(const std::filesystem::path& path,
                                            std::optional<std::string_view> content) {
  std::filesystem::path aside = path.string() + DamagedSuffix;
  std::error_code error;
  for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error));
       ++number) {
    if (content) {
      const auto kept = Read(aside);
      if (kept.Status == State::Read && kept.Text == *content) {
        return aside;
      }
    }
    aside = path.string() + DamagedSuffix + "." + std::to_string(number);
  }
  return aside;
}

std::optional<std::filesystem::path> AtomicFile::LastAside(const std::filesystem::path& path) {
  std::optional<std::filesystem::path> last;
  std::error_code error;
  std::filesystem::path aside = path.string() + DamagedSuffix;
  for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error));
       ++number) {
    last = aside;
    aside = path.string() + DamagedSuffix + "." + std::to_string(number);
  }
  return last;
}

bool AtomicFile::SetAside(const std::filesystem::path& path, std::string_view topic,
                          std::string_view what, std::string_view startingWith) {
  const std::filesystem::path aside = AsideName(path);
  const bool moved = Move(path, aside);
  Journal::Write(std::string(topic),
                 moved ? fmt::format("{} is damaged; moved aside to {}, starting with {}", what,
                                     aside.filename().string(), startingWith)
                       : fmt::format("{} is damaged and could not be moved aside; starting with "
                                     "{}, never saved over it",
                                     what, startingWith));
  return moved;
}

// The file is missing where a damaged one was moved aside and nothing has been written since:
// the run that moved it may have ended before the owner learnt of it.
void AtomicFile::TellKeptAside(const std::filesystem::path& path, std::string_view topic,
                               std::string_view what, std::string_view startingWith) {
  if (const auto aside = LastAside(path)) {
    Journal::Write(std::string(topic),
                   fmt::format("{} was damaged and is kept aside as {}; starting with {}", what,
                               aside->filename().string(), startingWith));
  }
}

bool AtomicFile::Move(const std::filesystem::path& from, const std::filesystem::path& to) {
  const WriteHook hook = CurrentHook();
  if (hook && !hook(to, WritePhase::Before)) {
    return false;
  }
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (error) {
    return false;
  }
  bool synced = SyncFolder(FolderOf(to));
  if (hook && !hook(to, WritePhase::After)) {
    synced = false;
  }
  if (!synced) {
    Console::WriteLine(FolderNotSyncedLine);
  }
  return true;
}

bool AtomicFile::Write(const std::filesystem::path& path, const std::string& content,
                       std::filesystem::perms mode) {
  const WriteHook hook = CurrentHook();
  if (hook && !hook(path, WritePhase::Before)) {
    return false;
  }
  std::error_code ec;
  const std::filesystem::path folder = FolderOf(path);
  if (!NSFileManager::CreatePrivateDirectories(folder)) {
    return false;
  }
  // A link where the file should be could send the content anywhere the link points.
  if (std::filesystem::is_symlink(path, ec)) {
    return false;
  }
  const std::filesystem::path temp = path.string() + ".tmp";
  // A temporary file left by a crash, or a link planted in its place, goes first; the new one
  // is then created afresh. The mode is set at creation, so a secret is never readable by
  // others, not even briefly.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        static_cast<mode_t>(mode));
  if (fd < 0) {
    return false;
  }
  bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
  const char* data = content.data();
  std::size_t left = content.size();
  while (ok && left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      ok = false;
      break;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) {
    ok = std::rename(temp.c_str(), path.c_str()) == 0;
  }
  if (!ok) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  bool synced = SyncFolder(folder);
  if (hook && !hook(path, WritePhase::After)) {
    synced = false;
  }
  // The new content is in place from here on, whatever the folder sync said: every reader
  // finds it, so the write counts as made. A caller that took it for failed would keep the old
  // state beside the new file; only a crash could still bring the old file back, as one before
  // the write would.
  if (!synced) {
    Console::WriteLine(FolderNotSyncedLine);
  }
  return true;
}

} // namespace platform
