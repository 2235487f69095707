/*
 * Fills the developer screen's diagnostic lines and writes its test settings into the shared hub.
 * ViewDidLoad and the update button both go through Refresh, which reads the network state, radio
 * and carrier anew and installs a new call centre. Later call events travel from the telephony
 * thread over the main queue to OnCallEvent. The switch changes only a hub flag, which
 * InfoViewController reads for its reception icon, while the debug buttons replace the hub's
 * stored position and save it.
 */
#include "screens/info/DeveloperViewController.h"

#include "foundation/AppDelegate.h"
#include "foundation/NetworkProbe.h"
#include "foundation/NetworkState.h"
#include "foundation/PositionInfo.h"
#include "foundation/StoredPositionStore.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"
#include "platform/telephony/CTCallCenter.h"
#include "platform/telephony/CTTelephonyNetworkInfo.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "screens/NavigationBarImage.h"

#include <fmt/format.h>

namespace zelvor {
namespace {

// The diagnostic lines' fixed texts.
constexpr auto InternetStateFormat = "Internet: {}";
constexpr const char* OfflineName = "offline";
constexpr const char* CellularName = "cellular";
constexpr const char* WiFiName = "Wi-Fi";
constexpr const char* NoRadioText = "Radio: none";
constexpr const char* EmptyRadioText = "Radio: unknown";
constexpr const char* RadioPrefix = "Radio: ";
constexpr const char* CarrierPrefix = "Carrier: ";
constexpr const char* CallInfoPrefix = "Call: ";

constexpr double DebugAccuracy = 65.0;

} // namespace

// Needs the outlets made in LoadView. The switch is set from the hub, so reopening the screen
// shows a simulation that is still in force.
void DeveloperViewController::ViewDidLoad() {
  platform::RequireMainThread("DeveloperViewController");
  UIViewController::ViewDidLoad();
  SetNavigationBarImage();
  SetupReceptionSwitch();
  Refresh();
}

void DeveloperViewController::OnReceptionSwitchChanged() {
  // The switch shows reception but the flag means its absence, so the value is inverted here and
  // in SetupReceptionSwitch: switch off stores true.
  Hub().SimulateNoReception = !swiReception->IsOn();
}

void DeveloperViewController::OnDebugHomeClicked() { StoreDebugPosition(DebugHomePosition); }

void DeveloperViewController::OnDebugWorkClicked() { StoreDebugPosition(DebugWorkPosition); }

void DeveloperViewController::OnUpdateReceptionClicked() { Refresh(); }

void DeveloperViewController::SetNavigationBarImage() { NavigationBarImage::Apply(*this); }

void DeveloperViewController::SetupReceptionSwitch() {
  swiReception->SetOn(!Hub().SimulateNoReception);
}

const char* DeveloperViewController::StateName(int networkState) {
  switch (networkState) {
  case NetworkState::Cellular:
    return CellularName;
  case NetworkState::WiFi:
    return WiFiName;
  // Every value other than the two above reads as offline, so a new network state needs its own
  // case to be told apart.
  default:
    return OfflineName;
  }
}

void DeveloperViewController::Refresh() {
  auto& hub = Hub();
  labReception1->SetText(
      fmt::format(InternetStateFormat, StateName(NetworkProbe::GetInternetState())));
  // Made on the first refresh and kept in the hub, so later refreshes reuse it for both the radio
  // and the carrier.
  if (!hub.NetworkInfo) {
    hub.NetworkInfo = platform::CTTelephonyNetworkInfo::Create();
  }
  const auto radio = hub.NetworkInfo->CurrentRadioAccessTechnology();
  // No value and an empty name are told apart, and the first test must come before the
  // dereferences. A reported name follows the prefix unchanged.
  labReception2->SetText(!radio           ? NoRadioText
                         : radio->empty() ? EmptyRadioText
                                          : RadioPrefix + *radio);

  auto center = platform::CTCallCenter::Create();
  // The handler runs on the telephony thread: it keeps no hold on the screen there, so the
  // screen is only ever let go of on the main thread.
  center->SetCallEventHandler(
      [earlier = center->GetCallEventHandler(),
       onCall = platform::BindWeak(this, &DeveloperViewController::OnCallEvent)](
          const std::shared_ptr<platform::CTCall>& call) {
        // The handler the call centre already carried is called first, so installing this one does
        // not silence it.
        if (earlier) {
          earlier(call);
        }
        // The call is captured by value, so the shared pointer keeps it alive until the main queue
        // runs the task.
        platform::MainQueue::Post([onCall, call] { onCall(call); });
      });
  refreshCallCenter_ = std::move(center);

  labReception3->SetText(std::string());
  // A carrier without a name still writes the line, as the bare prefix.
  if (const auto carrier = hub.NetworkInfo->SubscriberCellularProvider()) {
    labReception4->SetText(CarrierPrefix + carrier->CarrierName().value_or(std::string()));
  }
}

// Shares its lines with Refresh: the call's ID takes the place of the carrier text, and the call's
// state fills the line that a refresh empties. A null call leaves both as they are.
void DeveloperViewController::OnCallEvent(const std::shared_ptr<platform::CTCall>& call) {
  if (call) {
    labReception4->SetText(CallInfoPrefix + call->CallID());
    labReception3->SetText(CallInfoPrefix + call->CallState());
  }
}

void DeveloperViewController::StoreDebugPosition(Coordinate coordinate) {
  auto& hub = Hub();
  auto position = std::make_shared<PositionInfo>();
  position->SetAccuracy(DebugAccuracy);
  position->Timestamp = core::DateTime::Now();
  position->SetCoordinate(coordinate.Latitude, coordinate.Longitude);
  // The position is complete before the hub gets it, and the hub is complete before the save,
  // because SaveStoredPosition hands over the hub rather than this position.
  hub.StoredPosition = position;
  hub.HasStoredPosition = true;
  SaveStoredPosition();
}

void DeveloperViewController::SaveStoredPosition() { StoredPositionStore::Save(Hub()); }

} // namespace zelvor
