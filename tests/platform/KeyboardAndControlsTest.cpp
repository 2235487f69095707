// Text fields with their keyboard and toolbar, switches and links in text views, as the owner
// touches them through the phone.
#include "platform/sim/PhoneKeyboard.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIToolbar.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/PhoneFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using namespace platform;

// Holds the window and nothing else: the first screen comes from the storyboard's initial scene,
// so no launch step is needed here.
class ControlsDelegate : public UIApplicationDelegate {
public:
  std::shared_ptr<UIWindow> Window() const override { return window_; }
  void SetWindow(std::shared_ptr<UIWindow> window) override { window_ = window; }

private:
  std::shared_ptr<UIWindow> window_;
};

// One screen with a control of each kind the tests need. Tests touch the controls through the
// phone by identifier, and read or set them directly through the public fields.
class ControlsController : public UIViewController {
public:
  void LoadView() override {
    // Has to come first, because everything below works on the view it leaves behind.
    UIViewController::LoadView();
    View()->SetAccessibilityIdentifier("controls");
    field = Add<UITextField>("field");
    other = Add<UITextField>("other");
    toggle = Add<UISwitch>("toggle");
    text = Add<UITextView>("text");
    button = Add<UIButton>("button");
    segments = Add<UISegmentedControl>("segments");
  }
  // The number of views already there sets the top edge, so it is read before the new view is
  // added. The third one, "toggle", starts at 50 * 2 = 100 and ends at 140, which leaves a gap of
  // 10 before the next.
  template <class Kind> std::shared_ptr<Kind> Add(const char* identifier) {
    // One below the other, so that each is where a finger finds it.
    auto view = std::make_shared<Kind>(
        CGRect::Make(0, 50.0 * static_cast<double>(View()->Subviews().size()), 100, 40));
    view->SetAccessibilityIdentifier(identifier);
    View()->AddSubview(view);
    return view;
  }
  std::shared_ptr<UITextField> field, other;
  std::shared_ptr<UISwitch> toggle;
  std::shared_ptr<UITextView> text;
  std::shared_ptr<UIButton> button;
  std::shared_ptr<UISegmentedControl> segments;
};

// Launches an app whose only scene is the controls screen, anew for each test.
class KeyboardAndControlsTest : public PhoneFixture {
protected:
  void SetUp() override {
    PhoneFixture::SetUp();
    // UIApplicationMain gets the delegate as a string, so the class must be registered under that
    // same name before the launch.
    ClassRegistry::Register<ControlsDelegate>("ControlsDelegate");
    auto& storyboard = UIStoryboard::Main();
    // The main storyboard is shared by the whole process, so scenes left by another test are
    // dropped before this one is registered.
    storyboard.Clear();
    storyboard.RegisterScene("Controls", [] { return std::make_shared<ControlsController>(); });
    storyboard.SetInitialScene("Controls");
    phone->SetAppEntry([](int argc, char** argv) {
      return UIApplicationMain(argc, argv, nullptr, "ControlsDelegate");
    });
    phone->Launch();
    // A failed assertion in SetUp keeps the test body from running, so the tests use the screen
    // without checking it.
    screen = std::dynamic_pointer_cast<ControlsController>(phone->TopViewController());
    ASSERT_TRUE(screen);
  }
  void TearDown() override {
    PhoneFixture::TearDown();
    UIStoryboard::Main().Clear();
  }

  std::shared_ptr<ControlsController> screen;
  // Each call makes a new keyboard over the same phone, so tests keep no keyboard object between
  // steps.
  PhoneKeyboard Keyboard() { return PhoneKeyboard(*phone); }
};

