// How a play ends: at the end of its input, by quit or exit, or by a signal from outside; a fresh
// data folder goes in every case.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zelvor::test {
namespace {

// The built runner with --fresh, its temporary files under a folder of the test's own, its
// standard input and output pipes the test holds.
class FreshRunner {
public:
  explicit FreshRunner(const std::filesystem::path& temporaryFolder) {
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
      throw std::runtime_error("no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Whatever the test program does with signals, the runner starts with the defaults.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    for (const int signal : {SIGINT, SIGHUP, SIGTERM}) {
      sigaddset(&signals, signal);
    }
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      if (std::strncmp(*variable, "TMPDIR=", 7) != 0) {
        environment.emplace_back(*variable);
      }
    }
    environment.push_back("TMPDIR=" + temporaryFolder.string());
    std::vector<char*> envp;
    for (auto& variable : environment) {
      envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string program = ZELVOR_RUNNER;
    std::string fresh = "--fresh";
    char* argv[] = {program.data(), fresh.data(), nullptr};
    const int error = posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
    if (error != 0) {
      throw std::runtime_error("cannot start the runner");
    }
  }
  ~FreshRunner() {
    CloseInput();
    ::close(out_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  FreshRunner(const FreshRunner&) = delete;
  FreshRunner& operator=(const FreshRunner&) = delete;

  void Send(const std::string& text) const {
    ASSERT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseInput() {
    if (in_ >= 0) {
      ::close(in_);
      in_ = -1;
    }
  }
  // Reads what the runner prints until the text has come; false at its end without it.
  bool ReadUntil(const std::string& text) {
    char buffer[4096];
    while (printed_.find(text) == std::string::npos) {
      const ssize_t count = ::read(out_, buffer, sizeof buffer);
      if (count <= 0) {
        return false;
      }
      printed_.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
  }
  void Signal(int signal) const { ::kill(pid_, signal); }
  // The wait status.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  const std::string& Printed() const { return printed_; }

private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string printed_;
};

std::size_t Entries(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++count;
  }
  return count;
}

TEST(RunnerEndTest, AFreshFolderGoesWhenThePlayEndsOrTheRunnerIsStopped) {
  struct Ending {
    // Sent on standard input, which stays open; none: the input ends.
    const char* step;
    // The signal sent; 0: none.
    int signal;
  };
  const Ending endings[] = {{nullptr, 0},      {"quit\n", 0},      {"exit\n", 0},
                            {nullptr, SIGINT}, {nullptr, SIGTERM}, {nullptr, SIGHUP}};
  for (const auto& ending : endings) {
    const std::string name = ending.step ? ending.step : "signal " + std::to_string(ending.signal);
    const TempFolder temporary("fresh-end");
    FreshRunner runner(temporary.Path());
    runner.Send("launch\ngrant location\nfix 59.9 10.7 12\nshow\n");
    ASSERT_TRUE(runner.ReadUntil("screen:")) << runner.Printed();
    ASSERT_EQ(Entries(temporary.Path()), 1u) << "the fresh folder is where the test looks";
    if (ending.step != nullptr) {
      runner.Send(ending.step);
    } else if (ending.signal == 0) {
      runner.CloseInput();
    } else {
      runner.Signal(ending.signal);
    }
    const int status = runner.Wait();
    if (ending.signal == 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ": " << status;
    } else {
      // Whoever started the runner sees the signal that ended it.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.signal)
          << name << ": " << status;
    }
    EXPECT_EQ(Entries(temporary.Path()), 0u) << name;
  }
}

} // namespace
} // namespace zelvor::test
