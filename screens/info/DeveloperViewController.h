#pragma once

#include "platform/ui/UIViewController.h"

#include <memory>

namespace platform {
class CTCall;
class CTCallCenter;
class UILabel;
class UISwitch;
} // namespace platform

namespace zelvor {

// Diagnostics for reception and position testing: internet reachability, the radio in use, the
// carrier and the last call; a switch that makes the call-area screen act as without cellular
// reception; two buttons that store fixed debug positions as the stored position.
class DeveloperViewController : public platform::UIViewController {
public:
  static constexpr const char* ClassName = "DeveloperViewController";

  // Fixed texts of the diagnostic lines.
  static constexpr const char* InternetStateFormat = "Internet: {}";
  static constexpr const char* OfflineName = "offline";
  static constexpr const char* CellularName = "cellular";
  static constexpr const char* WiFiName = "Wi-Fi";
  static constexpr const char* NoRadioText = "Radio: none";
  static constexpr const char* EmptyRadioText = "Radio: unknown";
  static constexpr const char* RadioPrefix = "Radio: ";
  static constexpr const char* CarrierPrefix = "Carrier: ";
  static constexpr const char* CallInfoPrefix = "Call: ";
  // Titles of the controls, from the string table.
  static constexpr const char* ReceptionSwitchTitleKey = "Developer.ReceptionSwitchTitle";
  static constexpr const char* UpdateReceptionTitleKey = "Developer.UpdateReceptionTitle";
  static constexpr const char* DebugHomeTitleKey = "Developer.DebugHomeTitle";
  static constexpr const char* DebugWorkTitleKey = "Developer.DebugWorkTitle";

  struct Coordinate {
    double Latitude;
    double Longitude;
  };
  static constexpr Coordinate DebugHomePosition{59.91273, 10.74609};
  static constexpr Coordinate DebugWorkPosition{60.39299, 5.32415};
  static constexpr double DebugAccuracy = 65.0;

  // The designer half: outlets made in LoadView (DeveloperViewController.Outlets.cpp).
  void LoadView() override;
  void ReleaseDesignerOutlets();

  void ViewDidLoad() override;

  void OnReceptionSwitchChanged();
  void OnDebugHomeClicked();
  void OnDebugWorkClicked();
  void OnUpdateReceptionClicked();

  void SetNavigationBarImage();
  void SetupReceptionSwitch();
  // Reads every line afresh and listens for calls through a new call centre.
  void Refresh();
  // On the main thread, handed over from the telephony thread.
  void OnCallEvent(const std::shared_ptr<platform::CTCall>& call);
  static void SaveStoredPosition();

  // Outlets.
  std::shared_ptr<platform::UILabel> labReception1, labReception2, labReception3, labReception4,
      labReception5;
  std::shared_ptr<platform::UISwitch> swiReception;

private:
  static const char* StateName(int networkState);
  void StoreDebugPosition(Coordinate coordinate);

  // The latest refresh's call centre: kept so that it goes on reporting, replaced by the next.
  std::shared_ptr<platform::CTCallCenter> refreshCallCenter_;
};

} // namespace zelvor
