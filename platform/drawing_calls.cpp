// Off-screen images and 2D drawing into the screen, an image or a sprite.
#include "platform/core/blit.h"
#include "platform/core/draw.h"
#include "platform/core/pixel.h"
#include "platform/layer.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Every Begin... starts from the default mode, colours and an empty gradient, so one drawing
// pass never inherits another's gradient.
int Begin(TargetKind kind, int id) {
  Layer& layer = CurrentLayer();
  layer.drawing = DrawingState{};
  layer.drawing.target = kind;
  layer.drawing.targetId = id;
  if (DrawingTarget(layer) == nullptr) {
    layer.drawing.target = TargetKind::kNone;
    return 0;
  }
  return 1;
}

}  // namespace

int CreateImage(int number, int w, int h) {
  if (number < 0 || !ValidSurfaceSize(w, h)) return 0;
  CurrentLayer().images.insert_or_assign(number, Surface(w, h));
  return 1;
}

int BeginDrawingScreen() {
  return Begin(TargetKind::kScreen, 0);
}
int BeginDrawingImage(int image) {
  return Begin(TargetKind::kImage, image);
}
int BeginDrawingSprite(SpriteId id) {
  return Begin(TargetKind::kSprite, id);
}
void EndDrawing() {
  CurrentLayer().drawing.target = TargetKind::kNone;
}

void SetDrawMode(DrawMode mode) {
  CurrentLayer().drawing.mode = mode;
}

void SetFrontColour(Colour colour) {
  CurrentLayer().drawing.front = colour;
}
void SetBackColour(Colour colour) {
  CurrentLayer().drawing.back = colour;
}

void ResetGradientStops() {
  CurrentLayer().drawing.gradient.ResetStops();
}

void AddGradientStop(float position, Colour colour) {
  CurrentLayer().drawing.gradient.AddStop(position, PixelFromColour(colour));
}

void LinearGradient(int x1, int y1, int x2, int y2) {
  CurrentLayer().drawing.gradient.SetLine(x1, y1, x2, y2);
}

void Plot(int x, int y, Colour colour) {
  if (Surface* target = DrawingTarget(CurrentLayer()))
    PlotPixel(*target, x, y, PixelFromColour(colour));
}

void Box(int x, int y, int w, int h, Colour colour) {
  Layer& layer = CurrentLayer();
  Surface* target = DrawingTarget(layer);
  if (target == nullptr) return;
  DrawingState& d = layer.drawing;
  if (d.mode == DrawMode::kGradient) {
    d.gradient.SetEnds(PixelFromColour(d.back), PixelFromColour(d.front));
    FillBoxWithGradient(*target, x, y, w, h, d.gradient);
  } else {
    FillBox(*target, x, y, w, h, PixelFromColour(colour));
  }
}

void DrawImage(int image, int x, int y) {
  Layer& layer = CurrentLayer();
  Surface* target = DrawingTarget(layer);
  const auto it = layer.images.find(image);
  if (target == nullptr || it == layer.images.end()) return;
  const Surface& source = it->second;
  if (target == &source) {
    // Drawn into itself: read from a copy, so no pixel is read after it was overwritten.
    const Surface copy = source;
    Blit(*target, copy, copy.width, copy.height, x, y, BlitStyle{});
    return;
  }
  Blit(*target, source, source.width, source.height, x, y, BlitStyle{});
}

}  // namespace platform
