// The map screen's information and settings buttons, the extra-service mode's registration state
// and attention timers, and when the member prompt is offered.
#include "foundation/AppColors.h"
#include "foundation/AppFonts.h"
#include "foundation/AppSettings.h"
#include "platform/base/Timer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIStoryboard.h"
#include "screens/mapscreen/MemberViewController.h"
#include "tests/support/MapScreenFixture.h"

#include <thread>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;

// The map screen as the app makes it when the extra-service mode is on before its view loads.
class ExtraModeMapScreen : public MainViewController {
public:
  // The flag is set before the base class loads the view; set any later, the view would already
  // have been loaded in the normal mode.
  void LoadView() override {
    AppDelegate::Current()->IsExtraServiceMode = true;
    MainViewController::LoadView();
  }
};

// The tests launch in one of two ways, LaunchWith for the normal mode and LaunchExtra for the
// extra-service mode. Several compare phone->RunningTimers() with a count taken before the launch,
// so that a timer left running or started twice shows up even when the screen's own flags look
// right.
class PromptsTest : public MapScreenFixture {
protected:
  // Launches with the map screen made in the extra-service mode.
  AppDelegate& LaunchExtra(bool contacts, bool location, bool registered) {
    // The scene is registered under the map screen's own class name, so the app makes this variant
    // by itself at launch. It has to happen before LaunchWith.
    platform::UIStoryboard::Main().RegisterScene(
        MainViewController::ClassName, [] { return std::make_shared<ExtraModeMapScreen>(); });
    // Registration and permissions are in place before the launch, because the screen has already
    // decided on its attention timers when the launch returns.
    AppSettings::Instance()->SetIsMobileRegistered(registered);
    AppSettings::Instance()->SetMobileNumber("4791234567");
    phone->Contacts().SetStatus(contacts ? platform::kABAuthorizationStatusAuthorized
                                         : platform::kABAuthorizationStatusDenied);
    phone->Location().SetStatus(location ? platform::kCLAuthorizationStatusAuthorizedAlways
                                         : platform::kCLAuthorizationStatusDenied);
    return LaunchWith(contacts, location);
  }

  std::shared_ptr<platform::UIButton> Button(const std::string& outlet) {
    return std::dynamic_pointer_cast<platform::UIButton>(phone->FindView(outlet));
  }

  // A view that is hidden, or lies in a hidden container, counts as not found, so this asks for
  // visibility and not just for existence.
  bool Shown(const std::string& outlet) { return phone->FindView(outlet) != nullptr; }

  // The map screen is kept by the tests, as another screen may cover it.
  std::string SettingsImageName() {
    return Outlet<platform::UIButton>(*map, "btnSettings")->CurrentImage()->Name();
  }

  // Null until a test sets it, which must happen before SettingsImageName is called.
  std::shared_ptr<MainViewController> map;

  // Counts the journal's segue entries, so a prompt that has been closed since still counts. A new
  // phone starts again from zero.
  int MemberPrompts() {
    int count = 0;
    for (const auto& text : phone->Journal().Texts("segue")) {
      count += text == MapScreenTexts::MemberSegueId ? 1 : 0;
    }
    return count;
  }
};

TEST_F(PromptsTest, NormalModeShowsSettingsAndNeverRunsAttentionTimers) {
  // Not registered and location refused: in the extra-service mode both timers would run.
  const std::size_t before = phone->RunningTimers();
  LaunchWith(true, false);
  auto screen = map = Screen();
  EXPECT_TRUE(Shown("btnSettings"));
  EXPECT_TRUE(Shown("btnSettingsOver"));
  for (const char* outlet :
       {"btnInfo", "btnInfoOver", "btnRegisterMobile", "btnVeskInfo", "labVeskInfo"}) {
    EXPECT_FALSE(Shown(outlet)) << outlet;
  }
  // The same constant is 2.0 in the extra-service mode, so it tells the two layouts apart.
  EXPECT_EQ(screen->BottomConstantsForTesting().Accuracy, 32.0);
  // The normal-mode buttons hide the container before the call-button layout shows it again
  // with the one call button.
  screen->ApplyNormalModeButtons();
  EXPECT_FALSE(Shown("veskCallButtonsContainer"));
  screen->UpdateUserNumberState();
  EXPECT_TRUE(Shown("btn113Call"));
  EXPECT_FALSE(Shown("btn112Call"));

  // Tries both ways of starting the timers, the return to the foreground and the direct call.
  phone->GoToBackground();
  phone->ReturnToForeground();
  screen->StartAttentionTimers();
  EXPECT_FALSE(screen->AttentionTimersForTesting().Glow);
  EXPECT_FALSE(screen->AttentionTimersForTesting().Flip);
  // Longer than the 1.5 s to the first flip and the 2 s to the first glow, so either timer would
  // have ticked.
  Advance(5s);
  EXPECT_EQ(SettingsImageName(), MapScreenTexts::SettingsImage);
  // No timer is left beyond those that ran before the launch.
  EXPECT_EQ(phone->RunningTimers(), before);
}

