// Started Win32 back ends for tests that open real windows. Destroying a window can take seconds
// under Wine without a window manager, so tests that only look share one launch window.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/platform.h"
#include "platform/win32/win32_backend.h"

namespace test_support {

inline int OpenLaunchWindow(platform::win32::Win32Backend& backend, int number = 1) {
  return backend.OpenWindow(number, 0, 0, 544, 320, u"",
                            platform::kWindowBorderless | platform::kWindowCentred);
}

// A back end of its own for each test.
class BackendTest : public ::testing::Test {
 protected:
  void SetUp() override { backend.StartUp(); }
  void TearDown() override { backend.ShutDown(); }

  platform::win32::Win32Backend backend;
};

// One back end with launch window 1 open, shared by the tests of a suite.
class LaunchWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shared = std::make_unique<platform::win32::Win32Backend>();
    shared->StartUp();
    OpenLaunchWindow(*shared);
  }
  static void TearDownTestSuite() { shared.reset(); }

  static HWND Window() { return shared->WindowHandle(1); }
  static inline std::unique_ptr<platform::win32::Win32Backend> shared;
};

}  // namespace test_support
