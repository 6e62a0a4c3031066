#include "engine/st/ym2149.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Ym2149, PlaceHolder) {}

}  // namespace
}  // namespace engine
