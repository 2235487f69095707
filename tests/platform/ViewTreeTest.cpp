/*
 * Exercises the view tree: links between views, frames and scrolling, focus, hit testing, control
 * states, fonts and images, and the breaking of text into lines that a label then cuts to its
 * frame. A typical test builds a few shared views, changes them through their public methods and
 * reads back links, frames or recorded events. Screen size and font names come from the phone's
 * settings, which a test changes before it makes the window or the font. Text tests measure most
 * of their widths with TextMeasure itself, so the expected lines do not depend on exact glyph
 * sizes written here.
 */
#include "platform/maps/MKMapView.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/ScreenWalk.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/PhoneFixture.h"
#include "tests/support/TempFolder.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using namespace platform;

// Remembers which subviews it was told about before they left.
class RecordingView : public UIView {
public:
  using UIView::UIView;
  std::vector<std::string> removed;
  bool stillChildWhenTold = false;

protected:
  // Looks for the leaving view by address among the current subviews. The flag stays true once a
  // call has found it, which proves that the hook runs before the list is changed.
  void WillRemoveSubview(UIView& subview) override {
    removed.push_back(subview.AccessibilityIdentifier());
    for (const auto& child : Subviews()) {
      stillChildWhenTold = stillChildWhenTold || child.get() == &subview;
    }
  }
};

// A view of a class no part of the platform knows, drawn as a label.
class BadgeView : public UIView {
public:
  // The walk is expected to use this answer, so a new class is drawn properly without being listed
  // anywhere else.
  ViewKind Kind() const override { return ViewKind::Label; }
};

class ViewTreeTest : public PhoneFixture {};

std::shared_ptr<UIView> Named(const std::string& name) {
  auto view = std::make_shared<UIView>();
  view->SetAccessibilityIdentifier(name);
  return view;
}

TEST_F(ViewTreeTest, EachViewSaysItsOwnKindAndTheWalkTakesIt) {
  // Pairs a fresh view with the kind it must report. The last one shows that the kind comes from
  // the override and not from a known class.
  const std::pair<std::shared_ptr<UIView>, ViewKind> cases[] = {
      {std::make_shared<UIView>(), ViewKind::View},
      {std::make_shared<UILabel>(), ViewKind::Label},
      {std::make_shared<UIButton>(), ViewKind::Button},
      {std::make_shared<UISwitch>(), ViewKind::Switch},
      {std::make_shared<UITableViewCell>(), ViewKind::Row},
      {std::make_shared<UITableView>(CGRect{}), ViewKind::Table},
      {std::make_shared<MKMapView>(), ViewKind::Map},
      {std::make_shared<BadgeView>(), ViewKind::Label},
  };
  auto root = std::make_shared<UIView>(CGRect::Make(0, 0, 320, 480));
  for (const auto& [view, kind] : cases) {
    // The views share one frame and cover each other, and the walk still has to list them all.
    view->SetFrame(CGRect::Make(0, 0, 10, 10));
    root->AddSubview(view);
  }
  const auto walked = ScreenWalk::Walk(root);
  // The root comes first, so eight cases give nine entries and case i is found at i + 1. The
  // assertion stops the test before the loop could index past a shorter result.
  ASSERT_EQ(walked.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(walked[i + 1].Kind, cases[i].second) << i;
  }
}

