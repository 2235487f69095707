#include "platform/base/AtomicFile.h"
#include "platform/base/Keychain.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/sim/SimulatedContacts.h"
#include "tests/support/PhoneFixture.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace zelvor::test {
namespace {

namespace fs = std::filesystem;

unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000;
}

std::string Content(const fs::path& path) { return platform::AtomicFile::Read(path).Text; }

class FileSafetyTest : public PhoneFixture {
protected:
  fs::path Folder() const { return phone->DataFolder(); }
};

TEST_F(FileSafetyTest, EveryFileIsOwnerOnlyAndNewFoldersArePrivate) {
  // A data folder that does not exist yet, as the runner's --data may name.
  phone.reset();
  const TempFolder temp("file-safety");
  platform::PhoneOptions options;
  options.DataFolder = temp / "data";
  phone = MakePhone(options);
  EXPECT_EQ(ModeOf(options.DataFolder), 0700u);

  auto defaults = platform::NSUserDefaults::StandardUserDefaults();
  defaults->SetString("x", "key");
  ASSERT_TRUE(defaults->Synchronize());
  ASSERT_TRUE(platform::Keychain::Default()->SetItem("pin", "1234"));
  phone->Contacts().AddPerson(platform::ABPerson());
  for (const char* name : {"defaults.json", "keychain.json", "contacts.json"}) {
    EXPECT_EQ(ModeOf(options.DataFolder / name), 0600u) << name;
  }
  // A file written into folders that do not exist yet.
  const fs::path data = options.DataFolder / "share" / "zelvor";
  ASSERT_TRUE(platform::AtomicFile::Write(data / "file.json", "{}"));
  EXPECT_EQ(ModeOf(options.DataFolder / "share"), 0700u);
  EXPECT_EQ(ModeOf(data), 0700u);
  EXPECT_EQ(ModeOf(data / "file.json"), 0600u);
  phone.reset();
}

