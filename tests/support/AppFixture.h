#pragma once

#include "foundation/AppDelegate.h"
#include "foundation/Application.h"
#include "tests/support/PhoneFixture.h"

namespace zelvor::test {

// A phone with the app installed; Launch() starts it and makes it active.
class AppFixture : public PhoneFixture {
protected:
  void SetUp() override {
    PhoneFixture::SetUp();
    phone->SetAppEntry(&zelvor::Application::Main);
  }

  zelvor::AppDelegate& Launch() {
    phone->Launch();
    return *zelvor::AppDelegate::Current();
  }

  zelvor::AppDelegate& Hub() { return zelvor::Hub(); }
};

} // namespace zelvor::test
