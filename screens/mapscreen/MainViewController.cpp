/*
 * Runs the map screen's life cycle: it builds the parts that do the work, passes view and app
 * events on to them, and keeps the progress flags that decide what may start. LoadView makes the
 * views first, then ViewDidLoad makes the parts over them, and the rest relies on both having run.
 * RefreshAll begins the flow by clearing the position, showing the map and asking for contacts
 * access through flow_. Answers come back through listener methods and weakly bound callbacks. The
 * mode and the position are shared through the hub, while progress_ holds this screen's own flags.
 */
#include "screens/mapscreen/MainViewController.h"

#include "foundation/AppColors.h"
#include "foundation/AppDelegate.h"
#include "foundation/AppFonts.h"
#include "foundation/AppSettings.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/NotificationNames.h"
#include "foundation/TextKeys.h"
#include "foundation/UserDefaultsStore.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSFileManager.h"
#include "platform/location/CLLocationManager.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "screens/mapscreen/MapScreenTexts.h"

namespace zelvor {
namespace {

// Used for the accuracy and time labels alike, so that the two move together between modes.
constexpr double NormalModeLabelBottom = 32.0;
constexpr double ExtraModeLabelBottom = 2.0;
// The registration texts' closing glyph.
constexpr double SuffixFontSize = 10.0;

} // namespace

// The road is made here and not in MakeParts, because a substitution left from an earlier run has
// to be known before this run can place a call.
MainViewController::MainViewController()
    : road_(std::make_shared<CallRoad>(
          platform::NSFileManager::ApplicationSupportDirectory() /
              MapScreenTexts::SubstitutionFileName,
          platform::LocalizedString(MapScreenTexts::PositionContactLabelKey))),
      SmallBlueAttributes(MakeTextAttributes(AppFonts::FamilyA, 13.0, AppColors::Color2())),
      LargeBlueAttributes(MakeTextAttributes(AppFonts::FamilyA, 17.0, AppColors::Color2())),
      RedAttributes(MakeTextAttributes(AppFonts::FamilyA, 15.0, AppColors::Color3())) {
  // A call that ended while the app was not running still has its contacts to put back.
  road_->Load();
  // Noted once, before this run makes any substitution, so that OnFlowStarting can tell an old one
  // from its own. It clears the flag when it deals with it.
  substitutionFromEarlierRun_ = road_->IsPending();
}

// The observers live as long as the process's notification centre; their handlers hold the
// controller weakly.
MainViewController::~MainViewController() = default;

// Reads no member, which lets the constructor's initialiser list call it while the object is still
// being built.
platform::TextAttributes MainViewController::MakeTextAttributes(const std::string& fontName,
                                                                double size,
                                                                const platform::UIColor& color) {
  platform::TextAttributes attributes;
  attributes.ForegroundColor = color;
  attributes.Font = platform::UIFont::FontWithName(fontName, size);
  return attributes;
}

// The handler gets the index of the tapped button; the callers that pass only a cancel button
// expect it as 0. It is set before the alert shows, so no tap can come too early. A handler that
// uses the controller should hold it weakly, as the alert may outlast the screen.
void MainViewController::ShowAlert(const std::string& title, const std::string& message,
                                   std::optional<std::string> cancel,
                                   std::vector<std::string> others,
                                   std::function<void(int)> clicked) {
  auto alert =
      std::make_shared<platform::UIAlertView>(title, message, std::move(cancel), std::move(others));
  if (clicked) {
    alert->SetClickedHandler(std::move(clicked));
  }
  alert->Show();
}

void MainViewController::ViewDidLoad() {
  platform::RequireMainThread("MainViewController");
  platform::Console::WriteLine(MapScreenTexts::ViewDidLoadLine);
  UIViewController::ViewDidLoad();
  // Comes before everything that follows, since the calls below go to the parts without a null
  // check.
  MakeParts();
  // Only this mode gives the sender a service; in normal mode none is set here.
  if (Hub().IsExtraServiceMode) {
    sender_->SetService(std::make_shared<core::ServiceClient>());
  }
  viewOverMapTop->SetBackgroundColor(AppColors::Color6());
  viewOverMapBottom->SetBackgroundColor(AppColors::Color6());
  display_->ClearPositionDisplay();
  registration_->ClearRegistrationState();
  display_->InitAreaName();
  indicator_->HideLocationOnImage();
  // The app event handlers use map_, flow_ and attention_, so they are registered only now that
  // the parts exist.
  AddObservers();
  calls_->SubscribeCallEvents();

  // A null pressedImage is for the blank touch areas, which have no picture to swap.
  const auto describe = [](const std::shared_ptr<platform::UIButton>& button, const char* label,
                           const char* hint, const char* pressedImage) {
    button->SetIsAccessibilityElement(true);
    button->SetAccessibilityLabel(platform::LocalizedString(label));
    button->SetAccessibilityHint(platform::LocalizedString(hint));
    if (pressedImage != nullptr) {
      button->SetImage(platform::UIImage::ImageNamed(pressedImage),
                       platform::UIControlStateHighlighted);
    }
  };
  describe(btn110Call, MapScreenTexts::Call110LabelKey, MapScreenTexts::Call110HintKey,
           MapScreenTexts::Call110PressedImage);
  // LoadUserNumber later replaces this pressed picture if the user has a number of their own.
  describe(btn113Call, MapScreenTexts::Call113LabelKey, MapScreenTexts::Call113HintKey,
           MapScreenTexts::Call113PressedImage);
  describe(btn112Call, MapScreenTexts::Call112LabelKey, MapScreenTexts::Call112HintKey,
           MapScreenTexts::Call112PressedImage);
  describe(btnInfoOver, MapScreenTexts::InfoLabelKey, MapScreenTexts::InfoHintKey, nullptr);
  describe(btnSettingsOver, MapScreenTexts::SettingsLabelKey, MapScreenTexts::SettingsHintKey,
           nullptr);

  // Stays hidden until ApplyCallButtonLayout has set the buttons for the mode.
  veskCallButtonsContainer->SetHidden(true);
  const bool extra = Hub().IsExtraServiceMode;
  const double bottom = extra ? ExtraModeLabelBottom : NormalModeLabelBottom;
  constraintAccuracyBottom->SetConstant(bottom);
  constraintTimeBottom->SetConstant(bottom);
  // The list's type is spelled out because it mixes buttons and labels, which share only the view
  // base.
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::UIView>>{
           btnInfo, btnInfoOver, btnRegisterMobile, btnVeskInfo, labVeskInfo}) {
    view->SetHidden(!extra);
  }
  // Lets a newly loaded view check for the member prompt once more.
  progress_.IsMemberPromptChecked = false;
}

