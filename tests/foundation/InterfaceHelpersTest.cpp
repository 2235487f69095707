/*
 * Checks the helpers behind the screens: progress overlays, message alerts, colours, fonts,
 * version texts, phone size classes and view utilities. Overlay and alert tests call a helper and
 * then look at the simulated phone, its journal and its visible items, moving its clock by hand to
 * see what happens later. Version and size tests work the other way round: they write the phone's
 * settings first and ask the helper afterwards. View tests build small view trees of their own and
 * need no running app.
 */
#include "foundation/AlertHelper.h"
#include "foundation/AppColors.h"
#include "foundation/AppFonts.h"
#include "foundation/AppInfo.h"
#include "foundation/DeviceHelper.h"
#include "foundation/HudHelper.h"
#include "foundation/OsVersion.h"
#include "foundation/ViewHelper.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/AppFixture.h"

#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using platform::ProgressHud;
using platform::ProgressHudMode;

class HudHelperTest : public AppFixture {
protected:
  // Overlays on this view need no launched app; only the window test calls Launch.
  std::shared_ptr<platform::UIView> view =
      std::make_shared<platform::UIView>(platform::CGRect::Make(0, 0, 320, 480));
};

TEST_F(HudHelperTest, NoSecondsShowsAnIndeterminateOverlayThatStaysUntilHidden) {
  auto hud = HudHelper::ShowOnView(view, "Waiting", 0);
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->Mode(), ProgressHudMode::Indeterminate);
  EXPECT_TRUE(hud->DimBackground());
  EXPECT_TRUE(hud->RemoveFromSuperViewOnHide());
  EXPECT_EQ(hud->LabelText(), "Waiting");
  EXPECT_EQ(hud->Superview(), view);
  // An hour on the simulated clock shows that no hide timer was started for zero seconds.
  Advance(1h);
  EXPECT_TRUE(hud->IsShown());

  HudHelper::Hide(hud);
  // Hiding takes effect at once for IsShown, while the removal from the superview is checked only
  // after the clock has moved on by a second.
  EXPECT_FALSE(hud->IsShown());
  Advance(1s);
  EXPECT_EQ(hud->Superview(), nullptr);
  EXPECT_EQ(phone->Journal().Texts("overlay"),
            (std::vector<std::string>{"show indeterminate | Waiting", "hide | Waiting"}));
}

TEST_F(HudHelperTest, SecondsShowATextOverlayThatHidesItself) {
  struct Case {
    int seconds;
    ProgressHudMode mode;
  };
  // A positive number of seconds selects the text overlay and its timer. A negative one behaves
  // like zero: the indeterminate overlay stays until it is hidden.
  for (const Case c : {Case{2, ProgressHudMode::Text}, Case{1, ProgressHudMode::Text},
                       Case{-1, ProgressHudMode::Indeterminate}}) {
    auto hud = HudHelper::ShowOnView(view, "Sent", c.seconds);
    EXPECT_EQ(hud->Mode(), c.mode) << c.seconds;
    if (c.seconds > 0) {
      // The overlay is still up one millisecond before its time and gone exactly on it, so for 2
      // seconds the checks fall at 1999 ms and 2000 ms.
      Advance(std::chrono::seconds(c.seconds) - 1ms);
      EXPECT_TRUE(hud->IsShown());
      Advance(1ms);
    }
    EXPECT_EQ(hud->IsShown(), c.seconds <= 0) << c.seconds;
    // The untimed overlay is closed here; for the timed ones this is a second hide, which must do
    // no harm. The extra second lets each overlay leave the view, which the empty subview list
    // after the loop relies on.
    HudHelper::HideIfAny(hud);
    Advance(1s);
  }
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  EXPECT_TRUE(view->Subviews().empty());
}

TEST_F(HudHelperTest, OnTheWindowThePreviousOverlayStays) {
  // The window comes from the running app, so before Launch there is nothing to show on and the
  // result is null.
  EXPECT_EQ(HudHelper::ShowOnWindow(nullptr, "Waiting", 0), nullptr); // no app yet
  Launch();
  auto first = HudHelper::ShowOnWindow(nullptr, "First", 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Superview(), Hub().WindowRef);
  // Passing the earlier overlay does not hide or reuse it. Both stay visible, and a caller who
  // wants only one has to hide the first.
  auto second = HudHelper::ShowOnWindow(first, "Second", 0);
  EXPECT_NE(second, first);
  EXPECT_TRUE(first->IsShown());
  EXPECT_EQ(phone->VisibleOverlays().size(), 2u);
  // Null is accepted by both ways of hiding, and a null view gives a null overlay.
  HudHelper::HideIfAny(nullptr);
  HudHelper::Hide(nullptr);
  EXPECT_EQ(HudHelper::ShowOnView(nullptr, "x", 0), nullptr);
}