TEST_F(PromptsTest, SettingsButtonHighlightsWhileTouchedAndOpensTheAppSettings) {
  LaunchWith(true, true);
  auto screen = map = Screen();
  Outlet<platform::UIButton>(*screen, "btnSettingsOver")
      ->SendActionsForControlEvents(platform::UIControlEventTouchDown);
  // The touched button and the highlighted one are two different views: btnSettingsOver takes the
  // touch and btnSettings shows it. Sending the touch-down alone catches the highlight before the
  // full tap removes it.
  EXPECT_TRUE(Outlet<platform::UIButton>(*screen, "btnSettings")->IsHighlighted());
  phone->Tap("btnSettingsOver");
  EXPECT_FALSE(Outlet<platform::UIButton>(*screen, "btnSettings")->IsHighlighted());
  EXPECT_EQ(phone->OpenedUrls().back(), platform::UIApplication::OpenSettingsURLString);
  // The information button belongs to the extra-service mode.
  EXPECT_THROW(phone->Tap("btnInfoOver"), std::invalid_argument);
}

TEST_F(PromptsTest, ExtraServiceModeLayoutAndInformationButton) {
  LaunchExtra(true, true, true);
  auto screen = map = Screen();
  EXPECT_EQ(screen->BottomConstantsForTesting().Accuracy, 2.0);
  EXPECT_EQ(screen->BottomConstantsForTesting().Time, 2.0);
  for (const char* outlet : {"btnInfo", "btnInfoOver", "btnVeskInfo", "labVeskInfo"}) {
    EXPECT_TRUE(Shown(outlet)) << outlet;
  }
  // Nothing here hides the extra-service controls again.
  screen->ApplyNormalModeButtons();
  EXPECT_TRUE(Shown("btnVeskInfo"));

  Outlet<platform::UIButton>(*screen, "btnInfoOver")
      ->SendActionsForControlEvents(platform::UIControlEventTouchDown);
  // The same pairing as for the settings: the upper button takes the touch, the lower one lights
  // up.
  EXPECT_TRUE(Outlet<platform::UIButton>(*screen, "btnInfo")->IsHighlighted());
  phone->Tap("btnInfoOver");
  EXPECT_FALSE(Outlet<platform::UIButton>(*screen, "btnInfo")->IsHighlighted());
  EXPECT_TRUE(phone->Journal().Contains("segue", MapScreenTexts::InfoOverSegueId));
}