TEST_F(FileSafetyTest, APhoneThatCannotMakeItsFolderLeavesNoneRunning) {
  phone.reset();
  const TempFolder temp("file-safety");
  std::ofstream(temp / "file") << "not a folder";
  // Only the folder itself is made: a path whose folder is missing is a mistyped one, and no
  // chain of folders is made for it. The error names the folder and why.
  const struct {
    fs::path folder;
    std::string message;
  } cases[] = {
      {temp / "file" / "data",
       "cannot create the data folder " + (temp / "file" / "data").string() +
           ": the folder it would be in, " + (temp / "file").string() + ", is not a folder"},
      {temp / "file", "the data folder " + (temp / "file").string() + " is not a folder"},
      {temp / "missing" / "data",
       "cannot create the data folder " + (temp / "missing" / "data").string() +
           ": the folder it would be in, " + (temp / "missing").string() + ", does not exist"},
  };
  for (const auto& c : cases) {
    platform::PhoneOptions options;
    options.DataFolder = c.folder;
    try {
      MakePhone(options);
      ADD_FAILURE() << c.folder << " was taken";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_EQ(platform::Phone::Current(), nullptr);
  }
  EXPECT_FALSE(fs::exists(temp / "missing"));
  // The next phone starts as if the failed one never was.
  phone = MakePhone();
  EXPECT_EQ(platform::Phone::Current(), phone.get());
}

TEST_F(FileSafetyTest, AWriteNeverFollowsALink) {
  const fs::path target = Folder() / "defaults.json";
  const fs::path elsewhere = Folder() / "elsewhere.txt";
  std::ofstream(elsewhere) << "keep";

  // A link in place of the file: refused, and what it points at is untouched.
  fs::create_symlink(elsewhere, target);
  EXPECT_FALSE(platform::AtomicFile::Write(target, "{}"));
  EXPECT_EQ(Content(elsewhere), "keep");
  EXPECT_TRUE(fs::is_symlink(target));
  fs::remove(target);

  // A link, or a leftover of a crash, where the temporary file goes: replaced, not followed.
  fs::create_symlink(elsewhere, target.string() + ".tmp");
  EXPECT_TRUE(platform::AtomicFile::Write(target, "{\"a\":1}"));
  EXPECT_EQ(Content(elsewhere), "keep");
  EXPECT_EQ(Content(target), "{\"a\":1}");
  std::ofstream(target.string() + ".tmp") << "half a fi";
  EXPECT_TRUE(platform::AtomicFile::Write(target, "{\"a\":2}"));
  EXPECT_EQ(Content(target), "{\"a\":2}");
  EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST_F(FileSafetyTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  const std::string bad = "Ola\xff\xfe";
  const std::string replaced = "Ola\xef\xbf\xbd\xef\xbf\xbd";
  auto defaults = platform::NSUserDefaults::StandardUserDefaults();
  defaults->SetString(bad, "UserNumber");
  EXPECT_TRUE(defaults->Synchronize());
  EXPECT_TRUE(platform::Keychain::Default()->SetItem("pin", bad));
  platform::ABPerson person;
  person.SetValue(platform::ABPropertyID::FirstName, bad);
  phone->Contacts().AddPerson(person);

  // Read again from the files, as the next launch would.
  EXPECT_EQ(platform::NSUserDefaults(Folder() / "defaults.json").StringForKey("UserNumber"),
            replaced);
  EXPECT_EQ(platform::Keychain(Folder() / platform::Keychain::FileName).GetItem("pin"), replaced);
  const auto people =
      platform::SimulatedContacts(Folder() / platform::SimulatedContacts::FileName).People();
  ASSERT_EQ(people.size(), 1u);
  EXPECT_EQ(people[0]->Value(platform::ABPropertyID::FirstName), replaced);
}

// Damaged and hostile files of the phone: each reads as empty, is kept aside for its owner and
// reported once, and the next write works; a new object then reads what was written.
TEST_F(FileSafetyTest, HostileFilesAreKeptAsideAndWrittenAfresh) {
  const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
  const std::string deepValue = "{\"UserNumber\":" + deep + "}";
  const struct {
    const char* file;
    std::string content;
  } cases[] = {
      {"defaults.json", deepValue},
      {"defaults.json", "[1,2]"},
      {"defaults.json", "{\"a\": \"\xff\xfe\"}"},
      {"defaults.json", std::string("{\"a\":\0}", 7)},
      // One byte cut off the end costs nothing but the file's place.
      {"defaults.json", "{\"UserNumber\":\"4791234567\",\"IsMobileRegistered\":true"},
      {"keychain.json", deepValue},
      {"keychain.json", "\"just text\""},
      {"keychain.json", "{\"pin\":\"1234\""},
      // A secret that is not text would be dropped and written over at the next change.
      {"keychain.json", R"({"pin":1234,"other":"x"})"},
      {"contacts.json", deepValue},
      {"contacts.json", R"({"status":1e300,"people":[]})"},
      {"contacts.json", R"({"nextId":-5,"people":[]})"},
      {"contacts.json", R"({"people":[{"id":2147483647,"values":{},"multi":{}}]})"},
      {"contacts.json", R"({"people":[{"id":1.5e30,"values":{},"multi":{}}]})"},
      {"contacts.json", R"({"people":[{"id":1,"values":{"first":"Ola"},"multi":{}}]})"},
      {"contacts.json", R"({"people":[{"id":1,"values":{"99999999999":"x"},"multi":{}}]})"},
      {"contacts.json", R"({"people":[{"id":1,"values":{},"multi":{},"image":[1e300]}]})"},
      {"contacts.json", R"({"people":[{"id":1,"values":{},"multi":{"3":[{"label":1}]}}]})"},
      {"contacts.json", R"({"people":{"id":1}})"},
  };
  for (const auto& c : cases) {
    const fs::path file = Folder() / c.file;
    const fs::path aside = file.string() + ".damaged";
    fs::remove(aside);
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << c.content;
    }
    phone->Journal().Clear();
    const std::string name = std::string(c.file) + ": " + c.content.substr(0, 60);
    const std::string topic = fs::path(c.file).stem().string();
    if (topic == "defaults") {
      platform::NSUserDefaults defaults(file);
      EXPECT_FALSE(defaults.HasKey("UserNumber")) << name;
      defaults.SetString("1", "UserNumber");
      EXPECT_TRUE(defaults.Synchronize()) << name;
      EXPECT_EQ(platform::NSUserDefaults(file).StringForKey("UserNumber"),
                std::optional<std::string>("1"))
          << name;
    } else if (topic == "keychain") {
      platform::Keychain keychain(file);
      EXPECT_FALSE(keychain.GetItem("pin").has_value()) << name;
      EXPECT_TRUE(keychain.SetItem("pin", "1")) << name;
      EXPECT_EQ(platform::Keychain(file).GetItem("pin"), std::optional<std::string>("1")) << name;
    } else {
      platform::SimulatedContacts contacts(file);
      EXPECT_TRUE(contacts.People().empty()) << name;
      const platform::ABRecordID id = contacts.AddPerson(platform::ABPerson());
      EXPECT_GT(id, 0) << name;
      EXPECT_EQ(platform::SimulatedContacts(file).People().size(), 1u) << name;
    }
    EXPECT_EQ(Content(aside), c.content) << name;
    const auto said = phone->Journal().Texts(topic);
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](const std::string& text) {
                              return text.find("damaged") != std::string::npos;
                            }),
              1)
        << name;
  }
}

// A file damaged again after an earlier damaged one was kept aside: the first is still there
// for its owner, and the second is kept beside it under the name the journal gives.
TEST_F(FileSafetyTest, ASecondDamagedFileNeverReplacesTheOneKeptBefore) {
  const std::pair<const char*, std::function<void(const fs::path&)>> loaders[] = {
      {"defaults.json", [](const fs::path& file) { platform::NSUserDefaults{file}; }},
      {"keychain.json", [](const fs::path& file) { platform::Keychain{file}; }},
      {"contacts.json", [](const fs::path& file) { platform::SimulatedContacts{file}; }},
  };
  for (const auto& [name, load] : loaders) {
    SCOPED_TRACE(name);
    const fs::path file = Folder() / name;
    for (const char* content : {"{\"first\": ", "{\"second\": ", "{\"third\": "}) {
      std::ofstream(file, std::ios::trunc) << content;
      load(file);
    }
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(Folder())) {
      if (entry.path().filename().string().starts_with(std::string(name) + ".damaged")) {
        kept.push_back(Content(entry.path()));
      }
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"{\"first\": ", "{\"second\": ", "{\"third\": "}));
    EXPECT_EQ(Content(file.string() + ".damaged"), "{\"first\": ");
    const auto said = phone->Journal().Texts(fs::path(name).stem().string());
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.back().find(std::string(name) + ".damaged.3"), std::string::npos) << said.back();
  }
}

