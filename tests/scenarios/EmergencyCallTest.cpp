/*
 * Walks the app through an emergency call on a simulated phone, from the first launch to the
 * contact book after the call. The first test drives the phone object directly; the others give
 * scripts or the demo file to a ScenarioRunner built on the same phone. Both roads share one order
 * of steps: the information alert, the contacts prompt, the location prompt, a position fix, the
 * call. The remaining tests check that the printed output repeats exactly, that a step that fails
 * names its line, and how several numbers or address lines are given.
 */
#include "app/InterfaceDescription.h"
#include "app/ScenarioRunner.h"
#include "foundation/AppDelegate.h"
#include "foundation/NotificationNames.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/contacts/ABPerson.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "tests/scenarios/PlayDemo.h"
#include "tests/support/AppFixture.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <sstream>

namespace zelvor::test {
namespace {

class EmergencyCallTest : public AppFixture {
protected:
  // Tests that need several phones call this themselves, after phone.reset(), so it has to work
  // more than once within one test.
  void SetUp() override {
    AppFixture::SetUp();
    InterfaceDescription::Register();
  }

  // A missing view and a view that is not a label both give the placeholder text, so a comparison
  // fails with a readable message instead of following a null pointer.
  std::string Text(const std::string& outlet) {
    auto label = std::dynamic_pointer_cast<platform::UILabel>(phone->FindView(outlet));
    return label ? label->Text() : "<not on screen>";
  }

  // The id is left out because a contact that is removed and added again may get another one; all
  // other fields have to match.
  std::vector<nlohmann::json> Book() {
    std::vector<nlohmann::json> people;
    for (const auto& person : phone->Contacts().People()) {
      auto json = person->ToJson();
      json.erase("id");
      people.push_back(json);
    }
    return people;
  }

  // The note and the e-mail address are there so that comparing the books also notices a field
  // lost when a contact is taken out and put back.
  void AddContact(const std::string& first, const std::string& last, const std::string& number) {
    platform::ABPerson person;
    person.SetValue(platform::ABPropertyID::FirstName, first);
    person.SetValue(platform::ABPropertyID::LastName, last);
    person.SetValue(platform::ABPropertyID::Note, "a note");
    person.SetMultiValue(platform::ABMultiPropertyID::Phone,
                         {{platform::ABPhoneMobileLabel, number}});
    person.SetMultiValue(platform::ABMultiPropertyID::Email, {{"work", first + "@example.org"}});
    phone->Contacts().AddPerson(person);
  }
};

TEST_F(EmergencyCallTest, TheRoadFromLaunchToTheEndOfTheCall) {
  // Kari holds 113, the number the app is about to call, and so is the contact the call affects;
  // Ola's number differs and his card has to stay as it is.
  AddContact("Kari", "Nordmann", "113");
  AddContact("Ola", "Hansen", "22334455");
  const auto before = Book();

  Launch();
  ASSERT_EQ(phone->VisibleAlerts().size(), 1u) << "the first-run information alert";
  // The order matters: the alert covers the contacts prompt, and the location prompt comes only
  // after the contacts are answered. RunUntilIdle lets the app react to each answer before the
  // next one.
  phone->TapAlertButton(0);
  phone->Contacts().Answer(true);
  phone->RunUntilIdle();
  phone->Location().Answer(true);
  phone->RunUntilIdle();
  EXPECT_TRUE(Hub().ContactsGranted);
  EXPECT_TRUE(Hub().IsUpdatingLocation);

  phone->Location().SetGeocodeAnswer({"Zelvorveien 7", "0000 Zelvik", "Norway"});
  phone->DeliverFix(59.91273, 10.74609, 12.0);
  EXPECT_EQ(Text("labYourPosition"), "Your position");
  // The degrees are cut off and the rest becomes minutes: 0.91273 * 60 = 54.7638, shown as 54.764;
  // for the longitude 0.74609 * 60 = 44.7654, shown as 44.765.
  EXPECT_EQ(Text("labLocationNorth"), "59 degrees 54.764 minutes north");
  EXPECT_EQ(Text("labLocationEast"), "10 degrees 44.765 minutes east");
  EXPECT_EQ(Text("labAccuracySmall"), "Accuracy: 12 metres");
  EXPECT_EQ(Text("labTimeSmall"), "Time: 02.03.2026 08:00:00");
  // The area name is the second line of the geocode answer set above, not the street.
  EXPECT_EQ(Text("labAreaName"), "0000 Zelvik");

  phone->Tap("btn113Call");
  ASSERT_EQ(phone->VisibleAlerts().size(), 1u);
  EXPECT_EQ(phone->VisibleAlerts().back()->Message(),
            platform::LocalizedString("MapScreen.ContactNoticeMessage"));
  phone->TapAlertButton(0);
  // During the call Kari's card is gone and a card with the position as its first name holds 113
  // instead, so the count is still two.
  const auto people = phone->Contacts().People();
  ASSERT_EQ(people.size(), 2u);
  EXPECT_EQ(people[0]->CompositeName(), "Ola Hansen");
  EXPECT_EQ(people[1]->Value(platform::ABPropertyID::FirstName),
            "59 degrees 54.764 minutes north 10 degrees 44.765 minutes east");
  EXPECT_EQ(people[1]->MultiValue(platform::ABMultiPropertyID::Phone).at(0).Value, "113");
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});