// Setting the handler again replaces the earlier one. Of the three set here only the last, with i
// = 2, runs, and it gives "2:abc".
TEST_F(KeyboardAndControlsTest, TheReturnKeyGoesToTheEditedFieldsOneHandler) {
  std::vector<std::string> calls;
  EXPECT_THROW(Keyboard().TapReturnKey(), std::invalid_argument); // no keyboard yet
  for (int i = 0; i < 3; ++i) {
    // The index is captured by value, since the loop variable is gone by the time the key is
    // tapped.
    screen->field->SetShouldReturn([&calls, i](UITextField& field) {
      calls.push_back(std::to_string(i) + ":" + field.Text());
      return false;
    });
  }
  phone->Type("field", "abc");
  Keyboard().TapReturnKey();
  EXPECT_EQ(calls, std::vector<std::string>{"2:abc"});
  // The handler returned false, so the return key does not end editing.
  EXPECT_TRUE(screen->field->IsFirstResponder());

  // Without a handler the return proceeds and ends editing on exit.
  int endedOnExit = 0;
  screen->other->AddTarget([&](UIControl&) { ++endedOnExit; }, UIControlEventEditingDidEndOnExit);
  phone->Type("other", "x");
  // Typing into the second field moves the editing there, and the keyboard follows it.
  EXPECT_EQ(Keyboard().EditedField(), screen->other);
  Keyboard().TapReturnKey();
  EXPECT_EQ(endedOnExit, 1);
  // Still one call: the first field's handler stays with its own field.
  EXPECT_EQ(calls.size(), 1u);
}

// Items are addressed by their position in the list, and spaces count too: 0 is Cancel, 1 the
// space, 2 Done. A tap on the space is accepted but runs nothing, while 3 is past the end and is
// refused.
TEST_F(KeyboardAndControlsTest, ToolbarItemsAboveTheKeyboardRunTheirActions) {
  std::vector<std::string> taps;
  auto toolbar = std::make_shared<UIToolbar>(CGRect::Make(0, 0, 320, 50));
  toolbar->SetItems({std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::Cancel,
                                                       [&] { taps.push_back("cancel"); }),
                     std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace),
                     std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::Done,
                                                       [&] { taps.push_back("done"); })});
  toolbar->SizeToFit();
  EXPECT_EQ(toolbar->Frame(), CGRect::Make(0, 0, 320, UIToolbar::FittingHeight));
  // Set before the typing, which starts the editing that shows the toolbar.
  screen->field->SetInputAccessoryView(toolbar);
  phone->Type("field", "1");
  Keyboard().TapToolbarItem(0);
  Keyboard().TapToolbarItem(1);
  Keyboard().TapToolbarItem(2);
  EXPECT_EQ(taps, (std::vector<std::string>{"cancel", "done"}));
  EXPECT_TRUE(phone->Journal().Contains("key", "Done field"));
  EXPECT_THROW(Keyboard().TapToolbarItem(3), std::invalid_argument);
  // A field without a toolbar has none to touch.
  phone->Type("other", "2");
  // Editing has moved on, so the first field's toolbar is no longer within reach.
  EXPECT_THROW(Keyboard().TapToolbarItem(0), std::invalid_argument);
}

// Both kinds answer to Placeholder(), but setting a plain one drops the attributed one, colour
// included.
TEST_F(KeyboardAndControlsTest, AnAttributedPlaceholderAndAPlainOneReplaceEachOther) {
  NSAttributedString red("Wrong", TextAttributes{UIColor(1, 0, 0, 0.7), nullptr, std::nullopt});
  screen->field->SetAttributedPlaceholder(red);
  EXPECT_EQ(screen->field->Placeholder(), "Wrong");
  ASSERT_TRUE(screen->field->AttributedPlaceholder());
  EXPECT_EQ(screen->field->AttributedPlaceholder()->AttributesAt(0).ForegroundColor,
            UIColor(1, 0, 0, 0.7));
  screen->field->SetPlaceholder("Number");
  EXPECT_EQ(screen->field->Placeholder(), "Number");
  EXPECT_FALSE(screen->field->AttributedPlaceholder());
}

// Two taps go from off to on and back, reported as true and false. SetOn then changes the state
// without a third report.
TEST_F(KeyboardAndControlsTest, ATapFlipsASwitchAndReportsTheChangeCodeDoesNot) {
  std::vector<bool> changes;
  screen->toggle->AddTarget(
      [&](UIControl& sender) { changes.push_back(static_cast<UISwitch&>(sender).IsOn()); },
      UIControlEventValueChanged);
  phone->Tap("toggle");
  phone->Tap("toggle");
  screen->toggle->SetOn(true);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_TRUE(screen->toggle->IsOn());
  screen->toggle->SetEnabled(false);
  // A disabled control refuses the touch with an exception instead of ignoring it.
  EXPECT_THROW(phone->Tap("toggle"), std::invalid_argument);
}

