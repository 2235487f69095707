// The panels the phone's system lays over the app, as its owner sees them.
#include "platform/sim/Phone.h"

#include "platform/sim/SimulatedContacts.h"
#include "platform/sim/SimulatedLocation.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIScreen.h"

namespace platform {
namespace {

constexpr const char* ContactsQuestion = "Allow access to your contacts?";
constexpr const char* LocationAlwaysQuestion =
    "Allow access to your location even when you are not using the app?";
constexpr const char* LocationInUseQuestion =
    "Allow access to your location while you use the app?";
constexpr const char* DenyAnswer = "Don't Allow";
constexpr const char* AllowAnswer = "Allow";

} // namespace

// Alerts come before prompts because a prompt lies over the app's alerts: the list runs from the
// lowest panel to the highest.
std::vector<SystemPanel> Phone::Panels() {
  std::vector<SystemPanel> panels;
  const CGRect screen = UIScreen::MainScreen().Bounds();
  // Alerts belong to the app and are listed only while it runs. The prompts below are the system's
  // and do not depend on that.
  if (IsAppRunning()) {
    for (const auto& alert : VisibleAlerts()) {
      panels.push_back(SystemPanel::Make(SystemPanel::Kind::Alert, alert->Title(), alert->Message(),
                                         alert->ButtonTitles(), screen));
    }
  }
  // Both prompts share this order, so index 0 refuses and index 1 allows.
  const std::vector<std::string> answers = {DenyAnswer, AllowAnswer};
  if (Contacts().PromptShown()) {
    panels.push_back(
        SystemPanel::Make(SystemPanel::Kind::Prompt, ContactsQuestion, "", answers, screen));
  }
  // The optional says whether a prompt is up, its value which question it asks. A held false still
  // means a prompt, the one for use of the app.
  if (const auto always = Location().PromptShown()) {
    panels.push_back(SystemPanel::Make(SystemPanel::Kind::Prompt,
                                       *always ? LocationAlwaysQuestion : LocationInUseQuestion, "",
                                       answers, screen));
  }
  return panels;
}

} // namespace platform
