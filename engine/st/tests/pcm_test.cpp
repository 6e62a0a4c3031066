// Rounding the output to 16 bits, which works on eight samples at a time.
#include "engine/st/pcm.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Case {
  float in;
  int16_t out;
};

// Half away from zero, clamped at both ends. Each case is tried in every lane and in the tail
// after the last whole group of eight, among neighbours that must not leak into it.
TEST(Pcm, RoundsEverySampleAloneWhereverItFalls) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0.0f, 0},         {-0.0f, 0},        {0.4f, 0},     {-0.4f, 0},          {0.5f, 1},
      {-0.5f, -1},       {1.4999999f, 1},   {2.5f, 3},     {-2.5f, -3},         {32766.5f, 32767},
      {32767.4f, 32767}, {40000.0f, 32767}, {kInf, 32767}, {-32767.5f, -32768}, {-32768.6f, -32768},
      {-1e9f, -32768},   {-kInf, -32768},
  };
  constexpr size_t kLength = 11;
  for (const Case& c : cases) {
    for (size_t at = 0; at < kLength; ++at) {
      SCOPED_TRACE(testing::Message() << c.in << " at " << at);
      std::vector<float> in(kLength, 7.0f);
      in[at] = c.in;
      std::array<int16_t, kLength + 1> out;
      out.fill(-1);
      ToPcm(in.data(), out.data(), kLength);
      for (size_t i = 0; i < kLength; ++i) EXPECT_EQ(out[i], i == at ? c.out : 7) << i;
      EXPECT_EQ(out[kLength], -1) << "past the end";
    }
  }
}

}  // namespace
}  // namespace engine