// The app ends right after a damaged file is moved aside, before anything is written in its
// place: the next launch still tells the owner where it is, and once the file is written anew,
// a launch says nothing more.
TEST_F(FileSafetyTest, ALaterLaunchStillTellsOfAFileMovedAsideByARunThatEnded) {
  struct Ended {};
  const std::pair<const char*, std::function<void(const fs::path&, bool)>> loaders[] = {
      {"defaults.json",
       [](const fs::path& file, bool write) {
         platform::NSUserDefaults defaults(file);
         if (write) {
           defaults.SetString("1", "UserNumber");
           EXPECT_TRUE(defaults.Synchronize());
         }
       }},
      {"keychain.json",
       [](const fs::path& file, bool write) {
         platform::Keychain keychain(file);
         if (write) {
           EXPECT_TRUE(keychain.SetItem("pin", "1"));
         }
       }},
      {"contacts.json",
       [](const fs::path& file, bool write) {
         platform::SimulatedContacts contacts(file);
         if (write) {
           EXPECT_GT(contacts.AddPerson(platform::ABPerson()), 0);
         }
       }},
  };
  for (const auto& [fileName, load] : loaders) {
    // Named apart: clang's lambdas cannot capture a structured binding.
    const std::string name = fileName;
    SCOPED_TRACE(name);
    const fs::path file = Folder() / name;
    const std::string topic = fs::path(name).stem().string();
    const auto told = [&] {
      const auto said = phone->Journal().Texts(topic);
      return std::count_if(said.begin(), said.end(), [&](const std::string& text) {
        return text.find(name + ".damaged") != std::string::npos;
      });
    };
    std::ofstream(file, std::ios::trunc) << "{\"damaged\": ";
    platform::AtomicFile::SetWriteHook(
        [&](const fs::path& path, platform::AtomicFile::WritePhase phase) -> bool {
          if (path.filename() == name + ".damaged" &&
              phase == platform::AtomicFile::WritePhase::After) {
            throw Ended{};
          }
          return true;
        });
    EXPECT_THROW(load(file, false), Ended);
    platform::AtomicFile::SetWriteHook({});
    ASSERT_TRUE(fs::exists(file.string() + ".damaged"));
    phone->Journal().Clear();
    load(file, false);
    EXPECT_EQ(told(), 1) << "the next launch tells";
    phone->Journal().Clear();
    load(file, true);
    EXPECT_EQ(told(), 1) << "so does every launch until the file is written anew";
    phone->Journal().Clear();
    load(file, false);
    EXPECT_EQ(told(), 0);
    EXPECT_EQ(Content(file.string() + ".damaged"), "{\"damaged\": ");
  }
}

// A folder, a named pipe (which would block a reader for good), a link or a file of terabytes
// in place of a stored file: the phone starts all the same, keeps the thing aside and says so.
TEST_F(FileSafetyTest, NothingInPlaceOfAStoredFileStopsALaunch) {
  phone.reset();
  const TempFolder temp("stored-places");
  const fs::path& folder = temp.Path();
  const fs::path real = folder / "real.json";
  std::ofstream(real) << "{}";
  const std::function<void(const fs::path&)> places[] = {
      [](const fs::path& file) { fs::create_directory(file); },
      [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
      [&](const fs::path& file) { fs::create_symlink(real, file); },
      // Sparse: it claims terabytes and holds nothing.
      [](const fs::path& file) {
        std::ofstream(file) << "{";
        fs::resize_file(file, std::uintmax_t(1) << 43);
      },
  };
  for (const char* name : {"defaults.json", "keychain.json", "contacts.json"}) {
    for (std::size_t kind = 0; kind < std::size(places); ++kind) {
      SCOPED_TRACE(testing::Message() << name << ", kind " << kind);
      phone.reset();
      const fs::path file = folder / name;
      fs::remove_all(file);
      fs::remove_all(file.string() + ".damaged");
      places[kind](file);
      platform::PhoneOptions options;
      options.DataFolder = folder;
      phone = MakePhone(options);
      EXPECT_TRUE(fs::exists(fs::symlink_status(file.string() + ".damaged")));
      EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
      const auto said = phone->Journal().Texts(fs::path(name).stem().string());
      EXPECT_EQ(std::count_if(said.begin(), said.end(),
                              [](const std::string& text) {
                                return text.find("damaged") != std::string::npos;
                              }),
                1);
    }
  }
  EXPECT_EQ(Content(real), "{}") << "what a link pointed at is untouched";
  phone.reset();
}

} // namespace
} // namespace zelvor::test