TEST_F(PromptsTest, RegistrationStateShowsTheNumberOrThePromptWithTheGlyphInItsOwnStyle) {
  LaunchExtra(true, true, true);
  auto screen = map = Screen();
  const std::string glyph = MapScreenTexts::RegistrationSuffixGlyph;
  // The screen's large blue and red styles.
  const auto largeBlue =
      MainViewController::MakeTextAttributes(AppFonts::FamilyA, 17.0, AppColors::Color2());
  const auto red =
      MainViewController::MakeTextAttributes(AppFonts::FamilyA, 15.0, AppColors::Color3());

  // Registered: the number in large blue, the glyph in font C 10 pt and colour 4.
  const std::string registered =
      platform::LocalizedString(MapScreenTexts::RegisteredNumberPrefixKey) + " 4791234567" + glyph;
  const auto label = Outlet<platform::UILabel>(*screen, "labVeskInfo")->AttributedText();
  EXPECT_EQ(label.String(), registered);
  EXPECT_EQ(label.AttributesAt(0), largeBlue);
  // The glyph is the last character, so Length() - 2 is the final digit of the number. Checking
  // both sides pins the change of style to exactly that point.
  EXPECT_EQ(label.AttributesAt(label.Length() - 2), largeBlue);
  EXPECT_EQ(label.AttributesAt(label.Length() - 1),
            MainViewController::MakeTextAttributes(AppFonts::FamilyC, 10.0, AppColors::Color4()));
  ASSERT_TRUE(label.AttributesAt(label.Length() - 1).Font);
  EXPECT_EQ(label.AttributesAt(label.Length() - 1).Font->PointSize(), 10.0);
  // The button is a separate view from the label and has to speak the whole text itself.
  EXPECT_EQ(Outlet<platform::UIButton>(*screen, "btnVeskInfo")->AccessibilityLabel(), registered);
  EXPECT_FALSE(Shown("btnRegisterMobile"));

  // Not registered: the prompt in red on the registration button.
  screen->ShowRegistrationState(false);
  const std::string prompt = platform::LocalizedString(MapScreenTexts::RegisterPromptKey) + glyph;
  // State 0 is the control's normal state. The title is optional and is checked before it is read.
  const auto title =
      Outlet<platform::UIButton>(*screen, "btnRegisterMobile")->AttributedTitleForState(0);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->String(), prompt);
  EXPECT_EQ(title->AttributesAt(0), red);
  // The glyph keeps its font and size but takes the prompt's colour 3 instead of the colour 4 it
  // has beside a registered number.
  EXPECT_EQ(title->AttributesAt(title->Length() - 1),
            MainViewController::MakeTextAttributes(AppFonts::FamilyC, 10.0, AppColors::Color3()));
  EXPECT_TRUE(Outlet<platform::UIButton>(*screen, "btnRegisterMobile")->IsAccessibilityElement());
  EXPECT_EQ(Outlet<platform::UIButton>(*screen, "btnRegisterMobile")->AccessibilityLabel(), prompt);
  EXPECT_EQ(Outlet<platform::UIButton>(*screen, "btnRegisterMobile")->AccessibilityHint(),
            platform::LocalizedString(MapScreenTexts::RegisterPromptHintKey));
  // The two states exclude each other: the registration button appears and the number's button and
  // label go.
  EXPECT_TRUE(Shown("btnRegisterMobile"));
  EXPECT_FALSE(Shown("btnVeskInfo"));
  EXPECT_FALSE(Shown("labVeskInfo"));
}

TEST_F(PromptsTest, AttentionTimersFollowRegistrationAndPermissions) {
  struct Case {
    bool registered, contacts, location;
    bool glow, flip;
  };
  // The glow depends on registration alone. The flip runs as soon as either permission is refused,
  // whatever the registration, so the last row has both.
  const Case cases[] = {
      {true, true, true, false, false},  {false, true, true, true, false},
      {true, false, true, false, true},  {true, true, false, false, true},
      {false, false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "registered " << c.registered << ", contacts " << c.contacts
                                    << ", location " << c.location);
    // Each row gets a new phone, with the old one released first, so no timer or stored
    // registration carries over.
    phone.reset();
    phone = MakePhone();
    phone->SetAppEntry(&Application::Main);
    // Taken from the new phone before the launch, so the difference below is the screen's own.
    const std::size_t before = phone->RunningTimers();
    LaunchExtra(c.contacts, c.location, c.registered);
    auto screen = map = Screen();
    EXPECT_EQ(screen->AttentionTimersForTesting().Glow, c.glow);
    EXPECT_EQ(screen->AttentionTimersForTesting().Flip, c.flip);
    // The flags say only whether a kind of timer runs; the count also catches a second one of the
    // same kind.
    EXPECT_EQ(phone->RunningTimers(), before + (c.glow ? 1u : 0u) + (c.flip ? 1u : 0u));
  }
}