TEST(CGRectTest, IntersectionMeetingAndContainingFollowTheEdges) {
  const CGRect a = CGRect::Make(0, 0, 10, 10);
  // The overlap runs from 5 to 10 across and from 6 to 10 down, which gives 5 by 4.
  EXPECT_EQ(a.Intersection(CGRect::Make(5, 6, 10, 10)), CGRect::Make(5, 6, 5, 4));
  // Apart, or only touching: nothing in common.
  EXPECT_EQ(a.Intersection(CGRect::Make(20, 20, 5, 5)).Size, (CGSize{0, 0}));
  // Starting at 9 leaves a corner of 1 by 1 in common. Starting at 10 shares just the edge, which
  // does not count.
  EXPECT_TRUE(a.Intersects(CGRect::Make(9, 9, 5, 5)));
  EXPECT_FALSE(a.Intersects(CGRect::Make(10, 0, 5, 5)));
  EXPECT_TRUE(a.Contains(CGRect::Make(2, 2, 8, 8)));
  // The right edge lies at 2 + 8.4 = 10.4. That is 0.4 too far with no tolerance, but within the
  // 0.5 allowed on the next line; the last rectangle sticks out by 1, which is more than 0.5.
  EXPECT_FALSE(a.Contains(CGRect::Make(2, 2, 8.4, 8)));
  EXPECT_TRUE(a.Contains(CGRect::Make(2, 2, 8.4, 8), 0.5));
  EXPECT_FALSE(a.Contains(CGRect::Make(-1, 0, 5, 5), 0.5));
}

TEST_F(ViewTreeTest, RemovingTellsTheSuperviewFirstThenLeavesIt) {
  auto parent = std::make_shared<RecordingView>();
  auto a = Named("a");
  auto b = Named("b");
  parent->AddSubview(a);
  parent->AddSubview(b);
  EXPECT_EQ(a->Superview(), parent);

  a->RemoveFromSuperview();
  EXPECT_EQ(parent->removed, std::vector<std::string>{"a"});
  // Order matters to an override: it may still look the view up in Subviews while it is being
  // told.
  EXPECT_TRUE(parent->stillChildWhenTold);
  EXPECT_EQ(a->Superview(), nullptr);
  ASSERT_EQ(parent->Subviews().size(), 1u);
  EXPECT_EQ(parent->Subviews()[0], b);

  a->RemoveFromSuperview(); // no superview: nothing happens
  EXPECT_EQ(parent->removed.size(), 1u);
}

TEST_F(ViewTreeTest, MovingAViewToAnotherSuperviewTellsTheOldOne) {
  auto first = std::make_shared<RecordingView>();
  auto second = std::make_shared<UIView>();
  auto child = Named("child");
  first->AddSubview(child);
  // There is no explicit removal: adding the view elsewhere must take it out of the first
  // superview by the same notified path, so that it has one superview at a time.
  second->AddSubview(child);
  EXPECT_EQ(first->removed, std::vector<std::string>{"child"});
  EXPECT_TRUE(first->Subviews().empty());
  EXPECT_EQ(child->Superview(), second);
}

TEST_F(ViewTreeTest, InsertAboveKeepsOrderAndCyclesAreRefused) {
  auto parent = std::make_shared<UIView>();
  auto bottom = Named("bottom");
  auto top = Named("top");
  auto middle = Named("middle");
  parent->AddSubview(bottom);
  parent->AddSubview(top);
  // The new view goes directly after bottom in the list and not at its end. List order is also
  // depth order, with later subviews in front.
  parent->InsertSubviewAbove(middle, *bottom);
  std::vector<std::string> order;
  for (const auto& view : parent->Subviews()) {
    order.push_back(view->AccessibilityIdentifier());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"bottom", "middle", "top"}));

  // Accepting this would make parent and bottom each other's ancestor, and a climb through the
  // superviews would not end. The refusal leaves the existing link as it was.
  bottom->AddSubview(parent); // parent is an ancestor of bottom
  EXPECT_EQ(parent->Superview(), nullptr);
  EXPECT_TRUE(bottom->IsDescendantOfView(*parent));
}