TEST_F(HudHelperTest, MessageAlertHasTheLocalisedTitleAndOneButton) {
  AlertHelper::ShowMessage("Number refused");
  // An empty message still brings up an alert, and it does not replace the first one: both are
  // visible, in the order they were shown.
  AlertHelper::ShowMessage("");
  const auto alerts = phone->VisibleAlerts();
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0]->Title(), "Message");
  EXPECT_EQ(alerts[0]->Message(), "Number refused");
  EXPECT_EQ(alerts[0]->ButtonTitles(), std::vector<std::string>{"OK"});
  EXPECT_EQ(alerts[1]->Message(), "");
}

TEST(AppColorsTest, PaletteChannelsAndAlpha) {
  EXPECT_DOUBLE_EQ(AppColors::Color1().Red(), 83 / 255.0);
  EXPECT_DOUBLE_EQ(AppColors::Color2().Blue(), 122 / 255.0);
  EXPECT_DOUBLE_EQ(AppColors::Color3().Red(), 226 / 255.0);
  EXPECT_EQ(AppColors::Color3().Alpha(), 1.0);
  EXPECT_DOUBLE_EQ(AppColors::Color4().Green(), 51 / 255.0);
  // This colour is fully transparent yet keeps its red channel, so alpha and channels are held
  // separately.
  EXPECT_EQ(AppColors::Color5().Alpha(), 0.0);
  EXPECT_DOUBLE_EQ(AppColors::Color5().Red(), 41 / 255.0);
  EXPECT_DOUBLE_EQ(AppColors::Color6().Alpha(), 216 / 255.0);
  EXPECT_EQ(AppColors::Color6().Describe(), "rgba(253, 250, 248, 216)");
  // Comparing addresses shows that the getter returns a reference to one lasting object and not a
  // new colour on each call.
  EXPECT_EQ(&AppColors::Color1(), &AppColors::Color1()); // made once
}

TEST_F(HudHelperTest, FontsOfTheScreens) {
  struct Case {
    const std::shared_ptr<const platform::UIFont>& font;
    const char* family;
    double size;
  };
  const Case cases[] = {{AppFonts::FontA13(), AppFonts::FamilyA, 13.0},
                        {AppFonts::FontA15(), AppFonts::FamilyA, 15.0},
                        {AppFonts::FontA17(), AppFonts::FamilyA, 17.0},
                        {AppFonts::FontB19(), AppFonts::FamilyB, 19.0},
                        {AppFonts::FontC15(), AppFonts::FamilyC, 15.0}};
  for (const auto& c : cases) {
    // The pointer is asserted first because the next lines read through it.
    ASSERT_TRUE(c.font) << c.family;
    EXPECT_EQ(c.font->FontName(), c.family);
    EXPECT_EQ(c.font->PointSize(), c.size);
  }
  EXPECT_EQ(&AppFonts::FontA13(), &AppFonts::FontA13());
}

class VersionTest : public PhoneFixture {};

TEST_F(VersionTest, SystemVersionNeverFailsOnAnOddText) {
  struct Case {
    const char* text;
    const char* version;
    const char* major;
  };
  // A lone number gets ".0" added, reading stops at the first odd character ("9.3b2" gives 9.3),
  // and parts after the fourth are dropped. Text without a usable number, with a minus sign or
  // with a number too large for the version gives 0.0. The major text has a lower ceiling of its
  // own: 70000 still makes a version, but its major text is "0".
  const Case cases[] = {
      {"8.1", "8.1", "8"},
      {"7.0.3", "7.0.3", "7"},
      {"10.3.1.4", "10.3.1.4", "10"},
      {"9", "9.0", "9"},
      {"9.3b2", "9.3", "9"},
      {"", "0.0", "0"},
      {"beta", "0.0", "0"},
      {"1.2.3.4.5", "1.2.3.4", "1"},
      {"70000.1", "70000.1", "0"},
      {"99999999999.1", "0.0", "0"},
      {"-1.0", "0.0", "0"},
  };
  for (const auto& c : cases) {
    // The setting changes on each pass, so neither helper may keep an earlier answer.
    phone->Settings().SystemVersion = c.text;
    EXPECT_EQ(OsVersion::Get().ToString(), c.version) << c.text;
    EXPECT_EQ(AppInfo::OsMajorVersionText(), c.major) << c.text;
  }
  EXPECT_EQ(OsVersion::Parse("8.1.2"), OsVersion(8, 1, 2));
  // Parse is stricter than Get: it wants at least two numeric parts and returns an empty optional
  // otherwise, where Get would turn "8" into 8.0.
  EXPECT_FALSE(OsVersion::Parse("8").has_value());
  EXPECT_FALSE(OsVersion::Parse("8.x").has_value());
  EXPECT_LT(OsVersion(8, 1), OsVersion(9, 0));
}

TEST_F(VersionTest, BundleValueIsTheAppVersion) {
  EXPECT_EQ(AppInfo::BundleValue(), std::optional<std::string>("1.0.0"));
}

