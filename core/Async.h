#pragma once

#include "core/WorkerPool.h"

#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace zelvor::core {

// How the core's asynchronous operations hand back their results.
//
// Every operation returns a std::future and does its work on a worker thread (WorkerPool), never
// on the caller's. A caller that may block (a test, a command-line tool) waits on the future. A
// screen must not block its main thread; it passes a completion instead:
//
//   client.SignUpAsync(..., [weak](std::future<SignUpReply> reply) {
//     if (auto self = weak.lock()) self->ShowReply(reply.get());
//   });
//
// The completion receives a ready future (get() gives the value or raises the operation's
// error) after the returned future is ready. Completions run through the environment's
// Completions hook (core/Environment.h): by default on the worker thread that finished the work;
// the application's hook posts them to its main queue, so that every completion runs on the
// main thread.
//
// A completion that may outlive its screen holds a weak reference to it.
template <class T> using Completion = std::function<void(std::future<T>)>;

class Async {
public:
  using Task = std::function<void()>;

  // Runs work on a worker thread. The returned future holds its value or its error; the
  // completion, when given, then receives a ready future of the same outcome.
  template <class T>
  static std::future<T> Run(std::function<T()> work, Completion<T> completion = {}) {
    auto promise = std::make_shared<std::promise<T>>();
    std::future<T> result = promise->get_future();
    WorkerPool::Shared().Post([promise, work = std::move(work), completion = std::move(completion),
                               ended = TrackActivity()]() mutable {
      std::promise<T> forCompletion;
      try {
        T value = work();
        if (completion) {
          forCompletion.set_value(value);
        }
        promise->set_value(std::move(value));
      } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (completion) {
          forCompletion.set_exception(error);
        }
        promise->set_exception(error);
      }
      if (completion) {
        auto ready = std::make_shared<std::future<T>>(forCompletion.get_future());
        Dispatch([completion = std::move(completion), ready] { completion(std::move(*ready)); });
      }
      if (ended) {
        ended();
      }
    });
    return result;
  }

private:
  static void Dispatch(Task task);
  // The environment's Activity hook lets the application count work in flight, so that "idle"
  // waits for replies.
  static std::function<void()> TrackActivity();
};

} // namespace zelvor::core
