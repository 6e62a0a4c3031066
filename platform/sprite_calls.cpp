// Sprites of the open screen: making, querying, freeing and drawing them.
#include <optional>

#include "platform/core/blit.h"
#include "platform/core/bmp.h"
#include "platform/core/draw.h"
#include "platform/core/pixel.h"
#include "platform/layer.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Puts a made sprite under `id`. A failed making leaves a numbered sprite absent, as a program
// that reloads a number expects the old picture gone.
SpriteId Store(SpriteId id, std::optional<Sprite> made) {
  Layer& layer = CurrentLayer();
  if (!layer.spritesReady || !layer.screenOpen) return 0;
  if (!made) {
    if (id != kNewSprite) layer.sprites.Free(id);
    return 0;
  }
  const std::optional<SpriteId> used = layer.sprites.Put(id, std::move(*made));
  if (!used) return 0;
  ++layer.spritesMade;
  return id == kNewSprite ? *used : 1;
}

std::optional<Sprite> FromSurface(std::optional<Surface> surface) {
  if (!surface) return {};
  return Sprite(std::move(*surface));
}

Sprite* Find(SpriteId id) {
  return CurrentLayer().sprites.Find(id);
}

void Draw(SpriteId id, int x, int y, const BlitStyle& style) {
  Layer& layer = CurrentLayer();
  const Sprite* sprite = Find(id);
  if (sprite == nullptr || !layer.screenOpen) return;
  Blit(layer.backBuffer, sprite->pixels, sprite->drawnWidth, sprite->drawnHeight, x, y, style);
}

}  // namespace

SpriteId LoadSprite(SpriteId id, const uint8_t* bmp) {
  return LoadSprite(id, bmp, DeclaredBmpSize(bmp));
}

SpriteId LoadSprite(SpriteId id, const uint8_t* bmp, size_t size) {
  return Store(id, FromSurface(DecodeBmp(bmp, size)));
}

SpriteId CreateSprite(SpriteId id, int w, int h) {
  return Store(id,
               FromSurface(ValidSurfaceSize(w, h) ? std::optional(Surface(w, h)) : std::nullopt));
}

SpriteId CopySprite(SpriteId from, SpriteId to) {
  const Sprite* source = Find(from);
  return Store(to, source != nullptr ? std::optional(*source) : std::nullopt);
}

SpriteId GrabSprite(SpriteId id, int x, int y, int w, int h) {
  Layer& layer = CurrentLayer();
  if (!layer.screenOpen) return 0;
  return Store(id, FromSurface(CopyArea(layer.backBuffer, x, y, w, h)));
}

void ZoomSprite(SpriteId id, int w, int h) {
  Sprite* sprite = Find(id);
  if (sprite == nullptr || w <= 0 || h <= 0) return;
  sprite->drawnWidth = w;
  sprite->drawnHeight = h;
}

int SpriteWidth(SpriteId id) {
  const Sprite* sprite = Find(id);
  return sprite != nullptr ? sprite->drawnWidth : 0;
}

int SpriteHeight(SpriteId id) {
  const Sprite* sprite = Find(id);
  return sprite != nullptr ? sprite->drawnHeight : 0;
}

bool SpriteExists(SpriteId id) {
  return Find(id) != nullptr;
}

int SpritesMade() {
  return CurrentLayer().spritesMade;
}

void FreeSprite(SpriteId id) {
  CurrentLayer().sprites.Free(id);
}

void SetSpriteKey(SpriteId id, Colour key) {
  if (Sprite* sprite = Find(id)) sprite->key = PixelFromColour(key);
}

void DrawSprite(SpriteId id, int x, int y) {
  Draw(id, x, y, BlitStyle{});
}

void DrawKeyedSprite(SpriteId id, int x, int y, int intensity) {
  Sprite* sprite = Find(id);
  if (sprite != nullptr) Draw(id, x, y, BlitStyle{true, sprite->key, intensity});
}

}  // namespace platform
