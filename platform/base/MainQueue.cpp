#include "platform/base/MainQueue.h"

#include "platform/Phone.h"
#include "platform/base/Console.h"
#include "platform/base/RunLoop.h"
#include "platform/base/TimerQueue.h"

#include <exception>
#include <string>

namespace platform {

bool MainQueue::IsMainThread() {
  Phone* phone = Phone::Current();
  return phone != nullptr && phone->MainRunLoop().IsMainThread();
}

void MainQueue::Post(std::function<void()> work) {
  if (Phone* phone = Phone::Current()) {
    phone->MainRunLoop().Post(std::move(work));
  }
}

void MainQueue::InvokeOnMain(const std::function<void()>& work) {
  Phone* phone = Phone::Current();
  if (phone == nullptr) {
    return;
  }
  if (phone->MainRunLoop().IsMainThread()) {
    work();
    return;
  }
  auto done = std::make_shared<std::promise<void>>();
  auto finished = done->get_future();
  phone->MainRunLoop().Post([work, done] {
    try {
      work();
      done->set_value();
    } catch (...) {
      done->set_exception(std::current_exception());
    }
  });
  try {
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
  Phone* phone = Phone::Current();
  auto timers = phone != nullptr ? phone->Timers() : nullptr;
  return timers ? timers->PostAfter(delay, std::move(work)) : 0;
}

void MainQueue::CancelDelayed(std::uint64_t id) {
  Phone* phone = Phone::Current();
  if (auto timers = phone != nullptr ? phone->Timers() : nullptr) {
    timers->CancelDelayed(id);
  }
}

std::function<void()> Dispatch::TrackWork() {
  Phone* phone = Phone::Current();
  if (phone == nullptr) {
    return {};
  }
  RunLoop* loop = &phone->MainRunLoop();
  loop->BeginWork();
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
  if (Phone* phone = Phone::Current()) {
    phone->Process().StartThread(std::move(work));
  }
}

} // namespace platform
