#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace zelvor::files {

// Reading a file the app keeps in its data folder, which anyone with access to the folder may
// have replaced: by a folder, a link, a named pipe or a device. The read never blocks on such a
// thing and never follows a link; what is not a regular file, or cannot be read to its end, is
// damaged, so that a loader keeps it aside rather than writing over it. Standard library and
// system calls only, so that every layer may use it.
class StoredFile {
public:
  enum class State {
    Missing, // no such file: a first launch
    Read,    // the whole content is in Text
    Damaged, // something is there that cannot be read as the file; Reason says what
  };

  struct Content {
    State Status = State::Missing;
    std::string Text;
    std::string Reason;
  };

  // Several times the largest file the app keeps (an address book of 20,000 people is a few
  // MB); a larger one (a sparse file costs nothing to plant) is damaged rather than read.
  static constexpr std::uintmax_t MaxBytes = std::uintmax_t(64) << 20;

  // The content as it was when opened: a file that is longer or shorter by the end of the read
  // is being changed under the reader, and damaged.

  static Content Read(const std::filesystem::path& path);
};

} // namespace zelvor::files
