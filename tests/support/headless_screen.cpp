#include "tests/support/headless_screen.h"

#include "platform/platform.h"

namespace test_support {

platform::headless::HeadlessBackend& Display() {
  static platform::headless::HeadlessBackend* backend = [] {
    auto* created = new platform::headless::HeadlessBackend;
    platform::UseBackend(*created);
    platform::StartUp();
    platform::InitSprites();
    platform::InitKeyboard();
    return created;
  }();
  return *backend;
}

void ScreenTest::SetUp() {
  Display().SetWindowActive(true);
  platform::OpenWindow(1, 0, 0, width_, height_, u"",
                       platform::kWindowBorderless | platform::kWindowCentred);
  platform::OpenWindowedScreen(1, 0, 0, width_, height_);
  platform::ClearScreen(platform::kBlack);
}

void ScreenTest::TearDown() {
  platform::CloseScreen();
  platform::CloseWindow(1);
}

const platform::Surface& ScreenTest::Flip() {
  platform::FlipBuffers();
  return Display().LastFrame();
}

}  // namespace test_support
