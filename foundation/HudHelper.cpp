/*
 * Builds progress overlays on a view or on the app's window and hides them again. The window
 * variant finds the window through the app delegate and then goes through the view variant, so
 * both give the same overlay. Nothing here keeps a reference, so a caller that wants to hide an
 * overlay early has to hold the returned one.
 */
#include "foundation/HudHelper.h"

#include "foundation/AppDelegate.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIWindow.h"

namespace zelvor {

std::shared_ptr<platform::ProgressHud>
HudHelper::ShowOnView(const std::shared_ptr<platform::UIView>& view, const std::string& text,
                      int seconds) {
  if (!view) {
    return nullptr;
  }
  auto hud = std::make_shared<platform::ProgressHud>(*view);
  hud->SetLabelText(text);
  hud->SetDimBackground(true);
  // With seconds 0 the overlay is indeterminate and stays until a caller hides it; with 3 it shows
  // text only and hides after 3.
  hud->SetMode(seconds < 1 ? platform::ProgressHudMode::Indeterminate
                           : platform::ProgressHudMode::Text);
  hud->SetRemoveFromSuperViewOnHide(true);
  view->AddSubview(hud);
  hud->Show(true);
  if (seconds > 0) {
    hud->Hide(true, seconds);
  }
  return hud;
}

std::shared_ptr<platform::ProgressHud>
HudHelper::ShowOnWindow(std::shared_ptr<platform::ProgressHud> previous, const std::string& text,
                        int seconds) {
  // The previous overlay stays on screen; only this reference to it goes.
  previous.reset();
  AppDelegate* app = AppDelegate::Current();
  if (app == nullptr || !app->WindowRef) {
    return nullptr;
  }
  return ShowOnView(app->WindowRef, text, seconds);
}

void HudHelper::Hide(const std::shared_ptr<platform::ProgressHud>& hud) {
  if (hud) {
    hud->Hide(true);
  }
}

void HudHelper::HideIfAny(const std::shared_ptr<platform::ProgressHud>& hud) { Hide(hud); }

} // namespace zelvor