TEST_F(VersionTest, TallAndSmallPhonesByScreenPixels) {
  struct Case {
    platform::UIUserInterfaceIdiom idiom;
    double height, scale;
    bool tall, small;
  };
  using platform::UIUserInterfaceIdiom;
  // The classes go by pixels, height times scale. A phone is small at 1099 and no longer at 1100,
  // tall at 1136 but not yet at 1135, and in between it is neither. 736 points at scale 3 are 2208
  // pixels, so tall. The tablet has 2048 pixels and is still neither, because both classes are for
  // phones only.
  const Case cases[] = {
      {UIUserInterfaceIdiom::Phone, 568, 2, true, false},    // 1136 pixels
      {UIUserInterfaceIdiom::Phone, 480, 2, false, true},    // 960
      {UIUserInterfaceIdiom::Phone, 549.5, 2, false, true},  // 1099
      {UIUserInterfaceIdiom::Phone, 550, 2, false, false},   // 1100: neither
      {UIUserInterfaceIdiom::Phone, 567.5, 2, false, false}, // 1135
      {UIUserInterfaceIdiom::Phone, 736, 3, true, false},
      {UIUserInterfaceIdiom::Pad, 1024, 2, false, false},
  };
  for (const auto& c : cases) {
    phone->Settings().Idiom = c.idiom;
    phone->Settings().ScreenHeight = c.height;
    phone->Settings().ScreenScale = c.scale;
    EXPECT_EQ(DeviceHelper::IsTallPhone(), c.tall) << c.height << " x" << c.scale;
    EXPECT_EQ(DeviceHelper::IsSmallPhone(), c.small) << c.height << " x" << c.scale;
  }
}

class ViewHelperTest : public PhoneFixture {};

TEST_F(ViewHelperTest, RoundAndDarkened) {
  platform::UIView view(platform::CGRect::Make(0, 0, 40, 60));
  ViewHelper::MakeRound(view, 2.0, AppColors::Color2());
  EXPECT_TRUE(view.ClipsToBounds());
  // The radius is half the width of 40, not half the height of 60.
  EXPECT_EQ(view.Layer().CornerRadius(), 20.0);
  EXPECT_EQ(view.Layer().BorderWidth(), 2.0);
  EXPECT_EQ(view.Layer().BorderColor(), AppColors::Color2());

  ViewHelper::SetDarkenedBackground(view, 0xFF8000, 0.5);
  ASSERT_TRUE(view.BackgroundColor());
  // Darkening multiplies each colour channel by 0.65 and leaves alpha as passed. 0xFF8000 has red
  // 255, green 128 and blue 0, so red becomes 1.0 × 0.65 and green about 0.502 × 0.65 = 0.326.
  EXPECT_DOUBLE_EQ(view.BackgroundColor()->Red(), 0.65);
  EXPECT_DOUBLE_EQ(view.BackgroundColor()->Green(), 128 / 255.0 * 0.65);
  EXPECT_EQ(view.BackgroundColor()->Blue(), 0.0);
  EXPECT_EQ(view.BackgroundColor()->Alpha(), 0.5);
}

// Agrees to become first responder, which the search test needs from a view deep in its tree.
class Field : public platform::UIView {
public:
  bool CanBecomeFirstResponder() const override { return true; }
};
// Adds nothing to UIView; it exists as a separate type for the ancestor search to match.
class Panel : public platform::UIView {};

TEST_F(ViewHelperTest, FirstResponderDepthFirstAndAncestorUpToTheStop) {
  auto root = std::make_shared<platform::UIView>();
  auto panel = std::make_shared<Panel>();
  auto inner = std::make_shared<platform::UIView>();
  auto field = std::make_shared<Field>();
  root->AddSubview(panel);
  panel->AddSubview(inner);
  inner->AddSubview(field);
  EXPECT_EQ(ViewHelper::FindFirstResponder(*root), nullptr);
  field->BecomeFirstResponder();
  EXPECT_EQ(ViewHelper::FindFirstResponder(*root), field);
  // The search includes the view it starts from, not only its descendants.
  EXPECT_EQ(ViewHelper::FindFirstResponder(*field), field);

  EXPECT_EQ(ViewHelper::FindAncestor<Panel>(*field, nullptr), panel);
  // The walk upwards ends at the stop view, so the panel above it is not found.
  EXPECT_EQ(ViewHelper::FindAncestor<Panel>(*field, inner.get()), nullptr);
  // The walk begins at the parent, so a view is never its own ancestor. That is also why asking
  // for any UIView below gives the nearest one, inner.
  EXPECT_EQ(ViewHelper::FindAncestor<Field>(*field, nullptr), nullptr);
  EXPECT_EQ(ViewHelper::FindAncestor<platform::UIView>(*field, root.get()), inner);
}

} // namespace
} // namespace zelvor::test
