/*
 * Launches a simulated phone and moves it between two small screens, checking which controller
 * callbacks run and in what order. Storyboard scenes build LoggingController objects, whose
 * callbacks append "name event" strings to the running test's log through a file-wide pointer. A
 * test usually clears the log, performs one action and compares the whole vector, so a missing,
 * extra or reordered callback fails it. Scenes, segues and navigation embedding are set up before
 * Launch, which creates the initial scene. Phone calls that stand alone, such as a bare Tap, are
 * checks too, because they throw when the target cannot be reached.
 */
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/PhoneFixture.h"

#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using namespace platform;

// Points at the running fixture's log. Scene factories take no arguments, so a controller cannot
// be handed the vector and finds it here instead. Log dereferences the pointer without a check, so
// controllers may log only between SetUp and TearDown.
std::vector<std::string>* screenLog = nullptr;

// UIApplicationMain is given this type by its registered name. The shared pointer keeps the window
// alive for as long as the delegate lives.
class ScreenDelegate : public UIApplicationDelegate {
public:
  std::shared_ptr<UIWindow> Window() const override { return window_; }
  void SetWindow(std::shared_ptr<UIWindow> window) override { window_ = window; }

private:
  std::shared_ptr<UIWindow> window_;
};

class LoggingController : public UIViewController {
public:
  explicit LoggingController(std::string name) : name_(std::move(name)) {}
  // The base call comes first because the lines below already use View(). The identifiers derive
  // from the name, so the "first" screen holds "firstButton", "firstField" and "firstLabel", and
  // two screens never share one.
  void LoadView() override {
    UIViewController::LoadView();
    View()->SetAccessibilityIdentifier(name_);
    button = std::make_shared<UIButton>(CGRect::Make(10, 100, 100, 44));
    button->SetAccessibilityIdentifier(name_ + "Button");
    // Captures a plain this: the controller owns the button, so a shared pointer to the controller
    // in here would form a cycle that keeps both alive.
    button->AddTarget([this](UIControl&) { Log("tapped"); }, UIControlEventTouchUpInside);
    View()->AddSubview(button);
    field = std::make_shared<UITextField>(CGRect::Make(10, 160, 200, 30));
    field->SetAccessibilityIdentifier(name_ + "Field");
    // Reads the field inside the handler, so the entry shows the text as it stands after the edit.
    field->AddTarget([this](UIControl&) { Log("edited " + field->Text()); },
                     UIControlEventEditingChanged);
    View()->AddSubview(field);
    label = std::make_shared<UILabel>(CGRect::Make(10, 200, 200, 20));
    label->SetAccessibilityIdentifier(name_ + "Label");
    View()->AddSubview(label);
  }
  void ViewDidLoad() override { Log("did load"); }
  void ViewWillAppear(bool) override { Log("will appear"); }
  void ViewDidAppear(bool) override { Log("did appear"); }
  void ViewWillDisappear(bool) override { Log("will disappear"); }
  void ViewDidDisappear(bool) override { Log("did disappear"); }
  // Runs on the controller being left, and the log shows where this falls relative to the
  // destination's loading.
  void PrepareForSegue(const UIStoryboardSegue& segue, NSObject*) override {
    Log("prepare " + segue.Identifier);
  }
  std::shared_ptr<UIButton> button;
  std::shared_ptr<UITextField> field;
  std::shared_ptr<UILabel> label;

private:
  // Joins name and event with a space: "first" and "tapped" become "first tapped", the form the
  // expected vectors use.
  void Log(const std::string& what) { screenLog->push_back(name_ + " " + what); }
  std::string name_;
};