  // Atomic because the observer counts on other threads while the test reads on its own.
  std::atomic<int> eventsOffMain{0};
  auto token = platform::NSNotificationCenter::DefaultCenter()->AddObserver(
      NotificationNames::CallStateChangedNotification, [&](const platform::NSNotification&) {
        if (!platform::MainQueue::IsMainThread()) {
          ++eventsOffMain;
        }
      });
  phone->CallEvent("dialing");
  phone->CallEvent("connected");
  EXPECT_TRUE(Hub().IsCallActive);
  phone->Advance(std::chrono::minutes(2));
  phone->CallEvent("disconnected");
  EXPECT_FALSE(Hub().IsCallActive);
  // One for each of dialing, connected and disconnected: every one of these notifications arrived
  // off the main thread.
  EXPECT_EQ(eventsOffMain, 3);
  // The observer refers to the local counter, so it has to be gone before the test returns.
  platform::NSNotificationCenter::DefaultCenter()->RemoveObserver(token);

  auto after = Book();
  // The contact put back may stand at another place in the book, so both lists are sorted before
  // they are compared.
  std::sort(after.begin(), after.end());
  auto expected = before;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(after, expected);
}

TEST_F(EmergencyCallTest, TheDemoScenarioPlaysTheRoad) {
  std::ostringstream out;
  ScenarioRunner runner(*phone, out);
  ASSERT_TRUE(PlayDemo(runner, "emergency-call.txt")) << out.str();
  const std::string printed = out.str();
  // Kari is listed as #5, a higher number than the temporary card's #4, which is why Book() leaves
  // the id out.
  for (const char* expected :
       {"label labLocationNorth: 59 degrees 54.764 minutes north", "label labAreaName: 0000 Zelvik",
        "url: opened tel:113",
        "contacts: added #4 59 degrees 54.764 minutes north 10 degrees 44.765 minutes east",
        "contacts: removed #4", "  #5 \"Kari Nordmann\": 113"}) {
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
  }
}

// Work handed between threads never reorders the journal: the same scenario prints the same.
TEST_F(EmergencyCallTest, TheDemoScenarioPrintsTheSameJournalEveryTime) {
  std::string first;
  // A reordering between threads would show only in some runs, hence the many repeats; the first
  // run's output is the measure for the rest.
  for (int run = 0; run < 50; ++run) {
    phone.reset();
    SetUp();
    std::ostringstream out;
    ScenarioRunner runner(*phone, out);
    ASSERT_TRUE(PlayDemo(runner, "emergency-call.txt")) << out.str();
    if (run == 0) {
      first = out.str();
    } else {
      ASSERT_EQ(out.str(), first) << "run " << run;
    }
  }
}

