#pragma once

#include "callroad/CallRoad.h"
#include "platform/base/NSURL.h"
#include "platform/contacts/ABAddressBook.h"
#include "screens/mapscreen/PositionSender.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvor {

class AppDelegate;

// The map screen's way from a tapped number to the system dialler: the notices the owner
// answers first, the temporary position contact on the call road, and the dial with its
// failures, after which the road's contacts go back at once. The road and the position sender
// are the screen's; the notices are shown by the screen.
//
// Main thread only.
class CallPlacer : public std::enable_shared_from_this<CallPlacer> {
public:
  // An alert for the owner; the handler, when any, hears the index of the button tapped.
  struct Notice {
    std::string Title;
    std::string Message;
    std::optional<std::string> Cancel;
    std::vector<std::string> Others;
    std::function<void(int)> Clicked;
  };
  using NoticeHandler = std::function<void(Notice notice)>;

  // The hub holds the numbers, the address book and the flags a call depends on.
  CallPlacer(AppDelegate& hub, std::shared_ptr<CallRoad> road,
             std::shared_ptr<PositionSender> sender, NoticeHandler showNotice);

  // The number the call button dials now: the user's own from the settings, or the default.
  std::string ResolveUserNumber() const;
  std::string GetServiceName(const std::string& number) const;
  static bool HasNumber(const std::optional<std::string>& number);
  // The address book, when the road may use it.
  std::shared_ptr<platform::ABAddressBook> ContactsBook() const;

  void CallUserNumber();
  void Call(const std::string& number, const std::string& serviceName);
  void CallNumber(const std::string& number, const std::string& serviceName);

  const std::string& DialledNumberForTesting() const { return DialledNumber; }

private:
  // Hands a cleaned number with digits to the dialler.
  void Dial(const std::string& cleaned, const std::string& serviceName);
  void Show(Notice notice) const;

  AppDelegate& hub_;
  std::shared_ptr<CallRoad> road_;
  std::shared_ptr<PositionSender> sender_;
  NoticeHandler showNotice_;
  // The cleaned number of the last call handed to the dialler, and its URL.
  std::string DialledNumber;
  std::optional<platform::NSURL> DialUrl;
};

} // namespace zelvor
