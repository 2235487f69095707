#pragma once

#include "app/InterfaceDescription.h"
#include "tests/support/AppFixture.h"

namespace zelvor::test {

// The app on a phone with the runner's interface description: the scenes registered, and the
// first screen and the extra-service switch, which steps may change, put back afterwards.
class InterfaceFixture : public AppFixture {
protected:
  void SetUp() override {
    AppFixture::SetUp();
    InterfaceDescription::Register();
  }
  void TearDown() override {
    InterfaceDescription::SetFirstScreen("map");
    InterfaceDescription::SetExtraServiceMode(false);
    AppFixture::TearDown();
  }
};

} // namespace zelvor::test
