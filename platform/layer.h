// The one current state of the layer behind the calls of platform.h: the chosen back end, the
// screen's back buffer, the sprites, the images, the drawing state and the keyboard.
#pragma once

#include <array>
#include <map>

#include "platform/core/backend.h"
#include "platform/core/gradient.h"
#include "platform/core/sprite_store.h"
#include "platform/core/surface.h"
#include "platform/platform.h"

namespace platform {

enum class TargetKind { kNone, kScreen, kImage, kSprite };

struct DrawingState {
  TargetKind target = TargetKind::kNone;
  int targetId = 0;
  DrawMode mode = DrawMode::kDefault;
  Colour front = Rgb(255, 255, 255);
  Colour back = kBlack;
  Gradient gradient;
};

struct Layer {
  Backend* backend = nullptr;
  bool started = false;
  bool spritesReady = false;
  bool keyboardReady = false;

  bool screenOpen = false;
  bool fullScreen = false;
  int screenWindow = 0;
  Surface backBuffer;

  SpriteStore sprites;
  int spritesMade = 0;  // since StartUp
  std::map<int, Surface> images;
  DrawingState drawing;
  std::array<bool, 256> keys{};
};

Layer& CurrentLayer();

// The back end once StartUp has run, else nullptr: before it, calls that need the system do
// nothing.
Backend* StartedBackend();

// The surface that drawing calls go to, or nullptr outside Begin.../EndDrawing or when the target
// has gone.
Surface* DrawingTarget(Layer& layer);

// Closes the screen if one is open and releases every sprite.
void ReleaseScreen(Layer& layer);

}  // namespace platform