TEST_F(KeyboardAndControlsTest, ATappedLinkOpensItsAddress) {
  EXPECT_THROW(Keyboard().TapLink("text"), std::invalid_argument); // plain text has no link
  NSAttributedString text("Read the terms here");
  // The range is a start and a length: characters 15 to 18, the word "here".
  text.AddLink("https://example.org/terms", NSRange{15, 4});
  screen->text->SetAttributedText(text);
  EXPECT_EQ(screen->text->FirstLinkRange(), (NSRange{15, 4}));
  // Character 3 is the "d" of "Read", outside the link.
  EXPECT_FALSE(screen->text->TapCharacterAt(3));
  Keyboard().TapLink("text");
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"https://example.org/terms"});

  // Links open only while the text is selectable. The tap itself is still accepted, so the check
  // is that the list of opened addresses stays at one.
  screen->text->SetSelectable(false);
  Keyboard().TapLink("text");
  EXPECT_EQ(phone->OpenedUrls().size(), 1u);
}

TEST_F(KeyboardAndControlsTest, ATextViewFitsItsHeightToTheText) {
  // The height of 10 is less than a line needs, so the first fit has to enlarge it.
  screen->text->SetFrame(CGRect::Make(10, 20, 200, 10));
  screen->text->SetText("short");
  screen->text->SizeToFit();
  const double oneLine = screen->text->Frame().Height();
  EXPECT_GT(oneLine, 10.0);
  // With no spaces to break at, the 400 letters must still wrap within the width of 200, to more
  // than three lines' height.
  screen->text->SetText(std::string(400, 'x'));
  screen->text->SizeToFit();
  EXPECT_GT(screen->text->Frame().Height(), 3 * oneLine);
  // Fitting changes the height alone; origin and width stay as they were set.
  EXPECT_EQ(screen->text->Frame().Origin, (CGPoint{10, 20}));
  EXPECT_EQ(screen->text->Frame().Width(), 200.0);
}

