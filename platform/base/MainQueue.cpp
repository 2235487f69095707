/*
 * Routes work to the main run loop, the timer queue or a background thread of the current device,
 * which is looked up anew at each call. Without a device, posted work is dropped and waiting calls
 * return at once. Dispatch::Then builds on this: a background thread waits for the future, then
 * posts the result to the main thread.
 */
#include "platform/base/MainQueue.h"

#include "platform/Device.h"
#include "platform/Process.h"
#include "platform/base/Console.h"
#include "platform/base/RunLoop.h"
#include "platform/base/TimerQueue.h"

#include <exception>
#include <string>

namespace platform {

bool MainQueue::IsMainThread() {
  Device* device = Device::Current();
  return device != nullptr && device->MainRunLoop().IsMainThread();
}

void MainQueue::Post(std::function<void()> work) {
  if (Device* device = Device::Current()) {
    device->MainRunLoop().Post(std::move(work));
  }
}

void MainQueue::InvokeOnMain(const std::function<void()>& work) {
  Device* device = Device::Current();
  if (device == nullptr) {
    return;
  }
  // The main thread must not post and wait here: it would be waiting for work that only it can
  // run.
  if (device->MainRunLoop().IsMainThread()) {
    work();
    return;
  }
  // Shared because std::function needs a callable that can be copied, and a promise can only be
  // moved.
  auto done = std::make_shared<std::promise<void>>();
  auto finished = done->get_future();
  device->MainRunLoop().Post([work, done] {
    try {
      work();
      done->set_value();
    } catch (...) {
      done->set_exception(std::current_exception());
    }
  });
  try {
    // Rethrows in the calling thread whatever work threw on the main thread.
    finished.get();
  } catch (const std::future_error&) {
    // The process ended before the main thread got to it.
  }
}

void MainQueue::RunOrPost(std::function<void()> work) {
  if (IsMainThread()) {
    work();
  } else {
    Post(std::move(work));
  }
}

std::uint64_t MainQueue::PostAfter(std::chrono::microseconds delay, std::function<void()> work) {
  Device* device = Device::Current();
  auto timers = device != nullptr ? device->Timers() : nullptr;
  // The id is 0 when nothing was scheduled, for want of a device or of its timers.
  return timers ? timers->PostAfter(delay, std::move(work)) : 0;
}

void MainQueue::CancelDelayed(std::uint64_t id) {
  Device* device = Device::Current();
  if (auto timers = device != nullptr ? device->Timers() : nullptr) {
    timers->CancelDelayed(id);
  }
}

std::function<void()> Dispatch::TrackWork() {
  Device* device = Device::Current();
  if (device == nullptr) {
    // An empty function, which raises std::bad_function_call if called, so callers test it first.
    return {};
  }
  RunLoop* loop = &device->MainRunLoop();
  loop->BeginWork();
  // Holds the loop by plain pointer: call it while that loop still exists, or the count is lowered
  // on a dead object.
  return [loop] { loop->EndWork(); };
}

void Dispatch::ReportUnhandled(const std::exception_ptr& error) {
  std::string what = "unknown";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Console::WriteLine("Background work ended in an error that nothing handles: " + what);
}

void Dispatch::Background(std::function<void()> work) {
  if (Device* device = Device::Current()) {
    device->Process().StartThread(std::move(work));
  }
}

} // namespace platform
