#pragma once

#include "files/StoredFile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file reads and crash-safe writes: a write goes to a temporary file beside the target,
// is flushed to disk and renamed over it, and the folder is synced, so readers see the old or
// the new content, never half. Files are owner-only unless a mode says otherwise, folders made
// on the way are 0700, and a symbolic link in place of the target is refused, not followed.
class AtomicFile {
public:
  using Content = zelvor::files::StoredFile::Content;
  using State = zelvor::files::StoredFile::State;
  // The content; whatever is there but cannot be read as a file (a folder, a pipe, a link, a
  // read error) is damaged. Never blocks and never follows a link.
  static Content Read(const std::filesystem::path& path);
  // Moves a damaged file out of the way, to the same name with DamagedSuffix (and a number from
  // 2 on when that is taken), so that the owner keeps it and the next write starts afresh, and
  // says so once in the journal under the topic ("<what> is damaged; ..."). False when it could
  // not be moved: the caller then never writes over it.
  static constexpr const char* DamagedSuffix = ".damaged";
  // Where SetAside puts a damaged file: the first of those names that is free, or, given the
  // content, one that already holds exactly it.
  static std::filesystem::path AsideName(const std::filesystem::path& path,
                                         std::optional<std::string_view> content = std::nullopt);
  static bool SetAside(const std::filesystem::path& path, std::string_view topic,
                       std::string_view what, std::string_view startingWith);
  // The last damaged file kept aside beside path, if any.
  static std::optional<std::filesystem::path> LastAside(const std::filesystem::path& path);
  // For a loader that finds its file missing: says again, in SetAside's words, that a damaged
  // one is kept aside, as no file has been written in its place since.
  static void TellKeptAside(const std::filesystem::path& path, std::string_view topic,
                            std::string_view what, std::string_view startingWith);
  // Renames a file within its folder and syncs the folder; the write hook sees it as a write
  // of the new name. False, with nothing moved, when it could not be renamed.
  static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
  // False when any step failed; the old file is then left as it was. Once the new file is in
  // place the write counts as made, even when syncing the folder, the last step, failed.
  static bool Write(const std::filesystem::path& path, const std::string& content,
                    std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_write);

  // Tests watch every write through one hook, called before anything is written (false fails
  // the write) and after the new file is in place (false: the folder could not be synced). It
  // may throw to end the app at that point.
  enum class WritePhase { Before, After };
  using WriteHook = std::function<bool(const std::filesystem::path& path, WritePhase phase)>;
  static void SetWriteHook(WriteHook hook);
};

} // namespace platform
