// The text of `sndh-render --trace`: one row per 20 ms from the first play call, columns
// separated by spaces, comment lines starting with '#'.
#pragma once

#include <string>

#include "engine/st/ym_trace.h"

namespace sndh_render {

std::string TraceHeader(const std::string& file, int subTune, char timer, int hz);
// tick, time in ms, R0..R13 masked to the bits the chip keeps, data writes, R13 writes, and the
// highest R8, R9, R10 of the row.
std::string FormatTraceRow(const engine::YmTraceRow& row);

}  // namespace sndh_render
