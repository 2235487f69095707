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

  // The fixed positions (degrees) that the debug buttons store.
  struct Coordinate {
    double Latitude;
    double Longitude;
  };
  static constexpr Coordinate DebugHomePosition{59.91273, 10.74609};
  static constexpr Coordinate DebugWorkPosition{60.39299, 5.32415};

  // The designer half: outlets made in LoadView (DeveloperViewController.Outlets.cpp).
  void LoadView() override;
  void ReleaseDesignerOutlets();

  void ViewDidLoad() override;

private:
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
  static const char* StateName(int networkState);
  void StoreDebugPosition(Coordinate coordinate);

  // Outlets.
  std::shared_ptr<platform::UILabel> labReception1, labReception2, labReception3, labReception4,
      labReception5;
  std::shared_ptr<platform::UISwitch> swiReception;

  // The latest refresh's call centre: kept so that it goes on reporting, replaced by the next.
  std::shared_ptr<platform::CTCallCenter> refreshCallCenter_;
};

} // namespace zelvor
