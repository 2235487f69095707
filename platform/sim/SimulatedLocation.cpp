/*
 * Holds the phone's location state behind one mutex and turns changes to it into callbacks on the
 * main queue. Changes and readings that concern the managers follow one path: gather the live
 * managers from the weak list under the lock, then post a task that calls them. Permission answers
 * and geocoder answers may come before or after the app's request, so an early answer is stored
 * and an early request waits for one.
 */
#include "platform/sim/SimulatedLocation.h"

#include "platform/base/Clock.h"
#include "platform/base/Journal.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSDate.h"

#include <fmt/format.h>

namespace platform {

CLAuthorizationStatus SimulatedLocation::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

void SimulatedLocation::SetStatus(CLAuthorizationStatus status) {
  std::lock_guard lock(mutex_);
  if (status_ != status) {
    status_ = status;
    NotifyAuthorizationChange();
  }
}

bool SimulatedLocation::ServicesEnabled() const {
  std::lock_guard lock(mutex_);
  return servicesEnabled_;
}

void SimulatedLocation::SetServicesEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  // The journal notes each call, but the managers hear only of a real change.
  const bool changed = servicesEnabled_ != enabled;
  servicesEnabled_ = enabled;
  Journal::Write("location", enabled ? "services on" : "services off");
  if (changed) {
    NotifyAuthorizationChange();
  }
}

void SimulatedLocation::Answer(bool grant) {
  std::lock_guard lock(mutex_);
  // With no prompt open and nothing decided yet, the answer is kept for the next Prompt; a second
  // early answer replaces the first.
  if (status_ == kCLAuthorizationStatusNotDetermined && !pendingPromptAlways_) {
    preparedAnswer_ = grant;
    return;
  }
  // An open prompt decides which kind of access a grant gives; without one the present status
  // does. Prompt(false) then Answer(true) gives when-in-use. With no prompt, Answer(true) keeps an
  // always status, so nobody is notified, and turns a denied one into when-in-use.
  const bool always =
      pendingPromptAlways_.value_or(status_ == kCLAuthorizationStatusAuthorizedAlways);
  pendingPromptAlways_.reset();
  const auto before = status_;
  status_ = grant ? (always ? kCLAuthorizationStatusAuthorizedAlways
                            : kCLAuthorizationStatusAuthorizedWhenInUse)
                  : kCLAuthorizationStatusDenied;
  Journal::Write("location", grant ? "access granted" : "access denied");
  if (status_ != before) {
    NotifyAuthorizationChange();
  }
}

// Reads managers_ and status_ without locking: the caller already holds the mutex, which is not
// recursive, so locking here again would be an error. The status is copied into the task, so each
// queued notice carries the value of its own change even if another follows before it runs.
void SimulatedLocation::NotifyAuthorizationChange() {
  std::vector<std::shared_ptr<CLLocationManager>> receivers;
  for (const auto& weak : managers_) {
    if (auto manager = weak.lock()) {
      receivers.push_back(manager);
    }
  }
  if (receivers.empty()) {
    return;
  }
  // Each manager reads the services' state itself when it hears of the change.
  MainQueue::Post([receivers, status = status_] {
    for (const auto& manager : receivers) {
      manager->DeliverAuthorizationChange(status);
    }
  });
}

std::optional<bool> SimulatedLocation::PromptShown() const {
  std::lock_guard lock(mutex_);
  return pendingPromptAlways_;
}

void SimulatedLocation::Prompt(bool always) {
  std::optional<bool> answer;
  {
    std::lock_guard lock(mutex_);
    // A prompt appears only while the status is undecided, and a second request during an open
    // prompt is dropped, so the first request's kind stands.
    if (status_ != kCLAuthorizationStatusNotDetermined || pendingPromptAlways_) {
      return;
    }
    Journal::Write("location", always ? "access asked (always)" : "access asked (when in use)");
    pendingPromptAlways_ = always;
    // Taken out so that it serves one prompt only. It is given after the lock is released, through
    // the queue, because Answer locks the same mutex; by then the prompt is marked pending, so
    // Answer settles it instead of storing the answer again.
    answer = preparedAnswer_;
    preparedAnswer_.reset();
  }
  if (answer) {
    // The owner answers the prompt as soon as it is on screen.
    MainQueue::Post([this, grant = *answer] { Answer(grant); });
  }
}

void SimulatedLocation::Register(const std::shared_ptr<CLLocationManager>& manager) {
  std::lock_guard lock(mutex_);
  managers_.push_back(manager);
}

std::optional<CLLocation> SimulatedLocation::LastFix() const {
  std::lock_guard lock(mutex_);
  return lastFix_;
}

