// One headless display for the whole test process, and a test fixture that opens window 1 with a
// screen of the asked size and closes both afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/pixel.h"
#include "platform/core/surface.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace test_support {

// Started on first use, with the sprite store and keyboard initialised.
platform::headless::HeadlessBackend& Display();

// A colour as a frame stores it (0x00RRGGBB).
constexpr uint32_t FrameColour(platform::Colour colour) {
  return platform::PixelFromColour(colour);
}

class ScreenTest : public ::testing::Test {
 protected:
  explicit ScreenTest(int w = 544, int h = 320) : width_(w), height_(h) {}
  void SetUp() override;
  void TearDown() override;
  // Flips and returns the frame as shown.
  const platform::Surface& Flip();

  int width_;
  int height_;
};

}  // namespace test_support
