/*
 * Covers how a configuration is made up from built-in defaults, JSON overrides and a file, and how
 * a client picks up the current one. The rule behind most tests is that bad input costs only the
 * entry or file concerned: the defaults stay, and a log line tells of it without quoting the
 * value. Log lines are caught through the environment, so a capture must be in place before the
 * call it watches. The file tests write into a temporary folder, and the client test talks to a
 * loopback server.
 */
#include "core/CoreConfig.h"
#include "core/CoreLog.h"
#include "core/SignUpClient.h"
#include "files/JsonNesting.h"
#include "tests/core/TestConfig.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <mutex>

namespace zelvor::test {
namespace {

using namespace core;
// Collects what the core logs while it lives.
class LogCapture {
public:
  // The callback keeps a pointer to this object, so the capture must stay where it was built for
  // as long as the scope lives.
  LogCapture()
      : scope_([this](Environment& changed) {
          changed.Log = [this](std::string_view line) {
            std::lock_guard lock(mutex_);
            // The line arrives as a view, which may not outlive the call, so its text is copied.
            lines_.emplace_back(line);
          };
        }) {}
  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    // Hands out a copy made under the lock, so a test can walk through it while logging goes on.
    return lines_;
  }

private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  // Last: it is put back before the lines go.
  EnvironmentScope scope_;
};

class CoreConfigFileTest : public ::testing::Test {
protected:
  TempFolder folder{"core-config"};
  // Built from folder, so it must be declared after it. No file exists here until a test calls
  // Write.
  std::filesystem::path file = folder / "config.json";

