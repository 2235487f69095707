/*
 * Loads a whole file into memory through a single descriptor, so the type check, the size check
 * and the reads all concern the same opened file even if the path is replaced meanwhile. The size
 * taken at the start fixes the buffer; the loop fills it and then probes for one more byte. System
 * call failures end up as a Content with a reason, not as exceptions.
 */
#include "files/StoredFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvor::files {
namespace {

StoredFile::Content Damaged(std::string reason) {
  return {StoredFile::State::Damaged, std::string(), std::move(reason)};
}

// Closes the file on every return path; a copy would close the same number twice.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int Get() const { return fd_; }

private:
  int fd_;
};

} // namespace

StoredFile::Content StoredFile::Read(const std::filesystem::path& path) {
  // Non-blocking: opening a named pipe would otherwise wait for a writer that never comes.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) {
    // Kept at once, because later calls may overwrite errno.
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      return {};
    }
    return Damaged(error == ELOOP ? "a link in place of the file" : std::strerror(error));
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) {
    return Damaged(std::strerror(errno));
  }
  // Checked before the size, which says nothing useful about a device or pipe.
  if (!S_ISREG(info.st_mode)) {
    return Damaged(S_ISDIR(info.st_mode) ? "a folder in place of the file" : "not a regular file");
  }
  if (static_cast<std::uintmax_t>(info.st_size) > MaxBytes) {
    return Damaged("too large for a stored file");
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  Content content{State::Read, std::string(size, '\0'), std::string()};
  std::size_t got = 0;
  // One byte past the size tells a file that grew.
  char beyond = 0;
  while (true) {
    const bool atEnd = got == size;
    const ssize_t n = atEnd ? ::read(fd.Get(), &beyond, 1)
                            : ::read(fd.Get(), content.Text.data() + got, size - got);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Damaged(std::strerror(errno));
    }
    // With a size of 5 and reads of 3 and 2 bytes, the third read is the probe, where 0 means
    // complete. An empty file goes straight to the probe.
    if (atEnd) {
      return n == 0 ? content : Damaged("the file grew while it was read");
    }
    if (n == 0) {
      return Damaged("the file shrank while it was read");
    }
    got += static_cast<std::size_t>(n);
  }
}

} // namespace zelvor::files
