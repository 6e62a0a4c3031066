// Small pictures written as text for pixel tests: one character per pixel, with a legend that
// maps characters to pixel values. A mismatch reports both pictures and the differing pixels.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/surface.h"

namespace test_support {

using Legend = std::map<char, uint32_t>;

platform::Surface PictureFromText(const std::vector<std::string>& rows, const Legend& legend);

::testing::AssertionResult SamePicture(const platform::Surface& actual,
                                       const std::vector<std::string>& expected,
                                       const Legend& legend);

}  // namespace test_support