TEST_F(ViewTreeTest, WindowFillsTheScreenAndViewsFindIt) {
  // Set before the window is made, because a window created without a frame takes the screen's
  // size. The scale of 2 does not enter into the frame, which stays 375 by 667.
  phone->Settings().ScreenWidth = 375.0;
  phone->Settings().ScreenHeight = 667.0;
  phone->Settings().ScreenScale = 2.0;
  auto window = std::make_shared<UIWindow>();
  EXPECT_EQ(window->Frame(), CGRect::Make(0, 0, 375, 667));
  EXPECT_EQ(UIScreen::MainScreen().Scale(), 2.0);
  auto container = std::make_shared<UIView>();
  auto leaf = std::make_shared<UIView>();
  container->AddSubview(leaf);
  // The leaf is not added to the window itself. It finds the window through its container, so the
  // answer changes as soon as the container is attached.
  EXPECT_EQ(leaf->Window(), nullptr);
  window->AddSubview(container);
  EXPECT_EQ(leaf->Window(), window);
}

TEST_F(ViewTreeTest, AlphaIsClampedAndLayerFollowsTheFrame) {
  auto view = std::make_shared<UIView>(CGRect::Make(10, 20, 100, 40));
  // Values outside 0 to 1 are pulled to the nearer end and not refused.
  view->SetAlpha(1.5);
  EXPECT_EQ(view->Alpha(), 1.0);
  view->SetAlpha(-0.5);
  EXPECT_EQ(view->Alpha(), 0.0);
  EXPECT_EQ(view->Bounds(), CGRect::Make(0, 0, 100, 40));
  // The layer's position is the centre of the frame: 10 + 100 / 2 = 60 and 20 + 40 / 2 = 40.
  EXPECT_EQ(view->Layer().Position(), (CGPoint{60, 40}));
  // Moving the centre keeps the size, so the origin becomes 50 - 100 / 2 = 0 and 50 - 40 / 2 = 30.
  view->SetCenter({50, 50});
  EXPECT_EQ(view->Frame(), CGRect::Make(0, 30, 100, 40));
  view->SetClipsToBounds(true);
  EXPECT_TRUE(view->Layer().MasksToBounds());
}

TEST_F(ViewTreeTest, FirstResponderIsOneViewThatCanBecomeIt) {
  // A plain view declines the focus, so the test needs a class that accepts it.
  class Field : public UIView {
  public:
    bool CanBecomeFirstResponder() const override { return true; }
  };
  auto plain = std::make_shared<UIView>();
  auto field = std::make_shared<Field>();
  auto other = std::make_shared<Field>();
  EXPECT_FALSE(plain->BecomeFirstResponder());
  EXPECT_TRUE(field->BecomeFirstResponder());
  EXPECT_TRUE(field->IsFirstResponder());
  // Taking the focus has to release the view that held it, with no call to resign in between.
  EXPECT_TRUE(other->BecomeFirstResponder());
  EXPECT_FALSE(field->IsFirstResponder());
  other->ResignFirstResponder();
  EXPECT_FALSE(other->IsFirstResponder());

  // A view that leaves the tree with the first responder inside it takes the focus along.
  auto form = std::make_shared<UIView>();
  auto container = std::make_shared<UIView>();
  form->AddSubview(container);
  container->AddSubview(field);
  field->BecomeFirstResponder();
  // The field stays a child of the container, so the check for focus has to cover the descendants
  // of the removed view and not just that view.
  container->RemoveFromSuperview();
  EXPECT_FALSE(field->IsFirstResponder());
}

