#include "core/CoreLog.h"

#include "core/CallbackSlot.h"

#include <cstdio>

namespace zelvor::core {
namespace {

// Namespace-scope so that they outlive the worker pool, which is created on first use.
CallbackSlot<CoreLog::Sink> sink;

} // namespace

void CoreLog::SetSink(Sink newSink) { sink.Set(std::move(newSink)); }

void CoreLog::Write(std::string_view line) {
  if (const Sink current = sink.Get()) {
    current(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace zelvor::core