class ScreenTest : public PhoneFixture {
protected:
  // The base goes first because it provides the phone used below. Launch is left to each test,
  // which can still add scenes or segues before the first screen is created.
  void SetUp() override {
    PhoneFixture::SetUp();
    screenLog = &log;
    // Must happen before a launch, since the app entry below names the delegate by string.
    ClassRegistry::Register<ScreenDelegate>("ScreenDelegate");
    auto& storyboard = UIStoryboard::Main();
    // The main storyboard is shared by the whole process, so registrations from elsewhere must not
    // leak into this test.
    storyboard.Clear();
    storyboard.RegisterScene("First", [] { return std::make_shared<LoggingController>("first"); });
    storyboard.RegisterScene("Second",
                             [] { return std::make_shared<LoggingController>("second"); });
    storyboard.SetInitialScene("First");
    // Names no kind, and the tests below see this segue present its destination rather than push
    // it.
    storyboard.RegisterSegue("ToSecond", "Second");
    phone->SetAppEntry([](int argc, char** argv) {
      return UIApplicationMain(argc, argv, nullptr, "ScreenDelegate");
    });
  }
  void TearDown() override {
    // The phone is torn down while screenLog still points at the log, so a controller that logs on
    // its way out has somewhere to write. Clearing the pointer first would make such a call
    // dereference null.
    PhoneFixture::TearDown();
    UIStoryboard::Main().Clear();
    screenLog = nullptr;
  }
  std::vector<std::string> log;
};

TEST_F(ScreenTest, TheFirstScreenLoadsAndAppearsAtLaunch) {
  phone->Launch();
  // Compared right after Launch without a clear, so this also shows that nothing was logged before
  // loading.
  EXPECT_EQ(log,
            (std::vector<std::string>{"first did load", "first will appear", "first did appear"}));
  ASSERT_TRUE(phone->TopViewController());
  EXPECT_TRUE(phone->FindView("first"));
  phone->Tap("firstButton");
  EXPECT_EQ(log.back(), "first tapped");
}

TEST_F(ScreenTest, TapsNeedAVisibleEnabledControlAndNoAlert) {
  phone->Launch();
  auto first = std::dynamic_pointer_cast<LoggingController>(phone->TopViewController());
  EXPECT_THROW(phone->Tap("missing"), std::invalid_argument);
  EXPECT_THROW(phone->Tap("first"), std::invalid_argument); // a view, not a control
  // Each obstacle is undone before the next is tried, so a throw can be put down to one cause.
  first->button->SetEnabled(false);
  EXPECT_THROW(phone->Tap("firstButton"), std::invalid_argument);
  first->button->SetEnabled(true);
  // Hides the screen's view and not the button, so the tap has to take the views above the control
  // into account.
  first->View()->SetHidden(true);
  EXPECT_THROW(phone->Tap("firstButton"), std::invalid_argument);
  first->View()->SetHidden(false);
  // Zero alpha counts as invisible even though the button is neither hidden nor disabled.
  first->button->SetAlpha(0.0);
  EXPECT_THROW(phone->Tap("firstButton"), std::invalid_argument);
}

TEST_F(ScreenTest, ASegueCreatesPreparesAndPresentsItsDestination) {
  phone->Launch();
  auto first = phone->TopViewController();
  log.clear();
  first->PerformSegueWithIdentifier("ToSecond", nullptr);
  // The source is prepared before the destination loads its view, so it can still configure that
  // screen. The new screen then finishes appearing before the old one starts to disappear.
  EXPECT_EQ(log, (std::vector<std::string>{"first prepare ToSecond", "second did load",
                                           "second will appear", "second did appear",
                                           "first will disappear", "first did disappear"}));
  EXPECT_TRUE(phone->Journal().Contains("segue", "ToSecond"));
  EXPECT_NE(phone->TopViewController(), first);
  // Throws if the presented screen's button cannot be reached, so this needs no EXPECT.
  phone->Tap("secondButton");

  log.clear();
  phone->TopViewController()->DismissViewController(true);
  // Here the leaving screen goes first, unlike when it was presented. There is no "first did
  // load", because the screen below kept its view.
  EXPECT_EQ(log, (std::vector<std::string>{"second will disappear", "second did disappear",
                                           "first will appear", "first did appear"}));
  EXPECT_EQ(phone->TopViewController(), first);
  EXPECT_FALSE(phone->FindView("secondButton"));

  // A segue without a destination is only recorded.
  log.clear();
  first->PerformSegueWithIdentifier("Nowhere", nullptr);
  // An empty log means that not even PrepareForSegue was called.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(phone->Journal().Contains("segue", "Nowhere"));
}