// The order follows what each part needs: ConnectCallPlacer passes sender_ on, and the indicator
// binds weakly to display_, so both must be made before that. Bound to a display_ not yet made,
// the indicator would have no labels to clear. The views come from LoadView.
void MainViewController::MakeParts() {
  AppDelegate& hub = Hub();
  sender_ = std::make_shared<PositionSender>(hub);
  // The listeners are private bases: the screen alone hands itself out as one, held weakly.
  // What the parts post on the bus is the screen's.
  flow_ = std::make_shared<LocationFlow>(hub, platform::WeakAs<LocationFlow::Listener>(this, this),
                                         this);
  calls_ =
      std::make_shared<CallEvents>(hub, platform::WeakAs<CallEvents::Listener>(this, this), this);
  map_ = std::make_unique<MapPane>(hub);
  // SetMapReady is handed over here; until it is called, the member prompt is held back.
  map_->CreateMap(vieMapContainer, View()->Frame().Size,
                  platform::BindWeak(this, &MainViewController::SetMapReady));
  attention_ = std::make_shared<AttentionTimers>(hub);
  attention_->SetViews(btnRegisterMobile, btnSettings);
  // The labels are matched by position, so their order must follow the struct's. The zoom callback
  // looks up map_ when it runs and not now.
  display_ = std::make_shared<PositionDisplay>(
      hub,
      PositionDisplay::Labels{labYourPosition, labLocationNorth, labLocationEast, labAccuracySmall,
                              labTimeSmall, labAreaName},
      SmallBlueAttributes, LargeBlueAttributes,
      platform::BindWeak(this, [](MainViewController& self) { self.map_->ZoomMapToPosition(); }));
  registration_ = std::make_unique<RegistrationText>(
      labVeskInfo, btnVeskInfo, btnRegisterMobile,
      RegistrationText::Styles{.Registered = LargeBlueAttributes,
                               .RegisteredGlyph = MakeTextAttributes(
                                   AppFonts::FamilyC, SuffixFontSize, AppColors::Color4()),
                               .Prompt = RedAttributes,
                               .PromptGlyph = MakeTextAttributes(AppFonts::FamilyC, SuffixFontSize,
                                                                 AppColors::Color3())});
  ConnectCallPlacer();
  indicator_ = std::make_unique<LocationIndicator>(
      hub, imgLocationOff, imgLocationOn,
      platform::BindWeak(display_, &PositionDisplay::ClearPositionLabels));
}

// In normal mode only the first appearance starts anything here, and that flag lives in the hub,
// so a new controller does not start it again. The extra-service mode keeps its own flag in
// progress_.
void MainViewController::ViewWillAppear(bool animated) {
  platform::RequireMainThread("MainViewController");
  UIViewController::ViewWillAppear(animated);
  if (Hub().IsExtraServiceMode) {
    ShowRegistrationState(AppSettings::Instance()->IsMobileRegistered());
    // The mode has no one-time alert to wait for: the flow begins on the first appearance, and
    // later appearances start its updates over.
    if (!progress_.IsExtraFlowBegun) {
      progress_.IsExtraFlowBegun = true;
      RefreshAll();
    } else {
      RestartLocationUpdates();
    }
    return;
  }
  if (Hub().IsFirstAppearance) {
    ShowOneTimeInfoAlert();
    Hub().IsFirstAppearance = false;
  }
}

