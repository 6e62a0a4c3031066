#include "platform/layer.h"

namespace platform {

Layer& CurrentLayer() {
  static Layer layer;
  return layer;
}

Backend* StartedBackend() {
  Layer& layer = CurrentLayer();
  return layer.started ? layer.backend : nullptr;
}

Surface* DrawingTarget(Layer& layer) {
  switch (layer.drawing.target) {
    case TargetKind::kScreen:
      return layer.screenOpen ? &layer.backBuffer : nullptr;
    case TargetKind::kImage: {
      const auto it = layer.images.find(layer.drawing.targetId);
      return it == layer.images.end() ? nullptr : &it->second;
    }
    case TargetKind::kSprite: {
      Sprite* sprite = layer.sprites.Find(layer.drawing.targetId);
      return sprite == nullptr ? nullptr : &sprite->pixels;
    }
    case TargetKind::kNone:
      break;
  }
  return nullptr;
}

void ReleaseScreen(Layer& layer) {
  if (layer.screenOpen && layer.backend != nullptr) layer.backend->CloseScreen();
  layer.screenOpen = false;
  layer.fullScreen = false;
  layer.screenWindow = 0;
  layer.backBuffer = Surface();
  layer.sprites.Clear();
  if (layer.drawing.target == TargetKind::kScreen || layer.drawing.target == TargetKind::kSprite) {
    layer.drawing.target = TargetKind::kNone;
  }
}

}  // namespace platform
