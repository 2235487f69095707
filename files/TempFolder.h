#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zelvor::files {

// A folder of its own, made fresh and removed with the object, for tests and benchmarks. The
// name is unique on the machine, so parallel runs (the sanitizer builds among them) never share
// one.
class TempFolder {
public:
  enum class Place {
    Disk,
    // Memory-backed where the system has it: for tests that write and sync files thousands of
    // times, where a disk would make each sync a wait.
    MemoryWherePossible,
  };

  explicit TempFolder(const std::string& stem, Place place = Place::Disk) {
    const bool memory =
        place == Place::MemoryWherePossible && std::filesystem::is_directory("/dev/shm");
    const std::filesystem::path base =
        memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / ("zelvor-" + stem + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

} // namespace zelvor::files
