// `sndh-render --info`: the parsed header and what the player made of it, as text or JSON.
#pragma once

#include <string>

#include "engine/player/player.h"
#include "engine/sndh/sndh_header.h"

namespace sndh_render {

std::string DescribeTune(const engine::SndhHeader& header, const engine::TuneInfo& info);
// One JSON object and a newline. Texts that are not UTF-8 have U+FFFD in place of bad bytes.
std::string DescribeTuneJson(const std::string& file, const engine::SndhHeader& header,
                             const engine::TuneInfo& info);

}  // namespace sndh_render
