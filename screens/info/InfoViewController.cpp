/*
 * Shows the newsletter sign-up and the video rows in one table and keeps the rows in step with the
 * newsletter state. That state is loaded from the user defaults into the hub and copied into the
 * table source, so a change has to reach the hub, the defaults and the source before the table
 * reloads. Declining and sending arrive as notifications, observed from ViewDidAppear until
 * ViewWillDisappear; a send changes the state only when the sign-up succeeds. Apart from this, the
 * reception toggle's icon follows the radio and the hub's simulation flag.
 */
#include "screens/info/InfoViewController.h"

#include "core/SignUpClient.h"
#include "foundation/AppDelegate.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/NotificationNames.h"
#include "foundation/TextKeys.h"
#include "foundation/UserDefaultsStore.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"
#include "platform/telephony/CTTelephonyNetworkInfo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "screens/NavigationBarImage.h"
#include "screens/info/InfoTexts.h"
#include "screens/info/NewsletterTableCell.h"
#include "screens/info/VideoInfoTableCell.h"
#include "screens/info/VideoTableCell.h"

namespace zelvor {

using platform::NSIndexPath;
using platform::UITableView;

namespace {

constexpr double NewsletterRowHeight = 195.0;
constexpr double VideoRowHeight = 168.0;
constexpr double VideoInfoRowHeight = 66.0;

// Runs Setup on every dequeue, because a reused cell may still carry what its earlier use left in
// it. The result is null when there is no cell or it is not of the class asked for.
template <class Cell>
std::shared_ptr<Cell> SetUpCell(UITableView& tableView, const char* reuseIdentifier) {
  auto cell = std::dynamic_pointer_cast<Cell>(tableView.DequeueReusableCell(reuseIdentifier));
  if (cell) {
    cell->Setup();
  }
  return cell;
}

} // namespace

int InfoViewController::InfoTableViewSource::NumberOfSectionsInTableView(UITableView&) { return 1; }

double InfoViewController::InfoTableViewSource::HeightForHeaderInSection(UITableView&, int) {
  return 0.0;
}

int InfoViewController::InfoTableViewSource::NumberOfRowsInSection(UITableView&, int) {
  // While offered, the rows are newsletter, video and video info; in any other state only the
  // video is left.
  return State == NewsletterState::Offered ? 3 : 1;
}

// Height, cell and selection all ask here, so this must agree with NumberOfRowsInSection. The
// video is row 1 while the sign-up is offered; otherwise it is the only row and every index counts
// as video.
bool InfoViewController::InfoTableViewSource::IsVideoRow(NSIndexPath indexPath) const {
  return State != NewsletterState::Offered || indexPath.Row == 1;
}

double InfoViewController::InfoTableViewSource::HeightForRowAtIndexPath(UITableView&,
                                                                        NSIndexPath indexPath) {
  if (IsVideoRow(indexPath)) {
    return VideoRowHeight;
  }
  // Only rows 0 and 2 of the offered state get this far. With the video the three rows come to 195
  // + 168 + 66 = 429 points, against 168 for the video alone.
  return indexPath.Row == 0 ? NewsletterRowHeight : VideoInfoRowHeight;
}

std::shared_ptr<platform::UITableViewCell>
InfoViewController::InfoTableViewSource::CellForRowAtIndexPath(UITableView& tableView,
                                                               NSIndexPath indexPath) {
  if (IsVideoRow(indexPath)) {
    return SetUpCell<VideoTableCell>(tableView, InfoTexts::CellIdB);
  }
  if (indexPath.Row == 0) {
    return SetUpCell<NewsletterTableCell>(tableView, InfoTexts::CellIdA);
  }
  return SetUpCell<VideoInfoTableCell>(tableView, InfoTexts::CellIdC);
}

void InfoViewController::InfoTableViewSource::DidSelectRowAtIndexPath(UITableView& tableView,
                                                                      NSIndexPath indexPath) {
  if (IsVideoRow(indexPath)) {
    // Deselected at once and without animation, so that the video row does not stay highlighted
    // after a tap.
    tableView.DeselectRow(indexPath, false);
  }
}

NewsletterState InfoViewController::TableStateForTesting() const { return TableSource->State; }

void InfoViewController::ViewDidLoad() {
  platform::RequireMainThread("InfoViewController");
  UIViewController::ViewDidLoad();
  Client = std::make_shared<core::SignUpClient>();
  // Must come before SetupTable, which copies the hub's state into the table source; loaded later,
  // the rows would follow the old state.
  LoadNewsletterState();
  SetupTable();
  SetNavigationBarImage();
  SetupReceptionToggle();
  SetupLegalButton();
}

void InfoViewController::ViewWillAppear(bool animated) {
  platform::RequireMainThread("InfoViewController");
  UIViewController::ViewWillAppear(animated);
  // The developer screen pushed over this one may have changed the simulated reception.
  ShowReception();
}

void InfoViewController::ViewDidAppear(bool animated) {
  platform::RequireMainThread("InfoViewController");
  UIViewController::ViewDidAppear(animated);
  AddObservers();
}

void InfoViewController::ViewWillDisappear(bool animated) {
  platform::RequireMainThread("InfoViewController");
  UIViewController::ViewWillDisappear(animated);
  RemoveObservers();
}

void InfoViewController::OnReceptionToggleClicked() {
  PerformSegueWithIdentifier(ReceptionSegueId, this);
}

void InfoViewController::OnLegalClicked() { PerformSegueWithIdentifier(LegalSegueId, this); }

void InfoViewController::AddObservers() {
  // Registered once however often the screen appears: a send reaches it exactly once.
  RemoveObservers();
  auto center = platform::NSNotificationCenter::DefaultCenter();
  DeclinedObserver =
      center->AddObserver(NotificationNames::NewsletterDeclinedNotification,
                          platform::BindWeak(this, &InfoViewController::OnNewsletterDeclined));
  SendObserver =
      center->AddObserver(NotificationNames::NewsletterSendNotification,
                          platform::BindWeak(this, &InfoViewController::OnNewsletterSend));
}

// Resetting each token makes a repeated call do nothing, which lets AddObservers call this first
// whether or not anything is registered.
void InfoViewController::RemoveObservers() {
  auto center = platform::NSNotificationCenter::DefaultCenter();
  for (auto* token : {&DeclinedObserver, &SendObserver}) {
    if (*token) {
      center->RemoveObserver(*token);
      token->reset();
    }
  }
}

void InfoViewController::LoadNewsletterState() {
  // The enum's numbers are what the defaults hold, so renumbering them would change the meaning of
  // states already saved.
  Hub().NewsletterState =
      static_cast<NewsletterState>(UserDefaultsStore::GetInt(DefaultsKeys::NewsletterStateKey));
}

void InfoViewController::SaveNewsletterState() {
  UserDefaultsStore::SetInt(static_cast<int>(Hub().NewsletterState.load()),
                            DefaultsKeys::NewsletterStateKey);
}

void InfoViewController::SetupTable() {
  // The source holds its own copy of the state and does not see later hub changes. One object
  // serves as data source and delegate, so row count, cells and heights follow the same copy.
  TableSource = std::make_shared<InfoTableViewSource>(Hub().NewsletterState);
  myTableView->SetDataSource(TableSource);
  myTableView->SetDelegate(TableSource);
  myTableView->SetSeparatorColor(platform::UIColor::ClearColor());
}

void InfoViewController::SetNavigationBarImage() { NavigationBarImage::Apply(*this); }

void InfoViewController::SetupReceptionToggle() {
  if (Hub().ShowReceptionToggle) {
    WatchReception();
  } else {
    btnReceptionToggle->SetHidden(true);
  }
}

void InfoViewController::WatchReception() {
  networkInfo_ = platform::CTTelephonyNetworkInfo::Create();
  // Changes come on a telephony thread; the screen is only touched on the main thread.
  networkInfo_->SetSubscriberCellularProviderDidUpdateNotifier(
      [show = platform::BindWeak(this, &InfoViewController::ShowReception)](
          const std::shared_ptr<platform::CTCarrier>&) { platform::MainQueue::RunOrPost(show); });
  // The notifier reports only changes, so the first icon is set here.
  ShowReception();
}

void InfoViewController::ShowReception() {
  // The network info exists only when the hub shows the toggle, but ViewWillAppear calls this
  // either way; with the toggle hidden it ends here.
  if (!networkInfo_) {
    return;
  }
  // A simulated loss overrides the real radio: with a radio reported and the flag set, the icon
  // shows no reception. Any reported value counts as reception, even an empty name, which the
  // developer screen lists as unknown.
  const bool reception =
      networkInfo_->CurrentRadioAccessTechnology().has_value() && !Hub().SimulateNoReception;
  btnReceptionToggle->SetImage(
      platform::UIImage::ImageNamed(reception ? InfoTexts::ReceptionToggleImageName
                                              : InfoTexts::NoReceptionToggleImageName),
      platform::UIControlStateNormal);
}

void InfoViewController::SetupLegalButton() {
  const std::string title = platform::LocalizedString(InfoTexts::LegalButtonTitleKey);
  btnLegal->SetTitle(title, platform::UIControlStateNormal);
  btnLegal->SetAccessibilityLabel(title);
}

// The order matters: the save reads the hub, and the reload asks the source for its rows, so each
// must be set first. The table goes from three rows to one.
void InfoViewController::OnNewsletterDeclined(const platform::NSNotification&) {
  Hub().NewsletterState = NewsletterState::Declined;
  SaveNewsletterState();
  TableSource->State = Hub().NewsletterState;
  myTableView->ReloadData();
}

void InfoViewController::OnNewsletterSend(const platform::NSNotification& notification) {
  const auto text = notification.UserInfo.find(NotificationNames::NewsletterTextKey);
  // A notification without the text entry is ignored, while an empty text is still passed on.
  if (text != notification.UserInfo.end()) {
    SendNewsletterRegistration(text->second);
  }
}

void InfoViewController::SendNewsletterRegistration(const std::string& text) {
  // The part of the result that needs the screen, bound weakly so that it is skipped once the
  // controller is gone. It takes the state from the hub, which the reply handler below sets first.
  const auto showResult = platform::BindWeak(this, [](InfoViewController& self) {
    if (auto* hub = AppDelegate::Current()) {
      self.TableSource->State = hub->NewsletterState;
      self.myTableView->ReloadData();
    }
  });
  signUp_.Send(*Client, View(), text, [showResult](bool ok) {
    // A failed sign-up changes neither hub, defaults nor table, so the row stays on offer for
    // another try.
    if (!ok) {
      return;
    }
    // A sign-up that went through is kept even when the screen is gone.
    if (auto* hub = AppDelegate::Current()) {
      hub->NewsletterState = NewsletterState::SignedUp;
      // Can be called without the controller because it is static and reads only the hub; the
      // handler captures showResult and not the screen itself.
      SaveNewsletterState();
    }
    showResult();
  });
}

} // namespace zelvor