TEST_F(ScreenTest, TypingEditsAFieldThatATapOnTheBackgroundEndsEditing) {
  phone->Launch();
  auto first = std::dynamic_pointer_cast<LoggingController>(phone->TopViewController());
  EXPECT_THROW(phone->Tap("firstLabel"), std::invalid_argument); // nothing recognises taps yet
  int taps = 0;
  // The handler counts taps, and ends editing through the recognizer's own view, so it needs no
  // capture of the controller.
  first->View()->AddGestureRecognizer(
      std::make_shared<UITapGestureRecognizer>([&](UITapGestureRecognizer& recognizer) {
        ++taps;
        recognizer.View()->EndEditing(true);
      }));

  log.clear();
  phone->Type("firstField", "a@b.example");
  EXPECT_EQ(first->field->Text(), "a@b.example");
  EXPECT_TRUE(first->field->IsFirstResponder());
  // The whole text arrives as one change: a single entry, not one per character.
  EXPECT_EQ(log, std::vector<std::string>{"first edited a@b.example"});
  EXPECT_TRUE(phone->Journal().Contains("type", "firstField \"a@b.example\""));
  // Typing needs a text field; a button is refused although it can be tapped.
  EXPECT_THROW(phone->Type("firstButton", "x"), std::invalid_argument);

  // The label takes no touch of its own: the tap reaches the screen's view.
  phone->Tap("firstLabel");
  EXPECT_EQ(taps, 1);
  // The handler's EndEditing on the screen's view reached the field inside it.
  EXPECT_FALSE(first->field->IsFirstResponder());
  // A control keeps its touches to itself.
  phone->Tap("firstButton");
  // Still 1: the button's tap did not also reach the recognizer on the view behind it.
  EXPECT_EQ(taps, 1);

  // An overlay over the screen takes its touches until it is hidden.
  auto overlay = std::make_shared<ProgressHud>(*first->View());
  first->View()->AddSubview(overlay);
  overlay->Show(false);
  EXPECT_THROW(phone->Tap("firstButton"), std::invalid_argument);
  EXPECT_THROW(phone->Type("firstField", "x"), std::invalid_argument);
  overlay->Hide(false);
  // Succeeds although the overlay is still a subview, so hiding it is enough to give touches back.
  phone->Tap("firstButton");
}

TEST_F(ScreenTest, APresentedScreenCoversTheOneBelowUntilTheUserClosesIt) {
  phone->Launch();
  auto first = phone->TopViewController();
  // Nothing is presented yet, so there is no screen to close.
  EXPECT_THROW(phone->DismissPresentedScreen(), std::invalid_argument);
  first->PerformSegueWithIdentifier("ToSecond", nullptr);
  // The first controller still exists underneath, but neither lookup nor tap may reach its views
  // while it is covered.
  EXPECT_FALSE(phone->FindView("firstButton"));
  EXPECT_THROW(phone->Tap("firstButton"), std::invalid_argument);
  phone->Tap("secondButton");

  log.clear();
  phone->DismissPresentedScreen();
  // Closing from the phone's side gives the same callbacks as DismissViewController called in
  // code.
  EXPECT_EQ(log, (std::vector<std::string>{"second will disappear", "second did disappear",
                                           "first will appear", "first did appear"}));
  EXPECT_TRUE(phone->Journal().Contains("dismiss", "second"));
  EXPECT_TRUE(phone->FindView("firstButton"));
}

