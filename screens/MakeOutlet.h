#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIView.h"

#include <memory>

namespace zelvor {

// A view of a screen's designer half: made with its frame, named after its outlet (the name by
// which the phone finds it) and added to its parent.
template <class View>
std::shared_ptr<View> MakeOutlet(const char* identifier, platform::CGRect frame,
                                 const std::shared_ptr<platform::UIView>& parent) {
  auto view = std::make_shared<View>(frame);
  view->SetAccessibilityIdentifier(identifier);
  parent->AddSubview(view);
  return view;
}

} // namespace zelvor
