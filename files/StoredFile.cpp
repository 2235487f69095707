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
  if (!S_ISREG(info.st_mode)) {
    return Damaged(S_ISDIR(info.st_mode) ? "a folder in place of the file" : "not a regular file");
  }
  if (static_cast<std::uintmax_t>(info.st_size) > MaxBytes) {
    return Damaged("too large for a stored file");
  }
  Content content{State::Read, std::string(), std::string()};
  content.Text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Damaged(std::strerror(errno));
    }
    if (got == 0) {
      return content;
    }
    content.Text.append(buffer, static_cast<std::size_t>(got));
    // A file that grows while it is read.
    if (content.Text.size() > MaxBytes) {
      return Damaged("too large for a stored file");
    }
  }
}

} // namespace zelvor::files
