/*
 * Checks which attention timers start for a missing registration or permission, and what their
 * ticks do to two buttons that the test owns. Start sets up the phone, launches, sets the mode and
 * the registration, notes how many timers already run, and only then hands over the views and
 * starts the timers. The table cases compare the running timers with that baseline, and the other
 * tests move time on and look at the buttons.
 */
#include "screens/mapscreen/AttentionTimers.h"
#include "foundation/AppSettings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/support/PartFixture.h"

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;

// The attention timers without a screen: the test holds the two buttons they animate.
class AttentionTimersTest : public PartFixture {
protected:
  void SetUp() override {
    PartFixture::SetUp();
    timers = std::make_shared<AttentionTimers>(PartHub());
  }
  void TearDown() override {
    // The timers were made over the fixture's hub, so they are dropped before the fixture's own
    // teardown.
    timers.reset();
    PartFixture::TearDown();
  }

  void Start(bool extra, bool registered, bool contacts, bool location) {
    phone->Contacts().SetStatus(contacts ? platform::kABAuthorizationStatusAuthorized
                                         : platform::kABAuthorizationStatusDenied);
    phone->Location().SetStatus(location ? platform::kCLAuthorizationStatusAuthorizedWhenInUse
                                         : platform::kCLAuthorizationStatusDenied);
    Launch();
    PartHub().IsExtraServiceMode = extra;
    AppSettings::Instance()->SetIsMobileRegistered(registered);
    // Taken after the launch and before the start, so timers that the launch may have set going
    // don't count as attention timers.
    before = phone->RunningTimers();
    timers->SetViews(glow, flip);
    timers->StartAttentionTimers();
  }

  std::string FlipImageName() { return flip->CurrentImage()->Name(); }
  // Looks only for an animation under the glow's key on the layer, so it turns true once a tick
  // has added one.
  bool Glows() {
    return glow->Layer().AnimationForKey(MapScreenTexts::GlowAnimationKey).has_value();
  }

  std::shared_ptr<platform::UIButton> glow = std::make_shared<platform::UIButton>();
  std::shared_ptr<platform::UIButton> flip = std::make_shared<platform::UIButton>();
  std::shared_ptr<AttentionTimers> timers;
  std::size_t before = 0;
};

// What is missing, and the timers that should run for it.
struct Missing {
  bool Extra, Registered, Contacts, Location;
  bool Glow, Flip;
};

// Puts the test's name together from what is missing: {true, false, true, true, ...} becomes
// "ExtraServiceUnregistered". Parameter names must be unique within the suite, so two rows with
// the same first four values would clash.
std::string MissingName(const testing::TestParamInfo<Missing>& info) {
  const Missing& c = info.param;
  std::string name = c.Extra ? "ExtraService" : "Plain";
  for (const auto& [missing, what] :
       {std::pair{!c.Registered, "Unregistered"}, std::pair{!c.Contacts, "NoContacts"},
        std::pair{!c.Location, "NoLocation"}}) {
    if (missing) {
      name += what;
    }
  }
  return name;
}

class MissingTimersTest : public AttentionTimersTest,
                          public testing::WithParamInterface<Missing> {};

TEST_P(MissingTimersTest, OnlyWhatIsMissingInTheExtraServiceModeStartsATimer) {
  const Missing& c = GetParam();
  Start(c.Extra, c.Registered, c.Contacts, c.Location);
  EXPECT_EQ(timers->RunningTimers().Glow, c.Glow);
  EXPECT_EQ(timers->RunningTimers().Flip, c.Flip);
  // With everything missing in the extra-service mode both flags are set, so two timers more than
  // the baseline must run.
  EXPECT_EQ(phone->RunningTimers(), before + (c.Glow ? 1u : 0u) + (c.Flip ? 1u : 0u));
  timers->StopAttentionTimers();
  EXPECT_FALSE(timers->RunningTimers().Glow || timers->RunningTimers().Flip);
  EXPECT_EQ(phone->RunningTimers(), before);
}

// A missing registration calls for the glow; missing contacts or a missing location call for the
// flip, and when both are missing they share one flip timer. Outside the extra-service mode
// nothing starts, even with everything missing.
INSTANTIATE_TEST_SUITE_P(Modes, MissingTimersTest,
                         testing::Values(Missing{true, true, true, true, false, false},
                                         Missing{true, false, true, true, true, false},
                                         Missing{true, true, false, true, false, true},
                                         Missing{true, true, true, false, false, true},
                                         Missing{true, false, false, false, true, true},
                                         Missing{false, false, false, false, false, false}),
                         MissingName);

TEST_F(AttentionTimersTest, TicksFlipAndGlowTheirViews) {
  Start(true, false, false, true);
  // At 1500 ms the attention image is showing and the glow has not begun. At 2100 ms, after the
  // next step, the normal image is back and the glow is on its layer.
  Advance(1500ms);
  EXPECT_EQ(FlipImageName(), MapScreenTexts::SettingsAttentionImage);
  EXPECT_FALSE(Glows());
  Advance(600ms);
  EXPECT_EQ(FlipImageName(), MapScreenTexts::SettingsImage);
  EXPECT_TRUE(Glows());
  EXPECT_EQ(glow->Layer().ShadowRadius(), 5.0);
}

// A view that has gone is not kept alive for the ticks; timers that have gone tick no more.
TEST_F(AttentionTimersTest, GoneViewsAreLeftAloneAndGoneTimersStop) {
  Start(true, false, false, true);
  std::weak_ptr<platform::UIButton> gone = glow;
  glow.reset();
  // The test has given up its own pointer, so the button can be gone only if SetViews kept no
  // owning one.
  EXPECT_TRUE(gone.expired());
  Advance(2s);
  EXPECT_EQ(FlipImageName(), MapScreenTexts::SettingsAttentionImage);
  timers.reset();
  EXPECT_EQ(phone->RunningTimers(), before);
  Advance(5s);
  // The attention image was still showing when the timers went. The normal image comes back all
  // the same, with none of their timers left running.
  EXPECT_EQ(FlipImageName(), MapScreenTexts::SettingsImage);
}

} // namespace
} // namespace zelvor::test
