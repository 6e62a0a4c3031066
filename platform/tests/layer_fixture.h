// Tests of the layer on the headless display.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace test_support {

// The layer started on a fresh headless display, with sprites and keyboard initialised.
class StartedLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseBackend(display);
    platform::StartUp();
    platform::InitSprites();
    platform::InitKeyboard();
  }
  void TearDown() override { platform::ShutDown(); }

  platform::headless::HeadlessBackend display;
};

// And a 544 x 320 screen in window 1.
class LayerTest : public StartedLayer {
 protected:
  void SetUp() override {
    StartedLayer::SetUp();
    platform::OpenWindow(1, 0, 0, 544, 320, u"",
                         platform::kWindowBorderless | platform::kWindowCentred);
    ASSERT_NE(platform::OpenWindowedScreen(1, 0, 0, 544, 320), 0);
  }

  // The back buffer as the display saw it at a flip.
  const platform::Surface& Flipped() {
    platform::FlipBuffers();
    return display.LastFrame();
  }
};

}  // namespace test_support