TEST_F(PromptsTest, GlowAndFlipTicksAnimateTheButtonsOnTheMainThread) {
  // Not registered and with the location refused, so both timers run.
  LaunchExtra(true, false, false);
  auto screen = map = Screen();
  auto& layer = Outlet<platform::UIButton>(*screen, "btnRegisterMobile")->Layer();
  // The clock goes to 1.5 s, where the flip has ticked but the glow has not. The next step ends at
  // 2.1 s, when the flip has been undone and the glow from 2.0 s is still running; one second
  // more, at 3.1 s, is past the glow's end.
  Advance(1500ms);
  // The flip: the attention image, dissolving back to the normal one 0.6 s later.
  EXPECT_EQ(SettingsImageName(), MapScreenTexts::SettingsAttentionImage);
  EXPECT_FALSE(layer.AnimationForKey(MapScreenTexts::GlowAnimationKey));
  Advance(600ms);
  EXPECT_EQ(SettingsImageName(), MapScreenTexts::SettingsImage);
  // The glow at 2000 ms: a shadow that fades from 1 to 0 over a second.
  const auto glow = layer.AnimationForKey(MapScreenTexts::GlowAnimationKey);
  ASSERT_TRUE(glow);
  EXPECT_EQ(glow->KeyPath, MapScreenTexts::GlowAnimationKey);
  EXPECT_EQ(std::get<double>(*glow->FromValue), 1.0);
  EXPECT_EQ(std::get<double>(*glow->ToValue), 0.0);
  EXPECT_EQ(glow->Duration, 1.0);
  // The layer's own value is already the final 0, so the shadow does not come back when the
  // animation is removed.
  EXPECT_EQ(layer.ShadowOpacity(), 0.0);
  EXPECT_EQ(layer.ShadowRadius(), 5.0);
  EXPECT_EQ(layer.ShadowOffset().Width, 0.0);
  // A layer that masks to its bounds would cut off the shadow drawn outside them.
  EXPECT_FALSE(layer.MasksToBounds());
  Advance(1000ms);
  EXPECT_FALSE(layer.AnimationForKey(MapScreenTexts::GlowAnimationKey));
}

TEST_F(PromptsTest, TimersStopInTheBackgroundAndForTheRegistrationSegue) {
  // Counted before the launch, so returning to this number means that both attention timers are
  // really gone.
  const std::size_t before = phone->RunningTimers();
  LaunchExtra(true, false, false);
  auto screen = map = Screen();
  ASSERT_TRUE(screen->AttentionTimersForTesting().Glow && screen->AttentionTimersForTesting().Flip);
  // The refused location's alert, once per activation.
  EXPECT_EQ(phone->VisibleAlerts().size(), 1u);
  // Closed before the app leaves the foreground, so the one alert seen after the return must be a
  // new one.
  phone->TapAlertButton(0);

  phone->GoToBackground();
  EXPECT_FALSE(screen->AttentionTimersForTesting().Glow);
  EXPECT_FALSE(screen->AttentionTimersForTesting().Flip);
  EXPECT_EQ(phone->RunningTimers(), before);
  phone->ReturnToForeground();
  // Returning restarts both timers, which gives the second way of stopping them something to stop.
  EXPECT_TRUE(screen->AttentionTimersForTesting().Glow && screen->AttentionTimersForTesting().Flip);
  EXPECT_EQ(phone->VisibleAlerts().size(), 1u);
  phone->TapAlertButton(0);

  // Opening the registration stops the timers although the app stays in the foreground.
  phone->Tap("btnRegisterMobile");
  EXPECT_TRUE(phone->Journal().Contains("segue", MapScreenTexts::RegisterMobileSegueId));
  EXPECT_FALSE(screen->AttentionTimersForTesting().Glow);
  EXPECT_FALSE(screen->AttentionTimersForTesting().Flip);
  EXPECT_EQ(phone->RunningTimers(), before);
  // Long enough for either timer to tick if it had only been marked as stopped.
  Advance(5s);
  EXPECT_EQ(SettingsImageName(), MapScreenTexts::SettingsImage);
}

TEST_F(PromptsTest, StartingFromSeveralThreadsLeavesOneTimerOfEachKind) {
  const std::size_t before = phone->RunningTimers();
  // Nothing is registered or permitted, so each start wants both timers.
  LaunchExtra(false, false, false);
  auto screen = map = Screen();
  // An address-book answer may start them on its own thread while the main thread does too.
  std::thread other([screen] {
    screen->StartAttentionTimers();
    // This stop may fall before, between or after the main thread's starts. The last call on each
    // thread is a start, so both timers must be running in the end whatever the order.
    screen->StopAttentionTimers();
    screen->StartAttentionTimers();
  });
  screen->StartAttentionTimers();
  screen->StartAttentionTimers();
  other.join();
  // The other thread has ended, so whatever it handed to the main thread is queued by now and is
  // carried out before the counting.
  phone->RunUntilIdle();
  EXPECT_TRUE(screen->AttentionTimersForTesting().Glow && screen->AttentionTimersForTesting().Flip);
  // One glow and one flip, however many starts there were.
  EXPECT_EQ(phone->RunningTimers(), before + 2);
}