TEST_F(ViewTreeTest, LabelTextAndAttributedTextReplaceEachOther) {
  auto label = std::make_shared<UILabel>();
  label->SetTextColor(UIColor(0.1, 0.2, 0.3, 1.0));
  label->SetText("plain");
  EXPECT_FALSE(label->HasAttributedText());
  // A plain text reads as one run of the label's own colour.
  EXPECT_EQ(label->AttributedText().AttributesAt(0).ForegroundColor, UIColor(0.1, 0.2, 0.3, 1.0));

  NSAttributedString rich("red word");
  // The range covers the three letters of "red". Index 4, read below, is the "w" of "word" and
  // lies outside it.
  rich.AddForegroundColor(UIColor(1, 0, 0, 1), {0, 3});
  label->SetAttributedText(rich);
  EXPECT_EQ(label->Text(), "red word");
  EXPECT_EQ(label->AttributedText().AttributesAt(0).ForegroundColor, UIColor(1, 0, 0, 1));
  // The label's own colour is not written into attributed text: a run without a colour reads back
  // without one.
  EXPECT_FALSE(label->AttributedText().AttributesAt(4).ForegroundColor.has_value());

  label->SetText("again plain");
  EXPECT_FALSE(label->HasAttributedText());
  // A null font selects the system font, so later measuring still has a font to work with.
  label->SetFont(nullptr);
  ASSERT_TRUE(label->Font());
  EXPECT_EQ(label->Font()->FontName(), UIFont::SystemFontName);
}

TEST_F(ViewTreeTest, ButtonStatesFallBackToNormalAndActionsRunByEvent) {
  auto button = std::make_shared<UIButton>();
  button->SetTitle("Call", UIControlStateNormal);
  button->SetTitle("Pressed", UIControlStateHighlighted);
  // No title was set for the disabled state, so the normal one is given.
  EXPECT_EQ(button->TitleForState(UIControlStateDisabled), "Call");
  EXPECT_EQ(button->CurrentTitle(), "Call");
  button->SetHighlighted(true);
  EXPECT_EQ(button->CurrentTitle(), "Pressed");
  // An empty optional removes the title for that state. The button is still highlighted, so the
  // current title now comes from the normal state.
  button->SetTitle(std::nullopt, UIControlStateHighlighted);
  EXPECT_EQ(button->CurrentTitle(), "Call");

  std::vector<std::string> actions;
  const int down =
      button->AddTarget([&](UIControl&) { actions.push_back("down"); }, UIControlEventTouchDown);
  button->AddTarget([&](UIControl&) { actions.push_back("up"); }, UIControlEventTouchUpInside);
  // One call may carry several events as a mask. Each target whose own mask matches runs, here in
  // the order they were added.
  button->SendActionsForControlEvents(UIControlEventTouchDown | UIControlEventTouchUpInside);
  button->RemoveTarget(down);
  // The target for touch down is gone and the other one listens for touch up inside, so this call
  // adds nothing to the list.
  button->SendActionsForControlEvents(UIControlEventTouchDown);
  EXPECT_EQ(actions, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ViewTreeTest, OnlyFontFacesTheDeviceHasAreMade) {
  // This list decides which faces exist on the simulated device. A name outside it gives null, and
  // so does a size of zero, so callers have to check the result.
  phone->Settings().FontNames = {"Georgia"};
  ASSERT_TRUE(UIFont::FontWithName("Georgia", 15.0));
  EXPECT_EQ(UIFont::FontWithName("Georgia", 15.0)->PointSize(), 15.0);
  EXPECT_EQ(UIFont::FontWithName("Missing", 15.0), nullptr);
  EXPECT_EQ(UIFont::FontWithName("Georgia", 0.0), nullptr);
}

TEST(UIImageTest, ImagesAreFilesOfTheBundleImagesFolder) {
  const TempFolder temp("images");
  const auto& resources = temp.Path();
  std::filesystem::create_directories(resources / UIImage::ImagesFolder);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before an image is looked up.
  std::ofstream(resources / UIImage::ImagesFolder / "Call113Image.png") << "png";
  platform::PhoneOptions options;
  options.ResourcesFolder = resources;
  {
    // This phone needs its own resources folder, so the test makes one itself and uses no fixture.
    // The block ends the phone's life before the options and the folder object go.
    auto phone = std::make_unique<Phone>(options);
    auto image = UIImage::ImageNamed("Call113Image");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Name(), "Call113Image");
    EXPECT_EQ(UIImage::ImageNamed("Missing"), nullptr);
    // A name is not a path: one with folder parts gives no image, and neither does an empty name.
    EXPECT_EQ(UIImage::ImageNamed("../images/Call113Image"), nullptr);
    EXPECT_EQ(UIImage::ImageNamed(""), nullptr);
  }
}

} // namespace

