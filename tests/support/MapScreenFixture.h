#pragma once

#include "app/InterfaceDescription.h"
#include "foundation/DefaultsKeys.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/contacts/ABPerson.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "screens/mapscreen/MainViewController.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Outlets.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zelvor::test {

// The app with the map screen as its first screen. By default the one-time information alert
// was answered in an earlier run, so the location flow starts at launch.
class MapScreenFixture : public AppFixture {
protected:
  using ABRecordIDs = std::vector<platform::ABRecordID>;

  void SetUp() override {
    AppFixture::SetUp();
    InterfaceDescription::Register();
  }

  static platform::NSUserDefaults& Defaults() {
    return *platform::NSUserDefaults::StandardUserDefaults();
  }

  // Launches with the owner's answers to both prompts given in advance.
  AppDelegate& LaunchWith(bool contacts, bool location, bool infoAlertShown = true) {
    if (infoAlertShown) {
      Defaults().SetBool(true, DefaultsKeys::InfoAlertShownKey);
      Defaults().Synchronize();
    }
    phone->Contacts().Answer(contacts);
    phone->Location().Answer(location);
    auto& hub = Launch();
    phone->RunUntilIdle();
    return hub;
  }

  // A view of the map screen by its outlet's name, shown or hidden.
  template <class View> std::shared_ptr<View> MapOutlet(const std::string& name) {
    return Outlet<View>(*Screen(), name);
  }

  std::shared_ptr<MainViewController> Screen() {
    return std::dynamic_pointer_cast<MainViewController>(phone->TopViewController());
  }

  std::string Text(const std::string& outlet) {
    auto label = std::dynamic_pointer_cast<platform::UILabel>(phone->FindView(outlet));
    return label ? label->Text() : "<not on screen>";
  }

  ABRecordIDs Ids() {
    ABRecordIDs ids;
    for (const auto& person : phone->Contacts().People()) {
      ids.push_back(person->RecordID());
    }
    return ids;
  }

  platform::ABRecordID AddContact(const std::string& first, const std::string& last,
                                  std::vector<std::string> numbers) {
    platform::ABPerson person;
    person.SetValue(platform::ABPropertyID::FirstName, first);
    person.SetValue(platform::ABPropertyID::LastName, last);
    person.SetValue(platform::ABPropertyID::Organization, "Org of " + first);
    std::vector<platform::ABMultiValueEntry> entries;
    for (auto& number : numbers) {
      entries.push_back({platform::ABPhoneMobileLabel, std::move(number)});
    }
    person.SetMultiValue(platform::ABMultiPropertyID::Phone, std::move(entries));
    person.SetImageData(std::vector<std::uint8_t>{1, 2, 3});
    return phone->Contacts().AddPerson(person);
  }

  // The book's people by content, without their record ids, in order.
  std::vector<nlohmann::json> Book() {
    std::vector<nlohmann::json> people;
    for (const auto& person : phone->Contacts().People()) {
      auto json = person->ToJson();
      json.erase("id");
      people.push_back(json);
    }
    std::sort(people.begin(), people.end());
    return people;
  }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& person : phone->Contacts().People()) {
      names.push_back(person->CompositeName());
    }
    return names;
  }

  std::string TopAlertMessage() {
    const auto alerts = phone->VisibleAlerts();
    return alerts.empty() ? std::string() : alerts.back()->Message();
  }

  // Taps the call button and, when the contact notice comes, its button.
  void TapCall() {
    phone->Tap("btn113Call");
    if (!phone->VisibleAlerts().empty() &&
        phone->VisibleAlerts().back()->Message() ==
            platform::LocalizedString(MapScreenTexts::ContactNoticeMessageKey)) {
      phone->TapAlertButton(0);
    }
  }
};

} // namespace zelvor::test