TEST_F(PromptsTest, MemberPromptWaitsForAFixAndIsOfferedOncePerView) {
  LaunchWith(true, true);
  auto screen = map = Screen();
  // Rules out an unready map as the reason why no prompt comes after the fix.
  ASSERT_TRUE(screen->ProgressForTesting().IsMapReady);
  // The fix alone does not bring the prompt: the location handler never offers it.
  phone->DeliverFix(59.91273, 10.74609, 12);
  EXPECT_EQ(MemberPrompts(), 0);
  // The one offer this view may make is still unused, which is what lets the restart below bring
  // the prompt.
  EXPECT_FALSE(screen->ProgressForTesting().IsMemberPromptChecked);

  // The next start of location updates does.
  phone->GoToBackground();
  phone->ReturnToForeground();
  EXPECT_EQ(MemberPrompts(), 1);
  auto member = std::dynamic_pointer_cast<MemberViewController>(phone->TopViewController());
  ASSERT_TRUE(member);
  // The prompt knows the screen it came from, and that screen's shown flag is cleared when the
  // prompt closes.
  EXPECT_EQ(member->ParentForTesting(), screen);
  EXPECT_TRUE(screen->ProgressForTesting().IsMemberScreenShown);

  // Asked later: closed, not offered again while this view lives.
  phone->Tap("btnAskMeLater");
  EXPECT_EQ(phone->TopViewController(), screen);
  EXPECT_FALSE(screen->ProgressForTesting().IsMemberScreenShown);
  phone->GoToBackground();
  phone->ReturnToForeground();
  // Readiness of the map is another occasion for the offer; it must not bring the prompt back
  // either.
  screen->SetMapReady();
  // Still the first prompt: the journal keeps its entry after the prompt has closed.
  EXPECT_EQ(MemberPrompts(), 1);
}

TEST_F(PromptsTest, MemberPromptNeedsEveryCondition) {
  struct Case {
    const char* name;
    // Applied after the launch and the fix, so each row breaks a single condition in a setup that
    // otherwise has them all.
    std::function<void(platform::Phone&, AppDelegate&, MainViewController&)> change;
  };
  using platform::Phone;
  const Case cases[] = {
      {"map not ready",
       [](Phone&, AppDelegate&, MainViewController& s) { s.SetMapReadyForTesting(false); }},
      {"no fix", [](Phone&, AppDelegate& hub, MainViewController&) { hub.HasPositionFix = false; }},
      {"updates stopped",
       [](Phone&, AppDelegate& hub, MainViewController&) { hub.IsUpdatingLocation = false; }},
      {"extra-service mode",
       [](Phone&, AppDelegate& hub, MainViewController&) { hub.IsExtraServiceMode = true; }},
      {"location refused",
       [](Phone& p, AppDelegate&, MainViewController&) {
         p.Location().SetStatus(platform::kCLAuthorizationStatusDenied);
       }},
      {"declined earlier",
       [](Phone&, AppDelegate&, MainViewController&) {
         // The same stored flag that don't-ask-again and an accepted sign-up set.
         Defaults().SetBool(true, DefaultsKeys::MemberPromptDeclinedKey);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new phone per row, because the prompt is offered once per view and a changed permission or
    // flag would carry over to the next row.
    phone.reset();
    phone = MakePhone();
    phone->SetAppEntry(&Application::Main);
    LaunchWith(true, true);
    auto screen = map = Screen();
    // The fix alone never brings the prompt, so there is still time to break the condition before
    // the flow is started by hand.
    phone->DeliverFix(59.91273, 10.74609, 12);
    c.change(*phone, Hub(), *screen);
    screen->MaybeStartMemberFlow();
    // Gives a prompt that was only queued the chance to appear before the count is read.
    phone->RunUntilIdle();
    EXPECT_EQ(MemberPrompts(), 0);
    // Nothing else has been put over the map screen either.
    EXPECT_EQ(phone->TopViewController(), screen);
  }
}

} // namespace
} // namespace zelvor::test