// The journal notes the fix even when the app may not have it; then lastFix_ keeps its older value
// and no manager is called.
void SimulatedLocation::DeliverFix(double latitude, double longitude, double horizontalAccuracy) {
  const CLLocation fix(CLLocationCoordinate2DMake(latitude, longitude), 0.0, horizontalAccuracy,
                       -1.0, NSDate::Now());
  std::vector<std::shared_ptr<CLLocationManager>> receivers;
  {
    std::lock_guard lock(mutex_);
    Journal::Write("location",
                   fmt::format("fix {} {} ±{} m", latitude, longitude, horizontalAccuracy));
    if (!CLAuthorizationStatusAllowsLocation(status_) || !servicesEnabled_) {
      return;
    }
    lastFix_ = fix;
    for (const auto& weak : managers_) {
      if (auto manager = weak.lock()) {
        receivers.push_back(manager);
      }
    }
  }
  // The strong references in the task keep the managers alive until it has run, even if the app
  // lets go of them meanwhile.
  MainQueue::Post([receivers, fix] {
    for (const auto& manager : receivers) {
      manager->Deliver({fix});
    }
  });
}

// Unlike a fix, a heading is passed on whatever the status or the services' state, and it is not
// stored.
void SimulatedLocation::DeliverHeading(double trueHeading) {
  const CLHeading heading(trueHeading, trueHeading);
  std::vector<std::shared_ptr<CLLocationManager>> receivers;
  {
    std::lock_guard lock(mutex_);
    Journal::Write("location", fmt::format("heading {}", trueHeading));
    for (const auto& weak : managers_) {
      if (auto manager = weak.lock()) {
        receivers.push_back(manager);
      }
    }
  }
  MainQueue::Post([receivers, heading] {
    for (const auto& manager : receivers) {
      manager->DeliverHeading(heading);
    }
  });
}

void SimulatedLocation::SetGeocodeAnswer(std::vector<std::string> lines) {
  std::vector<CLGeocoder::Completion> waiting;
  GeocodeReply reply{std::move(lines), std::nullopt};
  {
    std::lock_guard lock(mutex_);
    geocodeAnswer_ = reply;
    // Storing the answer and emptying the list under one lock means a lookup either waits in this
    // list or finds the new answer, so none is missed or answered twice.
    waiting.swap(pendingLookups_);
  }
  for (auto& completion : waiting) {
    Reply(std::move(completion), reply);
  }
}

void SimulatedLocation::SetGeocodeError(std::string error) {
  std::vector<CLGeocoder::Completion> waiting;
  GeocodeReply reply{std::nullopt, std::move(error)};
  {
    std::lock_guard lock(mutex_);
    geocodeAnswer_ = reply;
    waiting.swap(pendingLookups_);
  }
  for (auto& completion : waiting) {
    Reply(std::move(completion), reply);
  }
}

void SimulatedLocation::Lookup(const CLLocation& location, CLGeocoder::Completion completion) {
  std::optional<GeocodeReply> reply;
  {
    std::lock_guard lock(mutex_);
    ++lookups_;
    Journal::Write("geocode", fmt::format("lookup {} {}", location.Coordinate().Latitude,
                                          location.Coordinate().Longitude));
    reply = geocodeAnswer_;
    // With no answer set yet, the completion moves into the waiting list, and the return keeps the
    // moved-from object from being used below.
    if (!reply) {
      pendingLookups_.push_back(std::move(completion));
      return;
    }
  }
  Reply(std::move(completion), *reply);
}

int SimulatedLocation::GeocodeLookups() const {
  std::lock_guard lock(mutex_);
  return lookups_;
}

// Expects one of Lines and Error to be set, as both setters ensure; Error is tested first, so
// Lines holds a value when it is read. The completion runs from the main queue even when the
// answer was known at once.
void SimulatedLocation::Reply(CLGeocoder::Completion completion, const GeocodeReply& reply) {
  MainQueue::Post([completion = std::move(completion), reply] {
    if (reply.Error) {
      completion(std::nullopt, reply.Error);
      return;
    }
    CLPlacemark placemark;
    placemark.AddressDictionary[kABPersonAddressFormattedLinesKey] = *reply.Lines;
    completion(std::vector<CLPlacemark>{placemark}, std::nullopt);
  });
}

// Waiting completions are dropped without being called. The status, a prepared answer, the last
// fix, the geocoder's answer and the lookup count stay.
void SimulatedLocation::Reset() {
  std::lock_guard lock(mutex_);
  managers_.clear();
  pendingLookups_.clear();
  pendingPromptAlways_.reset();
}

} // namespace platform
