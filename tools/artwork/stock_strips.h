// The five 640 x 1 colour strips of the raster bars.
#pragma once

#include "picture.h"

namespace artwork {

RgbPicture SpectrumStrip();
RgbPicture PulsesStrip();
RgbPicture GreyStrip();
RgbPicture YellowStrip();
RgbPicture BlueStrip();

}  // namespace artwork