TEST_F(EmergencyCallTest, RunnerStepErrorsNameTheLine) {
  // Each script stops at its last line, and the number after "test:" is that line, counted from 1.
  // The longer scripts first clear whatever would cover the screen, so that the step under test is
  // the one that fails.
  const std::pair<const char*, const char*> cases[] = {
      {"grant nothing\n", "test:1: error: usage: grant contacts|location"},
      {"services maybe\n", "test:1: error: usage: services on|off"},
      {"fix 1 2\n", "test:1: error: usage: fix LATITUDE LONGITUDE ACCURACY"},
      {"fix north 2 3\n", "test:1: error: not a number for the latitude: 'north'"},
      {"launch\ntap btn113Call\n", "test:2: error: an alert covers the screen"},
      {"launch\ntap-alert 0\ntap btn113Call\n",
       "test:3: error: the system's prompt for access to the contacts covers the screen"},
      {"launch\ntap-alert 0\ngrant contacts\ntap-at 160 300\n",
       "test:4: error: the system's prompt for access to the location covers the screen"},
      {"launch\ntap-alert 0\ngrant contacts\ngrant location\ntap nothing\n",
       "test:5: error: no view 'nothing' on screen"},
      {"launch\ntap-alert 5\n", "test:2: error: the alert has no button 5"},
      {"tap-alert 0\n", "test:1: error: no alert is shown"},
      {"tap-alert x\n", "test:1: error: not a button index: 'x'"},
      {"call ringing\n", "test:1: error: usage: call dialing|incoming|connected|disconnected"},
      {"contact-add Kari\n", "test:1: error: usage: contact-add FIRST LAST NUMBER..."},
      {"contacts now\n", "test:1: error: usage: contacts"},
      {"type\n", "test:1: error: usage: type NAME [TEXT ...]"},
      {"launch\ntap-alert 0\ngrant contacts\ngrant location\ntype btn113Call 113\n",
       "test:5: error: no text field 'btn113Call' on screen"},
      {"launch\ntap-alert 0\ngrant contacts\ngrant location\ndismiss\n",
       "test:5: error: no screen is presented"},
      {"dismiss now\n", "test:1: error: usage: dismiss"},
      {"launch\ntap-alert 0\ngrant contacts\ngrant location\nback\n",
       "test:5: error: no screen to go back from"},
      {"heading north\n", "test:1: error: not a number for the heading: 'north'"},
      {"carrier\n", "test:1: error: usage: carrier NAME|none"},
      {"tap-segment segTabs x\n", "test:1: error: not a segment index: 'x'"},
  };
  for (const auto& [script, message] : cases) {
    {
      // The inner block ends the runner, which is built on *phone, before the phone is reset
      // below.
      std::ostringstream out;
      ScenarioRunner runner(*phone, out);
      std::istringstream in(script);
      EXPECT_FALSE(runner.Play(in, "test")) << script;
      // This runner is given a single stream, so its errors land in out. The search accepts a part
      // of a message: "usage: grant contacts|location" also fits a usage line that goes on with
      // more choices.
      EXPECT_NE(out.str().find(message), std::string::npos) << script << "\n" << out.str();
    }
    // A new phone for each case, or the app launched by one script would still be there for the
    // next.
    phone.reset();
    SetUp();
  }
}

TEST_F(EmergencyCallTest, GeocodeTakesSeveralLinesAndContactsListTheBook) {
  std::ostringstream out;
  ScenarioRunner runner(*phone, out);
  // Both words after the last name are numbers of the same contact, and the bar separates the
  // lines of the geocode answer: the second one, "0000 Zelvik", becomes the area name.
  std::istringstream in("contact-add Per Olsen +47113 22334455\ncontacts\nlaunch\ntap-alert 0\n"
                        "grant contacts\ngrant location\ngeocode A street 1 | 0000 Zelvik\n"
                        "fix 59.9 10.7 5\nurls\n");
  ASSERT_TRUE(runner.Play(in, "test")) << out.str();
  EXPECT_NE(out.str().find("#1 \"Per Olsen\": +47113, 22334455"), std::string::npos) << out.str();
  EXPECT_EQ(Text("labAreaName"), "0000 Zelvik");
}

} // namespace
} // namespace zelvor::test
