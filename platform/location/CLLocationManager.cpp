/*
 * Connects an app's location manager to the current device's location source. Status, services and
 * permission prompts are passed straight to that source, while each manager keeps its own
 * settings, handlers and update switches. The Deliver methods bring in fixes, headings and status
 * changes, and fixes and headings reach a handler only while their kind of update is switched on.
 */
#include "platform/location/CLLocationManager.h"

#include "platform/Device.h"
#include "platform/PhoneSettings.h"
#include "platform/base/Journal.h"
#include "platform/base/MainThread.h"
#include "platform/location/LocationSource.h"

#include <fmt/format.h>

namespace platform {
namespace {
// Looked up at each call rather than kept, so calls go to whichever device is current.
LocationSource& World() { return Device::RequireCurrent().Location(); }
} // namespace

const char* CLAuthorizationStatusName(CLAuthorizationStatus status) {
  switch (status) {
  case kCLAuthorizationStatusNotDetermined:
    return "not determined";
  case kCLAuthorizationStatusRestricted:
    return "restricted";
  case kCLAuthorizationStatusDenied:
    return "denied";
  case kCLAuthorizationStatusAuthorizedAlways:
    return "always";
  case kCLAuthorizationStatusAuthorizedWhenInUse:
    return "when in use";
  }
  // Reached only by a number outside the listed statuses; having no default case lets the compiler
  // warn about a new one left out.
  return "unknown";
}

bool CLAuthorizationStatusAllowsLocation(CLAuthorizationStatus status) {
  return status == kCLAuthorizationStatusAuthorizedAlways ||
         status == kCLAuthorizationStatusAuthorizedWhenInUse;
}

// Registers the manager with the location source, a step that constructing one directly would
// skip.
std::shared_ptr<CLLocationManager> CLLocationManager::Create() {
  auto manager = std::make_shared<CLLocationManager>();
  World().Register(manager);
  return manager;
}

CLAuthorizationStatus CLLocationManager::AuthorizationStatus() { return World().Status(); }

bool CLLocationManager::LocationServicesEnabled() { return World().ServicesEnabled(); }

// The value is stored and journaled; Deliver() does not filter fixes by it.
void CLLocationManager::SetDesiredAccuracy(double metres) {
  desiredAccuracy_ = metres;
  Journal::Write("location", fmt::format("desired accuracy {} m", metres));
}

void CLLocationManager::SetDistanceFilter(double metres) {
  distanceFilter_ = metres;
  Journal::Write("location", fmt::format("distance filter {} m", metres));
}

void CLLocationManager::SetAllowsBackgroundLocationUpdates(bool allows) {
  allowsBackground_ = allows;
  Journal::Write("location", allows ? "background updates allowed" : "background updates off");
}

// The flag passed to Prompt() tells the two requests apart: false for when in use, true for
// always.
void CLLocationManager::RequestWhenInUseAuthorization() { World().Prompt(false); }

void CLLocationManager::RequestAlwaysAuthorization() { World().Prompt(true); }

// Repeated starts are harmless and journal one line, because only the change from off to on is
// recorded. Starts are not counted, so a single stop ends the updates.
void CLLocationManager::StartUpdatingLocation() {
  RequireMainThread("CLLocationManager");
  if (!updating_) {
    Journal::Write("location", "updates started");
  }
  updating_ = true;
}

void CLLocationManager::StopUpdatingLocation() {
  RequireMainThread("CLLocationManager");
  if (updating_) {
    Journal::Write("location", "updates stopped");
  }
  updating_ = false;
}

bool CLLocationManager::HeadingAvailable() {
  return Device::RequireCurrent().Settings().HasCompass;
}

void CLLocationManager::StartUpdatingHeading() {
  RequireMainThread("CLLocationManager");
  if (!updatingHeading_) {
    Journal::Write("location", "heading updates started");
  }
  updatingHeading_ = true;
}

void CLLocationManager::StopUpdatingHeading() {
  RequireMainThread("CLLocationManager");
  if (updatingHeading_) {
    Journal::Write("location", "heading updates stopped");
  }
  updatingHeading_ = false;
}

// A heading that arrives while updates are off, or before a handler is set, is dropped and not
// kept for later.
void CLLocationManager::DeliverHeading(const CLHeading& heading) {
  if (updatingHeading_ && headingHandler_) {
    headingHandler_(heading);
  }
}

// Does not depend on the update switches, so an app hears the owner's answer before it starts any
// updates.
void CLLocationManager::DeliverAuthorizationChange(CLAuthorizationStatus status) {
  RequireMainThread("CLLocationManager");
  if (authorizationHandler_) {
    authorizationHandler_(status);
  }
}

void CLLocationManager::Deliver(const std::vector<CLLocation>& locations) {
  if (updating_ && handler_) {
    handler_(locations);
  }
}

} // namespace platform
