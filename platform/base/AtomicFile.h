#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Whole-file reads and crash-safe writes: a write goes to a temporary file beside the target,
// is flushed to disk and renamed over it, and the folder is synced, so readers see the old or
// the new content, never half. Files are owner-only unless a mode says otherwise, folders made
// on the way are 0700, and a symbolic link in place of the target is refused, not followed.
class AtomicFile {
public:
  // The content, or none when the file does not exist or cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& path);
  // False when any step failed; the old file is then left as it was, unless only the last step,
  // syncing the folder, failed.
  static bool Write(const std::filesystem::path& path, const std::string& content,
                    std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_write);

  // Tests watch every write through one hook, called before anything is written (false fails
  // the write) and after a write succeeded. It may throw to end the app at that point.
  enum class WritePhase { Before, After };
  using WriteHook = std::function<bool(const std::filesystem::path& path, WritePhase phase)>;
  static void SetWriteHook(WriteHook hook);
};

} // namespace platform
