#include "files/StoredFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace zelvor::test {
namespace {

namespace fs = std::filesystem;
using files::StoredFile;
using State = StoredFile::State;

class StoredFileTest : public ::testing::Test {
protected:
  fs::path Write(const std::string& name, const std::string& content) {
    std::ofstream(folder / name, std::ios::binary) << content;
    return folder / name;
  }

  TempFolder temp{"stored"};
  const fs::path& folder = temp.Path();
};

TEST_F(StoredFileTest, AFileIsReadWholeAndAnAbsentOneIsMissing) {
  const std::string big(200000, 'x');
  for (const std::string& content : {std::string(), std::string("{\"a\":1}"), big}) {
    const auto read = StoredFile::Read(Write("file.json", content));
    EXPECT_EQ(read.Status, State::Read);
    EXPECT_EQ(read.Text, content);
  }
  EXPECT_EQ(StoredFile::Read(folder / "absent.json").Status, State::Missing);
  EXPECT_EQ(StoredFile::Read(folder / "file.json" / "below").Status, State::Missing);
}

// Whatever stands in the file's place, the read comes back at once and says it is damaged.
TEST_F(StoredFileTest, AnythingButARegularFileIsDamagedAndNeverBlocks) {
  const fs::path target = Write("target.json", "{}");
  fs::create_directory(folder / "folder.json");
  fs::create_symlink(target, folder / "link.json");
  fs::create_symlink(folder / "gone.json", folder / "dangling.json");
  ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0);
  const fs::path cases[] = {folder / "folder.json", folder / "link.json", folder / "dangling.json",
                            folder / "pipe.json", "/dev/null",
                            // A regular file whose read fails: an I/O error.
                            "/proc/self/mem"};
  for (const auto& path : cases) {
    SCOPED_TRACE(path);
    const auto read = StoredFile::Read(path);
    EXPECT_EQ(read.Status, State::Damaged);
    EXPECT_TRUE(read.Text.empty());
    EXPECT_FALSE(read.Reason.empty());
  }
}

// A sparse file costs nothing to plant, whatever size it claims: past the largest stored file
// it is damaged, and nothing of that size is ever held.
TEST_F(StoredFileTest, AFileLargerThanAnyStoredFileIsDamaged) {
  for (const std::uintmax_t size :
       {StoredFile::MaxBytes + 1, std::uintmax_t(1) << 30, std::uintmax_t(1) << 43}) {
    SCOPED_TRACE(size);
    const fs::path file = Write("huge.json", "{");
    fs::resize_file(file, size);
    const auto read = StoredFile::Read(file);
    EXPECT_EQ(read.Status, State::Damaged);
    EXPECT_TRUE(read.Text.empty());
    EXPECT_FALSE(read.Reason.empty());
  }
}

// The read takes what the file held when it was opened: a file whose content runs past the
// size it gave (as one that grows while it is read does) is damaged, not followed.
TEST_F(StoredFileTest, AFileLongerThanItsSizeIsDamaged) {
  // A regular file that says it is empty and yet has content.
  const auto read = StoredFile::Read("/proc/self/status");
  EXPECT_EQ(read.Status, State::Damaged);
  EXPECT_TRUE(read.Text.empty());
  EXPECT_FALSE(read.Reason.empty());
}

} // namespace
} // namespace zelvor::test