  // The temporary stream closes at the end of the statement, so the text is on disk before
  // LoadFile reads it. Opening it also empties the file, so a second Write replaces the first.
  void Write(const std::string& text) { std::ofstream(file) << text; }
};

TEST(CoreConfigTest, DefaultsAreFiniteAndComplete) {
  const CoreConfig config;
  EXPECT_EQ(config.DefaultTimeout, std::chrono::milliseconds(100'000));
  EXPECT_EQ(config.FixedServerTimeout, std::chrono::milliseconds(10'000));
  EXPECT_EQ(config.PositionSendTimeout, std::chrono::milliseconds(5'000));
  EXPECT_EQ(config.SingleValueTimeout, std::chrono::milliseconds(3'000));
  EXPECT_FALSE(config.ClientHeaderName.empty());
  EXPECT_EQ(config.ServerBaseAddress1.rfind("https://", 0), 0u);
}

TEST(CoreConfigTest, OverridesApplyByNameAndBadOnesAreReportedWithoutTheirValues) {
  LogCapture log;
  // Four entries are good and five are bad: a timeout of zero, a text for a number, a number for a
  // text, a header name with a line break, and an unknown name. The raw string leaves \r\n to the
  // JSON parser, which turns it into a real line break. The names ending in Ms set the field
  // without that ending, in milliseconds.
  const CoreConfig config = CoreConfig().WithOverrides(nlohmann::json::parse(R"({
      "ServerBaseAddress2": "https://secret-host.example.org",
      "ClientHeaderValue": "token-123",
      "PositionSendTimeoutMs": 750,
      "MaxReplyBytes": 4096,
      "DefaultTimeoutMs": 0,
      "SingleValueTimeoutMs": "fast",
      "PinRequestAddress": 42,
      "ClientHeaderName": "X-A\r\nInjected: secret-header",
      "Unknown": "secret-unknown"})"));
  EXPECT_EQ(config.ServerBaseAddress2, "https://secret-host.example.org");
  EXPECT_EQ(config.ClientHeaderValue, "token-123");
  EXPECT_EQ(config.PositionSendTimeout, std::chrono::milliseconds(750));
  EXPECT_EQ(config.MaxReplyBytes, 4096);
  const CoreConfig defaults;
  EXPECT_EQ(config.DefaultTimeout, defaults.DefaultTimeout);
  EXPECT_EQ(config.SingleValueTimeout, defaults.SingleValueTimeout);
  EXPECT_EQ(config.PinRequestAddress, defaults.PinRequestAddress);
  EXPECT_EQ(config.ClientHeaderName, defaults.ClientHeaderName);

  const auto lines = log.Lines();
  // One line for each refused entry, none for the accepted ones.
  EXPECT_EQ(lines.size(), 5u);
  for (const std::string& line : lines) {
    // The accepted address and header value hold these words too, so this also shows that good
    // values stay out of the log.
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(line.find("token"), std::string::npos) << line;
  }
}

TEST_F(CoreConfigFileTest, AMissingFileGivesTheDefaultsQuietly) {
  LogCapture log;
  EXPECT_EQ(CoreConfig::LoadFile(file.string()).SignUpAddress, CoreConfig().SignUpAddress);
  // Having no file is a normal state, so it is not logged, unlike a file that cannot be read.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CoreConfigFileTest, ADamagedFileGivesTheDefaultsWithOneLine) {
  LogCapture log;
  // JSON cut short, an empty file, and valid JSON that is not an object. Each gives one line,
  // three in all.
  for (const char* damaged : {"{\"SignUpAddress\": \"https://x", "", "[1,2]"}) {
    Write(damaged);
    EXPECT_EQ(CoreConfig::LoadFile(file.string()).SignUpAddress, CoreConfig().SignUpAddress);
  }
  EXPECT_EQ(log.Lines().size(), 3u);
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find("https://x"), std::string::npos);
  }
}

// The file nests as deeply as the other stored files may and no deeper; brackets in a text are
// text.
TEST_F(CoreConfigFileTest, AFileNestedTooDeeplyIsDamaged) {
  // Puts the given number of nested arrays in a member the configuration does not know. The
  // brackets in the address would push a plain count of brackets over the limit.
  const auto nested = [](std::size_t levels) {
    return R"({"SignUpAddress":"https://signup.test/[[[[","Deep":)" + std::string(levels, '[') +
           std::string(levels, ']') + "}";
  };
  const std::size_t most = files::JsonNesting::MaxDepth - 1; // within the outer object
  // The three cases are the deepest file still read, one level more, and a depth at which a
  // recursive reader could use up its stack.
  const struct {
    std::string content;
    bool read;
  } cases[] = {{nested(most), true}, {nested(most + 1), false}, {nested(100000), false}};
  for (const auto& c : cases) {
    Write(c.content);
    LogCapture log;
    const auto address = CoreConfig::LoadFile(file.string()).SignUpAddress;
    EXPECT_EQ(address, c.read ? "https://signup.test/[[[[" : CoreConfig().SignUpAddress);
    const auto lines = log.Lines();
    // Only lines with this word are counted, which leaves room for others, such as one about the
    // unknown name Deep.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                              return line.find("damaged") != std::string::npos;
                            }),
              c.read ? 0 : 1);
  }
}

// What stands in the file's place (a folder, a named pipe that would block a reader, a link)
// never stops a launch: the defaults, and one line saying why.
TEST_F(CoreConfigFileTest, NothingInPlaceOfTheFileStopsALaunch) {
  Write(R"({"SignUpAddress":"https://signup.test/s?x="})");
  const std::filesystem::path real = folder / "real.json";
  // The link below leads to this valid file, so getting the defaults there shows that the link
  // itself is refused, not its content.
  std::filesystem::rename(file, real);
  const std::function<void()> places[] = {
      [&] { std::filesystem::create_directory(file); },
      [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
      [&] { std::filesystem::create_symlink(real, file); },
  };
  for (const auto& place : places) {
    // Clears what the round before put there, be it a folder, a pipe or a link. For a link only
    // the link goes, not its target, and a missing path is no error.
    std::filesystem::remove_all(file);
    place();
    LogCapture log;
    EXPECT_EQ(CoreConfig::LoadFile(file.string()).SignUpAddress, CoreConfig().SignUpAddress);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(CoreConfigFileTest, TheFileOverridesTheDefaults) {
  Write(R"({"SignUpAddress":"https://signup.test/s?x=","FixedServerTimeoutMs":1500})");
  const CoreConfig config = CoreConfig::LoadFile(file.string());
  EXPECT_EQ(config.SignUpAddress, "https://signup.test/s?x=");
  EXPECT_EQ(config.FixedServerTimeout, std::chrono::milliseconds(1500));
}

TEST(CoreConfigTest, ClientsWithoutAConfigurationUseTheCurrentOne) {
  LoopbackServer server;
  // Held in an optional so that the scope can end before the test does.
  std::optional<EnvironmentScope> configured;
  configured.emplace([&](Environment& changed) { changed.Configuration = ConfigFor(server); });
  SignUpClient client;
  // The environment is put back before the call, so the request reaches the server only if the
  // client took its configuration when it was made.
  configured.reset();
  server.Enqueue(ScriptedReply(200, R"({"Success":true})"));
  EXPECT_TRUE(client.SignUpAsync("failed", "a", "b", "c", "d", "e", "f").get().Success);
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(CoreConfig::Current()->SignUpAddress, CoreConfig().SignUpAddress);
}

} // namespace
} // namespace zelvor::test