TEST_F(ScreenTest, PushSeguesGoOntoTheNavigationStackAndBackPopsThem) {
  auto& storyboard = UIStoryboard::Main();
  // Set before Launch, because that is when the first screen is created and placed in its
  // navigation controller.
  storyboard.SetEmbeddedInNavigation("First", true);
  storyboard.RegisterSegue("PushSecond", "Second", UIStoryboardSegueKind::Push);
  phone->Launch();
  // The top controller is the screen itself and not the navigation controller around it; otherwise
  // this cast would give null.
  auto first = std::dynamic_pointer_cast<LoggingController>(phone->TopViewController());
  ASSERT_TRUE(first);
  auto navigation = first->NavigationController();
  ASSERT_TRUE(navigation);
  navigation->NavigationBar().SetBackgroundImage(std::make_shared<UIImage>("bar"),
                                                 UIBarMetrics::Default);
  EXPECT_EQ(navigation->NavigationBar().BackgroundImageForBarMetrics(UIBarMetrics::Default)->Name(),
            "bar");
  // With only the root on the stack there is nothing to pop.
  EXPECT_THROW(phone->TapBackButton(), std::invalid_argument);

  log.clear();
  first->PerformSegueWithIdentifier("PushSecond", nullptr);
  // A push gives the same order of callbacks as a presentation.
  EXPECT_EQ(log, (std::vector<std::string>{"first prepare PushSecond", "second did load",
                                           "second will appear", "second did appear",
                                           "first will disappear", "first did disappear"}));
  auto second = phone->TopViewController();
  // The pushed screen joins the stack it was pushed from instead of getting one of its own.
  EXPECT_EQ(second->NavigationController(), navigation);
  EXPECT_FALSE(phone->FindView("firstButton"));
  phone->Tap("secondButton");

  log.clear();
  phone->TapBackButton();
  EXPECT_EQ(log, (std::vector<std::string>{"second will disappear", "second did disappear",
                                           "first will appear", "first did appear"}));
  EXPECT_EQ(phone->TopViewController(), first);
  // The test still holds the popped screen, so this shows that the link was cut and not merely
  // that the object is gone.
  EXPECT_FALSE(second->NavigationController());
  EXPECT_TRUE(phone->Journal().Contains("screen", "pop second"));
  // A push segue from a screen without a navigation stack presents instead.
  auto lone = std::make_shared<LoggingController>("lone");
  lone->PerformSegueWithIdentifier("PushSecond", nullptr);
  EXPECT_TRUE(lone->PresentedViewController());
}

TEST_F(ScreenTest, TheNavigationBarShowsAWayBackWhileAScreenLiesBelow) {
  auto& storyboard = UIStoryboard::Main();
  storyboard.SetEmbeddedInNavigation("First", true);
  storyboard.RegisterSegue("PushSecond", "Second", UIStoryboardSegueKind::Push);
  storyboard.RegisterScene("Bare", [] {
    auto screen = std::make_shared<LoggingController>("bare");
    // Set while the scene is built, so the choice is already known when the screen is pushed.
    screen->SetHidesNavigationBar(true);
    return screen;
  });
  storyboard.RegisterSegue("PushBare", "Bare", UIStoryboardSegueKind::Push);
  phone->Launch();
  auto first = phone->TopViewController();
  auto navigation = first->NavigationController();
  ASSERT_TRUE(navigation);
  auto& bar = navigation->NavigationBar();
  EXPECT_FALSE(navigation->IsNavigationBarHidden());
  // The bar starts at the top left and spans the full screen width.
  EXPECT_EQ(bar.Frame(),
            CGRect::Make(0, 0, UIScreen::MainScreen().Bounds().Width(), UINavigationBar::Height));
  // The root has nowhere to go back to.
  EXPECT_FALSE(phone->FindView(UINavigationBar::BackButtonName));

  first->PerformSegueWithIdentifier("PushSecond", nullptr);
  ASSERT_TRUE(phone->FindView(UINavigationBar::BackButtonName));
  // Only part of the title has to match. A missing title becomes "", in which "Back" is not found,
  // so it fails here rather than throwing.
  EXPECT_NE(bar.BackButton()->CurrentTitle().value_or("").find("Back"), std::string::npos);
  // The screen extends under the bar; the back button lies over it, where a finger finds it.
  EXPECT_EQ(phone->TopViewController()->View()->Frame(), UIScreen::MainScreen().Bounds());
  // Goes through the ordinary tap path, so the button has to be reachable above the screen's view
  // and not merely present.
  phone->Tap(UINavigationBar::BackButtonName);
  EXPECT_EQ(phone->TopViewController(), first);
  EXPECT_TRUE(phone->Journal().Contains("screen", "pop second"));
  EXPECT_FALSE(phone->FindView(UINavigationBar::BackButtonName));

  // A screen that draws its own top hides the bar, and the bar comes back with the screen below.
  first->PerformSegueWithIdentifier("PushBare", nullptr);
  EXPECT_TRUE(navigation->IsNavigationBarHidden());
  EXPECT_FALSE(phone->FindView(UINavigationBar::BackButtonName));
  // Works without a visible back button, so going back does not depend on the bar being shown.
  phone->TapBackButton();
  EXPECT_EQ(phone->TopViewController(), first);
  EXPECT_FALSE(navigation->IsNavigationBarHidden());
}

} // namespace
} // namespace zelvor::test
