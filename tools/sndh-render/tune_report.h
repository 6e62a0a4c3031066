// The text of `sndh-render --info`: the parsed header and what the player made of it.
#pragma once

#include <string>

#include "engine/player/player.h"
#include "engine/sndh/sndh_header.h"

namespace sndh_render {

std::string DescribeTune(const engine::SndhHeader& header, const engine::TuneInfo& info);

}  // namespace sndh_render
