#include "screens/NavigationBarImage.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "screens/emergency/CallAreaTexts.h"

namespace zelvor {

void NavigationBarImage::Apply(const platform::UIViewController& screen) {
  if (auto navigation = screen.NavigationController()) {
    navigation->NavigationBar().SetBackgroundImage(
        platform::UIImage::ImageNamed(CallAreaTexts::NavigationBarImageName),
        platform::UIBarMetrics::Default);
  }
}

} // namespace zelvor
