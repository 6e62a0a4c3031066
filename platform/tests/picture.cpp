#include "platform/tests/picture.h"

#include <sstream>

namespace test_support {
namespace {

char CharFor(uint32_t pixel, const Legend& legend) {
  for (const auto& [c, value] : legend) {
    if (value == pixel) return c;
  }
  return '?';
}

std::string AsText(const platform::Surface& s, const Legend& legend) {
  std::string text;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) text += CharFor(s.Row(y)[x], legend);
    text += '\n';
  }
  return text;
}

}  // namespace

platform::Surface PictureFromText(const std::vector<std::string>& rows, const Legend& legend) {
  platform::Surface s(rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                      static_cast<int>(rows.size()));
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) s.Row(y)[x] = legend.at(rows[y][x]);
  }
  return s;
}

::testing::AssertionResult SamePicture(const platform::Surface& actual,
                                       const std::vector<std::string>& expected,
                                       const Legend& legend) {
  const platform::Surface want = PictureFromText(expected, legend);
  std::ostringstream diff;
  if (actual.width != want.width || actual.height != want.height) {
    diff << "size " << actual.width << "x" << actual.height << ", expected " << want.width << "x"
         << want.height << "\n";
  } else {
    for (int y = 0; y < want.height; ++y) {
      for (int x = 0; x < want.width; ++x) {
        if (actual.Row(y)[x] != want.Row(y)[x]) {
          diff << "(" << x << "," << y << ") is 0x" << std::hex << actual.Row(y)[x]
               << ", expected 0x" << want.Row(y)[x] << std::dec << "\n";
        }
      }
    }
  }
  if (diff.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\nactual:\n"
                                       << AsText(actual, legend) << "expected:\n"
                                       << AsText(want, legend) << diff.str();
}

}  // namespace test_support
