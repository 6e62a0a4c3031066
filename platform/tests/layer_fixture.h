// Tests of the layer on the headless display.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace platform::test {

// The layer started on a fresh headless display, with sprites and keyboard initialised.
class StartedLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBackend(display);
    StartUp();
    InitSprites();
    InitKeyboard();
  }
  void TearDown() override { ShutDown(); }

  headless::HeadlessBackend display;
};

// And a 544 x 320 screen in window 1.
class LayerTest : public StartedLayer {
 protected:
  void SetUp() override {
    StartedLayer::SetUp();
    OpenWindow(1, 0, 0, 544, 320, u"", kWindowBorderless | kWindowCentred);
    ASSERT_NE(OpenWindowedScreen(1, 0, 0, 544, 320), 0);
  }

  // The back buffer as the display saw it at a flip.
  const Surface& Flipped() {
    FlipBuffers();
    return display.LastFrame();
  }
};

}  // namespace platform::test
