/*
 * Fills the shared step table with the steps that act as a finger on the screen. The constructor
 * adds the view, alert and navigation steps and then calls a helper for typing and the keyboard. A
 * handler checks its words first, turns them into numbers or indexes where needed, and then hands
 * over to the phone or to a keyboard object built on it. The handlers hold a pointer to this
 * object, so it, the table and the phone must outlive the playing of these steps.
 */
#include "app/TouchSteps.h"

#include "app/StepTable.h"
#include "platform/sim/Phone.h"
#include "platform/sim/PhoneKeyboard.h"
#include "platform/ui/UIAlertView.h"

namespace zelvor {

TouchSteps::TouchSteps(StepTable& steps, platform::Phone& phone) : steps_(steps), phone_(phone) {
  using Arguments = StepTable::Arguments;
  // The name given to ExpectArguments repeats the registered one, here and in the steps below, so
  // renaming a step means changing both.
  steps_.Add("tap", "NAME", "touches the view of the name where a finger would (see outlets)",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 1, "tap");
               phone_.Tap(a[0]);
             });
  steps_.Add("tap-at", "X Y", "touches the screen at a point, in points from the top left corner",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 2, "tap-at");
               phone_.TapAt(ScenarioParser::ParseNumber(a[0], "x"),
                            ScenarioParser::ParseNumber(a[1], "y"));
             });
  steps_.Add("tap-segment", "NAME SEGMENT-INDEX",
             "touches a segment of a segmented control, 0 the first", [this](const Arguments& a) {
               steps_.ExpectArguments(a, 2, "tap-segment");
               phone_.TapSegment(a[0], ScenarioParser::ParseIndex(a[1], "a segment index"));
             });
  steps_.Add("tap-alert", "BUTTON-INDEX", "a button of the alert on top, 0 the first",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 1, "tap-alert");
               const int index = ScenarioParser::ParseIndex(a[0], "a button index");
               const auto alerts = phone_.VisibleAlerts();
               // Must come before the index check, since back() on an empty list is undefined.
               if (alerts.empty()) {
                 throw StepError("no alert is shown");
               }
               // The last alert in the list counts as the one on top. With two buttons, 0 and 1
               // pass and 2 is refused. The cast makes the comparison unsigned, as size() is.
               if (static_cast<std::size_t>(index) >= alerts.back()->ButtonTitles().size()) {
                 throw StepError("the alert has no button " + a[0]);
               }
               phone_.TapAlertButton(index);
             });
  steps_.Add("back", "", "the navigation bar's back button", [this](const Arguments& a) {
    steps_.ExpectArguments(a, 0, "back");
    phone_.TapBackButton();
  });
  steps_.Add("dismiss", "", "closes the presented screen, as a swipe down does",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 0, "dismiss");
               phone_.DismissPresentedScreen();
             });
  steps_.Add("scroll", "NAME POINTS",
             "drags a table or scroll view: positive points bring what lies below into view",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 2, "scroll");
               phone_.Scroll(a[0], ScenarioParser::ParseNumber(a[1], "points"));
             });
  AddKeyboardSteps();
}

void TouchSteps::AddKeyboardSteps() {
  using Arguments = StepTable::Arguments;
  steps_.Add("type", "NAME [TEXT ...]", "types the text into a field", [this](const Arguments& a) {
    // The text may have any number of words, so there is no fixed count to expect; the field's
    // name alone is required.
    if (a.empty()) {
      throw steps_.UsageError("type");
    }
    // The text is asked of the table, from argument 1 on, not joined from a, so the table must
    // still hold the line being played.
    phone_.Type(a[0], steps_.RawArguments(1));
  });
  steps_.Add("return", "", "the keyboard's return key", [this](const Arguments& a) {
    steps_.ExpectArguments(a, 0, "return");
    // The keyboard object is a temporary that ends with this statement, so nothing can be kept in
    // it from one step to the next.
    platform::PhoneKeyboard(phone_).TapReturnKey();
  });
  steps_.Add("toolbar", "ITEM-INDEX", "a button of the toolbar above the keyboard, 0 the first",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 1, "toolbar");
               platform::PhoneKeyboard(phone_).TapToolbarItem(
                   ScenarioParser::ParseIndex(a[0], "an item index"));
             });
  steps_.Add("tap-link", "NAME", "touches the first link of a text view",
             [this](const Arguments& a) {
               steps_.ExpectArguments(a, 1, "tap-link");
               platform::PhoneKeyboard(phone_).TapLink(a[0]);
             });
}

} // namespace zelvor