// A permission prompt of the system lies over the whole screen, the app's alerts among it, and an
// alert of the app over the app's screen: until it is answered no touch reaches what is below.
TEST_F(KeyboardAndControlsTest, NoTouchReachesTheAppUnderASystemPromptOrAnAlert) {
  NSAttributedString link("Read the terms here");
  link.AddLink("https://example.org/terms", NSRange{15, 4});
  screen->text->SetAttributedText(link);
  int toolbarTaps = 0;
  auto toolbar = std::make_shared<UIToolbar>(CGRect::Make(0, 0, 320, 50));
  toolbar->SetItems(
      {std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::Done, [&] { ++toolbarTaps; })});
  screen->field->SetInputAccessoryView(toolbar);
  int buttonTaps = 0;
  screen->button->AddTarget([&](UIControl&) { ++buttonTaps; }, UIControlEventTouchUpInside);
  int returns = 0;
  screen->field->SetShouldReturn([&](UITextField&) {
    ++returns;
    return false;
  });
  // Puts the field under edit, so that the return key and the toolbar are there to be touched once
  // a cover lies over them.
  phone->Type("field", "1");
  // TapAt takes window coordinates, so the button's own centre, (50, 20) in its 100 by 40 bounds,
  // is converted first.
  const CGPoint buttonCentre = screen->button->ConvertPointToWindow(
      {screen->button->Bounds().Width() / 2, screen->button->Bounds().Height() / 2});

  const std::pair<const char*, std::function<void()>> touches[] = {
      {"tap", [&] { phone->Tap("button"); }},
      {"tap-at", [&] { phone->TapAt(buttonCentre.X, buttonCentre.Y); }},
      {"tap-segment", [&] { phone->TapSegment("segments", 1); }},
      {"type", [&] { phone->Type("other", "2"); }},
      {"return", [&] { Keyboard().TapReturnKey(); }},
      {"toolbar", [&] { Keyboard().TapToolbarItem(0); }},
      {"tap-link", [&] { Keyboard().TapLink("text"); }},
      {"back", [&] { phone->TapBackButton(); }},
      {"dismiss", [&] { phone->DismissPresentedScreen(); }},
  };
  // Kept outside the table because the show step assigns it by reference, and the last part of the
  // test uses it again.
  std::shared_ptr<UIAlertView> alert;
  // What brings a cover up, what takes it away, and the exact refusal expected in between.
  struct Cover {
    const char* name;
    std::function<void()> show;
    std::function<void()> answer;
    const char* message;
  };
  const Cover covers[] = {
      {"contacts prompt", [&] { phone->Contacts().Request([](bool, const ABError&) {}); },
       [&] { phone->Contacts().Answer(true); },
       "the system's prompt for access to the contacts covers the screen"},
      {"location prompt", [&] { phone->Location().Prompt(false); },
       [&] { phone->Location().Answer(true); },
       "the system's prompt for access to the location covers the screen"},
      {"alert",
       [&] {
         alert = std::make_shared<UIAlertView>("Title", "Message", "OK");
         alert->Show();
       },
       [&] { phone->TapAlertButton(0); }, "an alert covers the screen"},
  };
  for (const auto& cover : covers) {
    cover.show();
    phone->RunUntilIdle();
    // Counted once the cover is up, so that entries made by showing it do not matter. Refused
    // touches must add none.
    const std::size_t journalled = phone->Journal().Entries().size();
    for (const auto& [name, touch] : touches) {
      try {
        touch();
        ADD_FAILURE() << name << " reached the app under the " << cover.name;
      } catch (const std::invalid_argument& error) {
        // The text is compared as well, because a missing keyboard or link raises the same
        // exception type and would otherwise pass for the cover's refusal.
        EXPECT_EQ(std::string(error.what()), cover.message) << name;
      }
    }
    EXPECT_EQ(phone->Journal().Entries().size(), journalled) << cover.name;
    // The counters only go up, so a sum of zero means that each of them is zero.
    EXPECT_EQ(buttonTaps + toolbarTaps + returns, 0) << cover.name;
    EXPECT_EQ(screen->segments->SelectedSegmentIndex(), UISegmentedControl::NoSegment)
        << cover.name;
    EXPECT_EQ(screen->other->Text(), "") << cover.name;
    EXPECT_TRUE(phone->OpenedUrls().empty()) << cover.name;
    // Each cover is answered before the next is shown, so every refusal comes from one cover
    // alone.
    cover.answer();
    phone->RunUntilIdle();
  }

  // The system's prompt also lies over an alert of the app: the alert waits for it.
  alert = std::make_shared<UIAlertView>("Title", "Message", "OK");
  alert->Show();
  // The loop has already answered the location prompt, so the status goes back to undetermined
  // before prompting again.
  phone->Location().SetStatus(kCLAuthorizationStatusNotDetermined);
  phone->Location().Prompt(true);
  EXPECT_THROW(phone->TapAlertButton(0), std::invalid_argument);
  EXPECT_EQ(phone->VisibleAlerts().size(), 1u);
  // Denying access clears the prompt just as granting it does, and the alert beneath can then be
  // answered.
  phone->Location().Answer(false);
  phone->TapAlertButton(0);
  EXPECT_TRUE(phone->VisibleAlerts().empty());

  // Answered, each touch reaches the app again.
  phone->Tap("button");
  phone->TapAt(buttonCentre.X, buttonCentre.Y);
  phone->TapSegment("segments", 1);
  phone->Type("field", "3");
  // The handler returns false, so the field stays under edit and its toolbar is still up for the
  // next tap.
  Keyboard().TapReturnKey();
  Keyboard().TapToolbarItem(0);
  Keyboard().TapLink("text");
  // One from the tap by name and one from the tap at the centre point.
  EXPECT_EQ(buttonTaps, 2);
  EXPECT_EQ(screen->segments->SelectedSegmentIndex(), 1);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(toolbarTaps, 1);
  EXPECT_EQ(phone->OpenedUrls().size(), 1u);
}

} // namespace
} // namespace zelvor::test