namespace {

TEST_F(ViewTreeTest, AHitTestFindsTheFrontmostViewThatTakesTouchesAtThePoint) {
  auto root = std::make_shared<UIView>(CGRect::Make(0, 0, 300, 300));
  auto panel = std::make_shared<UIView>(CGRect::Make(100, 100, 100, 100));
  auto icon = std::make_shared<UIView>(CGRect::Make(10, 10, 30, 30));
  auto over = std::make_shared<UIView>(CGRect::Make(0, 0, 50, 50));
  root->AddSubview(panel);
  panel->AddSubview(icon);
  panel->AddSubview(over);
  // Each superview's origin is added on the way up: 15 + 10 + 100 = 125 on both axes. With no
  // window above, the sum ends at the root.
  EXPECT_EQ(icon->ConvertPointToWindow({15, 15}), (CGPoint{125, 125}));
  // In the panel the point is (25, 25), which lies inside both the icon (10 to 40) and the view
  // over it (0 to 50).
  EXPECT_EQ(root->HitTest({125, 125}), over) << "the later subview lies on top";
  // In the panel this is (75, 75), past both subviews, so the panel takes the touch itself. The
  // point (50, 50) below lies before the panel's start at 100 and falls to the root.
  EXPECT_EQ(root->HitTest({175, 175}), panel);
  EXPECT_EQ(root->HitTest({50, 50}), root);
  // The far edge is not part of a view: with a width of 300, x may go up to but not include 300.
  EXPECT_EQ(root->HitTest({300, 10}), nullptr) << "outside the bounds";
  // What cannot be seen or touched lets the touch through to what lies below.
  const std::function<void()> hide[] = {[&] { over->SetHidden(true); },
                                        [&] { over->SetAlpha(0.0); },
                                        [&] { over->SetUserInteractionEnabled(false); }};
  for (const auto& change : hide) {
    // Undoes the previous change first, so that each of the three is shown to be enough alone.
    over->SetHidden(false);
    over->SetAlpha(1.0);
    over->SetUserInteractionEnabled(true);
    change();
    EXPECT_EQ(root->HitTest({125, 125}), icon);
  }
  // A subview outside its superview cannot be reached.
  icon->SetFrame(CGRect::Make(150, 0, 30, 30));
  // The icon now covers 250 to 280 across in the root, and the point lies in it. The panel ends at
  // 200, so the search does not enter the panel and the root answers.
  EXPECT_EQ(root->HitTest({265, 115}), root);
}

TEST_F(ViewTreeTest, AScrollViewShowsItsContentFromTheOffsetAndNeverPastItsEnds) {
  auto scroll = std::make_shared<UIScrollView>(CGRect::Make(0, 64, 320, 400));
  auto content = std::make_shared<UIView>(CGRect::Make(0, 0, 320, 1000));
  scroll->AddSubview(content);
  // The largest offset is the content's height less the view's: 1000 - 400 = 600. The view's own
  // position at 64 plays no part.
  scroll->SetContentSize({320, 1000});
  EXPECT_TRUE(scroll->ClipsToBounds());
  struct Case {
    double asked;
    double kept;
  };
  // Before the start, within, at and past the end of the content.
  for (const auto& c : {Case{-50, 0}, Case{250, 250}, Case{600, 600}, Case{5000, 600}}) {
    SCOPED_TRACE(c.asked);
    scroll->SetContentOffset({0, c.asked});
    EXPECT_EQ(scroll->ContentOffset().Y, c.kept);
    // Scrolling moves the subview's frame itself, so code that reads the frame sees the offset as
    // a negative origin.
    EXPECT_EQ(content->Frame().Origin.Y, -c.kept);
  }
  // Content that shrinks pulls the offset back; content shorter than the view does not scroll.
  scroll->SetContentSize({320, 700});
  // The offset stood at 600, and the new limit is 700 - 400 = 300.
  EXPECT_EQ(scroll->ContentOffset().Y, 300);
  EXPECT_EQ(content->Frame().Origin.Y, -300);
  // Here 100 - 400 is below zero, and the limit becomes 0 instead of a negative offset.
  scroll->SetContentSize({320, 100});
  EXPECT_EQ(scroll->ContentOffset().Y, 0);
  EXPECT_EQ(content->Frame().Origin.Y, 0);
  scroll->SetContentSize({-5, -5});
  EXPECT_EQ(scroll->ContentSize(), (CGSize{0, 0}));
}

// Lines as the phone breaks them: where Unicode allows a break, inside a word too wide alone, at
// every line feed, and no more than a limit allows.
TEST_F(ViewTreeTest, TextBreaksIntoTheLinesItsWidthAndLimitAllow) {
  const auto font = UIFont::SystemFontOfSize(10.0);
  // Measures with the font used for breaking, so a width given this way fits its own text exactly.
  const auto width = [&](const char* text) { return TextMeasure::Width(text, *font); };
  struct Case {
    const char* text;
    double width;
    int maxLines;
    std::vector<std::string> lines;
  };
  // A limit of 0 means as many lines as needed. Spaces at a break belong to neither line and take
  // no width: "one   two" at the width of "one" gives "one" and "two". For "one two!" the mark
  // does not fit and may not stand alone, so "two!" moves down whole. The Greek and Cyrillic
  // widths reach one letter into the second word, so the break has to go back to the space.
  const Case cases[] = {
      {"", 100, 0, {}},
      {"one two three", width("one two three"), 0, {"one two three"}},
      {"one two three", width("one two"), 0, {"one two", "three"}},
      {"one   two", width("one"), 0, {"one", "two"}},
      {"abcdefgh", width("abc") + 0.01, 0, {"abc", "def", "gh"}},
      {"a\nb", 100, 0, {"a", "b"}},
      {"a\n", 100, 0, {"a", ""}},
      {"one two three", width("one"), 2, {"one", "two"}},
      {"\xc3\xa6\xc3\xb8\xc3\xa5 \xc3\xa6\xc3\xb8",
       width("\xc3\xa6\xc3\xb8\xc3\xa5"),
       0,
       {"\xc3\xa6\xc3\xb8\xc3\xa5", "\xc3\xa6\xc3\xb8"}},
      // A broken sequence is one narrow glyph, never a crash.
      {"ab\xe2\x82", 100, 0, {"ab\xe2\x82"}},
      // Unicode's rules: no break at a no-break space, one after a hyphen, none before a
      // closing mark; Greek and Cyrillic words break at their spaces.
      {"12\xc2\xa0km away", width("12\xc2\xa0km"), 0, {"12\xc2\xa0km", "away"}},
      {"Sankt-Olavs", width("Sankt-Ol"), 0, {"Sankt-", "Olavs"}},
      {"one two!", width("one two"), 0, {"one", "two!"}},
      {"\xce\x91\xce\xb8\xce\xae\xce\xbd\xce\xb1 \xce\x9a\xcf\x81\xce\xae\xcf\x84\xce\xb7",
       width("\xce\x91\xce\xb8\xce\xae\xce\xbd\xce\xb1 \xce\x9a"),
       0,
       {"\xce\x91\xce\xb8\xce\xae\xce\xbd\xce\xb1", "\xce\x9a\xcf\x81\xce\xae\xcf\x84\xce\xb7"}},
      {"\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0 "
       "\xd0\xa0\xd0\xbe\xd1\x81\xd1\x81\xd0\xb8\xd1\x8f",
       width("\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0 \xd0\xa0"),
       0,
       {"\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0",
        "\xd0\xa0\xd0\xbe\xd1\x81\xd1\x81\xd0\xb8\xd1\x8f"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    std::vector<std::string> lines;
    for (const auto& line :
         TextMeasure::BreakLines(NSAttributedString(text), *font, c.width, c.maxLines)) {
      // Begin and End are byte offsets into the UTF-8 text, with End just past the last byte.
      lines.push_back(text.substr(line.Begin, line.End - line.Begin));
      // The small allowance is for rounding when glyph widths are added up.
      EXPECT_LE(line.Width, c.width + 1e-9);
    }
    EXPECT_EQ(lines, c.lines);
  }
  // Bold runs are wider than regular ones.
  NSAttributedString bold("Help");
  // Both fonts have size 10, so the difference in width comes from the weight alone.
  bold.AddAttributes({std::nullopt, UIFont::FontWithName("HelveticaNeue-Bold", 10.0), std::nullopt},
                     {0, 4});
  EXPECT_GT(TextMeasure::Width(bold, *font), width("Help"));
}

// A text far longer than the lines wanted is laid out only as far as they reach: its lines
// are those the whole text begins with, wherever the part laid out happens to end.
TEST_F(ViewTreeTest, ALongTextBreaksAsTheWholeTextBeginsWith) {
  const auto font = UIFont::SystemFontOfSize(10.0);
  // Adds whole pieces until the size is reached, so the text may run slightly over: 706 pieces of
  // 17 bytes make 12,002.
  const auto repeated = [](const std::string& piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) {
      text += piece;
    }
    return text;
  };
  const struct {
    const char* name;
    std::string text;
    double width;
  } cases[] = {
      {"words", repeated("Sankt Olavs gate ", 12'000), 100},
      {"words on wide lines", repeated("Sankt Olavs gate ", 12'000), 3000},
      {"one long word", repeated("Zelvik", 12'000), 2500},
      // Three bytes a character: the parts end inside characters.
      {"ideographs", repeated("\xe6\x9d\xb1\xe4\xba\xac\xe9\x83\xbd", 12'000), 900},
      {"paragraphs", repeated("a b c\n", 12'000), 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const NSAttributedString text(c.text);
    // Without a limit the whole text is laid out, which gives the lines that the limited calls are
    // compared with.
    const auto whole = TextMeasure::BreakLines(text, *font, c.width, 0);
    for (const int wanted : {1, 3, 12}) {
      const auto lines = TextMeasure::BreakLines(text, *font, c.width, wanted);
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(wanted));
      for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Begin, whole[i].Begin) << i;
        EXPECT_EQ(lines[i].End, whole[i].End) << i;
        // Offsets must match exactly, but widths are sums of fractions and may differ in the last
        // digits.
        EXPECT_NEAR(lines[i].Width, whole[i].Width, 1e-6) << i;
      }
    }
    // A label of three lines, or as many as its frame holds, shows the same lines.
    for (const int numberOfLines : {3, 0}) {
      auto label = std::make_shared<UILabel>(
          CGRect::Make(0, 0, c.width, TextMeasure::LineHeight(*font) * 3));
      label->SetFont(font);
      label->SetNumberOfLines(numberOfLines);
      label->SetText(c.text);
      const auto layout = label->LaidOutText();
      ASSERT_EQ(layout.Lines.size(), 3u);
      EXPECT_EQ(layout.Lines.back().End, whole[2].End);
      // Three lines do not reach the end of the text, and the layout has to say so even though it
      // stopped early.
      EXPECT_FALSE(layout.Whole);
    }
    // Shrunk to fit one line, the long text takes the smallest size allowed.
    auto label = std::make_shared<UILabel>(CGRect::Make(0, 0, c.width, 20));
    label->SetFont(font);
    label->SetAdjustsFontSizeToFitWidth(true);
    label->SetMinimumScaleFactor(0.5);
    label->SetText(c.text);
    // Each paragraph is a line of its own: short ones need no shrinking.
    EXPECT_EQ(label->LaidOutText().FontScale, c.text.find('\n') == std::string::npos ? 0.5 : 1.0);
    // Half size is still too large for the long texts, and the paragraphs show just their first
    // line, so text is left over in each case.
    EXPECT_FALSE(label->LaidOutText().Whole);
  }
}

// The face is found by name; a face the machine lacks is named with the package that brings it.
TEST_F(ViewTreeTest, TheFaceIsTheInstalledOneOrAClearError) {
  // These lookups ask the machine the test runs on, so the fonts must be installed there. Only the
  // ending of each path is compared, as the folder may differ.
  EXPECT_NO_THROW(TextMeasure::RequireFont());
  EXPECT_TRUE(TextMeasure::FontFile(TextMeasure::FallbackFamily, false)
                  .ends_with("DroidSansFallbackFull.ttf"));
  EXPECT_TRUE(TextMeasure::FontFile(TextMeasure::FontFamily, false).ends_with("DejaVuSans.ttf"));
  EXPECT_TRUE(
      TextMeasure::FontFile(TextMeasure::FontFamily, true).ends_with("DejaVuSans-Bold.ttf"));
  try {
    TextMeasure::FontFile("Zelvor No Such Face", false);
    // Reached only when no exception came, which would otherwise let the test pass unnoticed.
    ADD_FAILURE() << "a missing face is an error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("Zelvor No Such Face"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find(TextMeasure::FontPackage), std::string::npos);
  }
}

TEST_F(ViewTreeTest, ALabelShowsOnlyTheLinesItsFrameHoldsAndSaysWhenTextIsCut) {
  auto label = std::make_shared<UILabel>(CGRect::Make(0, 0, 100, 0));
  label->SetFont(UIFont::SystemFontOfSize(10.0));
  label->SetText("one two three four five six seven eight nine ten eleven twelve");
  const double line = TextMeasure::LineHeight(*label->Font());
  // Counted here and not written as a number, so the cases below follow the real width of the
  // face.
  const std::size_t n =
      TextMeasure::BreakLines(label->AttributedText(), *label->Font(), 100, 0).size();
  // With at least three lines, the cases that show one or two really do cut the text.
  ASSERT_GE(n, 3u);
  struct Case {
    int numberOfLines;
    double height;
    std::size_t lines;
    bool whole;
  };
  // The lines shown are the fewest of three: those the text has, the limit if it is not 0, and the
  // full lines the height holds. A height of 2.9 lines holds 2. The last case is exactly n lines
  // high, and rounding must not lose the last one.
  for (const auto& c :
       {Case{0, line * 10, n, true}, Case{0, line * 2, 2, false}, Case{1, line * 10, 1, false},
        Case{2, line * 2.9, 2, false}, Case{0, line * static_cast<double>(n), n, true}}) {
    SCOPED_TRACE(testing::Message() << c.numberOfLines << " lines, " << c.height << " high");
    label->SetNumberOfLines(c.numberOfLines);
    label->SetFrame(CGRect::Make(0, 0, 100, c.height));
    const auto layout = label->LaidOutText();
    EXPECT_EQ(layout.Lines.size(), c.lines);
    EXPECT_EQ(layout.Whole, c.whole);
  }
  // Sized to fit, the label shows all of its text.
  label->SetNumberOfLines(0);
  // A height of 0 in the request sets no limit. The height that comes back, used as the frame,
  // must hold every line.
  const auto size = label->SizeThatFits({100, 0});
  label->SetFrame(CGRect::Make(0, 0, 100, size.Height));
  EXPECT_TRUE(label->LaidOutText().Whole);
  EXPECT_LE(size.Width, 100);
}

} // namespace
} // namespace zelvor::test