// Runs on each return from another screen too, which is what restarts the timers that the
// registration buttons stopped.
void MainViewController::ViewDidAppear(bool animated) {
  platform::RequireMainThread("MainViewController");
  UIViewController::ViewDidAppear(animated);
  RefreshOnActivation();
  StartAttentionTimers();
}

// On the very first run the refresh waits for the OK button, so contacts access is not asked for
// over the alert; on later runs it starts at once.
void MainViewController::ShowOneTimeInfoAlert() {
  if (UserDefaultsStore::GetBool(DefaultsKeys::InfoAlertShownKey) || Hub().IsExtraServiceMode) {
    RefreshAll();
    return;
  }
  // Written before the answer, so that a run that ends meanwhile does not ask again.
  UserDefaultsStore::SetBool(true, DefaultsKeys::InfoAlertShownKey);
  ShowAlert(platform::LocalizedString(MapScreenTexts::AlertTitleKey),
            platform::LocalizedString(MapScreenTexts::InfoAlertMessageKey),
            platform::LocalizedString(TextKeys::OkButtonKey), {},
            platform::BindWeak(this, [](MainViewController& self, int button) {
              if (button == 0) {
                self.RefreshAll();
              }
            }));
}

// The order matters: ApplyNormalModeButtons hides the call buttons and UpdateUserNumberState
// brings them back in the right layout. Contacts access comes last, since its answer carries the
// flow on and should find the old position already cleared.
void MainViewController::RefreshAll() {
  ApplyNormalModeButtons();
  UpdateUserNumberState();
  display_->ResetPosition();
  ShowMapAndLabels();
  RequestContactsAccess();
}

// The light refresh: number, buttons and map centre, with the position kept. It runs on appearance
// and on activation, often one after the other, so it must bear being repeated.
void MainViewController::RefreshOnActivation() {
  LoadUserNumber();
  ApplyCallButtonLayout();
  map_->CenterMapOnPosition();
}

// Meant to run once per controller: a second call would register each handler again, and every
// event would then be handled twice.
void MainViewController::AddObservers() {
  auto center = platform::NSNotificationCenter::DefaultCenter();
  const auto observe = [&](const char* name, void (MainViewController::*handler)()) {
    observers_.push_back(center->AddObserver(name, platform::BindWeak(this, handler)));
  };
  observe(NotificationNames::AppBecameActiveNotification, &MainViewController::OnAppBecameActive);
  observe(NotificationNames::AppWillEnterForegroundNotification,
          &MainViewController::OnAppWillEnterForeground);
  observe(NotificationNames::AppDidEnterBackgroundNotification,
          &MainViewController::OnAppDidEnterBackground);
  observe(NotificationNames::AppWillResignActiveNotification,
          &MainViewController::OnAppWillResignActive);
}

void MainViewController::OnAppBecameActive() {
  platform::RequireMainThread("MainViewController");
  platform::Console::WriteLine(MapScreenTexts::BecameActiveLine);
  RefreshOnActivation();
}

// Starts again what OnAppDidEnterBackground stopped.
void MainViewController::OnAppWillEnterForeground() {
  platform::RequireMainThread("MainViewController");
  RestartLocationUpdates();
  StartAttentionTimers();
  platform::Console::WriteLine(MapScreenTexts::EnteredForegroundLine);
}

// During a call the updates go on, so that new positions still reach the sender; the attention
// timers stop either way.
void MainViewController::OnAppDidEnterBackground() {
  platform::RequireMainThread("MainViewController");
  platform::Console::WriteLine(MapScreenTexts::EnteredBackgroundLine);
  if (!progress_.IsInCall) {
    platform::Console::WriteLine(MapScreenTexts::StoppingUpdatesLine);
    if (Hub().LocationManager) {
      Hub().LocationManager->StopUpdatingLocation();
    }
    // Cleared even if there is no manager yet. MaybeStartMemberFlow reads it, so no member prompt
    // opens while updates are stopped.
    Hub().IsUpdatingLocation = false;
  }
  StopAttentionTimers();
}

void MainViewController::OnAppWillResignActive() {
  platform::RequireMainThread("MainViewController");
  platform::Console::WriteLine(MapScreenTexts::WillResignLine);
}

// The map may be the last condition the member prompt waits for, so the check is made again here.
void MainViewController::SetMapReady() {
  progress_.IsMapReady = true;
  MaybeStartMemberFlow();
}

void MainViewController::ShowMapAndLabels() {
  map_->ShowMap();
  for (const auto& label : {labAccuracySmall, labTimeSmall}) {
    label->SetAlpha(1.0);
    label->SetHidden(false);
  }
  // Only the alpha is restored: whether the button is hidden depends on the mode and is decided
  // elsewhere.
  btnRegisterMobile->SetAlpha(1.0);
}

} // namespace zelvor
