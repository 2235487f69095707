#pragma once

#include "foundation/HubStates.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "screens/info/SignUpRequest.h"

#include <memory>
#include <string>

namespace platform {
class CTTelephonyNetworkInfo;
class UIButton;
} // namespace platform

namespace zelvor {

namespace core {
class SignUpClient;
}

// The information screen: the newsletter sign-up while it is still offered, and the videos. Its
// reception toggle leads on to the developer screen.
class InfoViewController : public platform::UIViewController {
public:
  static constexpr const char* ClassName = "InfoViewController";
  // The segues to the developer screen (the reception toggle) and to the legal information.
  static constexpr const char* ReceptionSegueId = "ReceptionSegue";
  static constexpr const char* LegalSegueId = "LegalSegue";

  // The designer half: outlets and cell prototypes made in LoadView (InfoViewController.Outlets).
  void LoadView() override;
  void ReleaseDesignerOutlets();

  void ViewDidLoad() override;
  void ViewWillAppear(bool animated) override;
  void ViewDidAppear(bool animated) override;
  void ViewWillDisappear(bool animated) override;

  // The newsletter state the table's rows follow.
  NewsletterState TableStateForTesting() const;

private:
  // The table's rows follow the newsletter state.
  class InfoTableViewSource : public platform::UITableViewDataSource,
                              public platform::UITableViewDelegate {
  public:
    explicit InfoTableViewSource(NewsletterState state) : State(state) {}

    int NumberOfSectionsInTableView(platform::UITableView& tableView) override;
    double HeightForHeaderInSection(platform::UITableView& tableView, int section) override;
    int NumberOfRowsInSection(platform::UITableView& tableView, int section) override;
    double HeightForRowAtIndexPath(platform::UITableView& tableView,
                                   platform::NSIndexPath indexPath) override;
    std::shared_ptr<platform::UITableViewCell>
    CellForRowAtIndexPath(platform::UITableView& tableView,
                          platform::NSIndexPath indexPath) override;
    void DidSelectRowAtIndexPath(platform::UITableView& tableView,
                                 platform::NSIndexPath indexPath) override;

    NewsletterState State;

  private:
    bool IsVideoRow(platform::NSIndexPath indexPath) const;
  };

  void OnReceptionToggleClicked();
  void OnLegalClicked();

  void AddObservers();
  void RemoveObservers();
  void LoadNewsletterState();
  static void SaveNewsletterState();
  void SetupTable();
  void SetNavigationBarImage();
  void SetupReceptionToggle();
  // The toggle's icon shows whether the phone has reception, as the call-area screen counts it;
  // it follows the radio while the screen lives.
  void WatchReception();
  void ShowReception();
  void SetupLegalButton();
  void OnNewsletterDeclined(const platform::NSNotification& notification);
  void OnNewsletterSend(const platform::NSNotification& notification);
  // Signs up under the waiting overlay, one at a time; on success the sign-up is no longer
  // offered. A refusal or no answer shows the reply's messages in one alert.
  void SendNewsletterRegistration(const std::string& text);

  // The sign-up on its way and its overlay.
  SignUpRequest signUp_;
  std::shared_ptr<core::SignUpClient> Client;
  std::shared_ptr<InfoTableViewSource> TableSource;
  platform::NSObserverToken DeclinedObserver;
  platform::NSObserverToken SendObserver;
  std::shared_ptr<platform::CTTelephonyNetworkInfo> networkInfo_;

  // Outlets.
  std::shared_ptr<platform::UIButton> btnReceptionToggle;
  std::shared_ptr<platform::UIButton> btnLegal;
  std::shared_ptr<platform::UITableView> myTableView;
};

} // namespace zelvor
