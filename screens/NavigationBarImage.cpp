/*
 * Puts one named background image on the navigation bar of the stack that holds the given screen,
 * and does nothing when no stack does.
 */
#include "screens/NavigationBarImage.h"

#include "foundation/ScreenConstants.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"

namespace zelvor {

void NavigationBarImage::Apply(const platform::UIViewController& screen) {
  if (auto navigation = screen.NavigationController()) {
    navigation->NavigationBar().SetBackgroundImage(
        platform::UIImage::ImageNamed(ScreenConstants::NavigationBarImageName),
        platform::UIBarMetrics::Default);
  }
}

} // namespace zelvor
