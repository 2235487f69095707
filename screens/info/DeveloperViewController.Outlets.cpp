// The designer half of the developer screen: the diagnostic lines, the reception switch and the
// buttons, with the actions they send.
#include "screens/info/DeveloperViewController.h"

#include "platform/base/BindWeak.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "screens/MakeOutlet.h"
#include "screens/info/InfoTexts.h"

namespace zelvor {

using platform::CGRect;

namespace {
// How far a diagnostic line may shrink: a 17-point line stays at 10 points or more.
constexpr double LeastLineScale = 0.6;
} // namespace

void DeveloperViewController::LoadView() {
  const CGRect screen = platform::UIScreen::MainScreen().Bounds();
  const double width = screen.Size.Width;
  auto root = std::make_shared<platform::UIView>(screen);
  root->SetAccessibilityIdentifier(ClassName);
  SetView(root);

  std::shared_ptr<platform::UILabel>* lines[] = {&labReception1, &labReception2, &labReception3,
                                                 &labReception4, &labReception5};
  const char* names[] = {"labReception1", "labReception2", "labReception3", "labReception4",
                         "labReception5"};
  for (std::size_t i = 0; i < 5; ++i) {
    *lines[i] = MakeOutlet<platform::UILabel>(
        names[i], CGRect::Make(16, 80 + 30 * static_cast<double>(i), width - 32, 24), root);
    // The system's radio names run long ("Radio: CTRadioAccessTechnologyCDMAEVDORevB"): a line
    // shrinks its font rather than cut the name.
    (*lines[i])->SetAdjustsFontSizeToFitWidth(true);
    (*lines[i])->SetMinimumScaleFactor(LeastLineScale);
  }
  swiReception =
      MakeOutlet<platform::UISwitch>("swiReception", CGRect::Make(16, 240, 51, 31), root);
  // The switch's title stands beside it and is what a screen reader says of it.
  const std::string switchTitle = platform::LocalizedString(InfoTexts::ReceptionSwitchTitleKey);
  swiReception->SetAccessibilityLabel(switchTitle);
  auto switchLabel = MakeOutlet<platform::UILabel>("labReceptionSwitch",
                                                   CGRect::Make(75, 234, width - 91, 40), root);
  switchLabel->SetText(switchTitle);
  switchLabel->SetNumberOfLines(0);
  switchLabel->SetFont(platform::UIFont::SystemFontOfSize(14.0));

  // The buttons are reached only through their actions. Their titles say what a tap does: the
  // debug buttons replace the stored position.
  const auto button = [&](const char* name, const char* titleKey, double y,
                          void (DeveloperViewController::*action)()) {
    auto made = MakeOutlet<platform::UIButton>(name, CGRect::Make(16, y, width - 32, 44), root);
    made->SetTitle(platform::LocalizedString(titleKey), platform::UIControlStateNormal);
    made->AddTarget(platform::BindWeak(this, action), platform::UIControlEventTouchUpInside);
  };
  button("btnUpdateReception", InfoTexts::UpdateReceptionTitleKey, 290,
         &DeveloperViewController::OnUpdateReceptionClicked);
  button("btnDebugHome", InfoTexts::DebugHomeTitleKey, 344,
         &DeveloperViewController::OnDebugHomeClicked);
  button("btnDebugWork", InfoTexts::DebugWorkTitleKey, 398,
         &DeveloperViewController::OnDebugWorkClicked);
  swiReception->AddTarget(
      platform::BindWeak(this, &DeveloperViewController::OnReceptionSwitchChanged),
      platform::UIControlEventValueChanged);
}

void DeveloperViewController::ReleaseDesignerOutlets() {
  ReleaseOutlets(labReception1, labReception2, labReception3, labReception4, labReception5,
                 swiReception);
}

} // namespace zelvor
