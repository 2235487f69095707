/*
 * Passes each line to the installed sink, or to standard error when there is none.
 */
#include "platform/base/Console.h"

#include <iostream>
#include <mutex>

namespace platform {
namespace {
std::mutex sinkMutex;
Console::Sink sink;
} // namespace

void Console::WriteLine(std::string_view line) {
  Sink current;
  {
    // Copied so that the sink runs unlocked and may call SetSink.
    std::lock_guard lock(sinkMutex);
    current = sink;
  }
  if (current) {
    current(line);
  } else {
    std::cerr << line << '\n';
  }
}

void Console::SetSink(Sink newSink) {
  std::lock_guard lock(sinkMutex);
  sink = std::move(newSink);
}

} // namespace platform
