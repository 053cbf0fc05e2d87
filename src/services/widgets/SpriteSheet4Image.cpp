/*
 * Flips through the sprites on a timer: a call of Play shows one sprite and books the next call,
 * until the timer is cancelled or Play finds no image or no sprites.
 */
#include "services/widgets/SpriteSheet4Image.h"

#include "engine/core/Log.h"
#include "engine/scene/Attributes.h"
#include "engine/ui/Image.h"

using namespace engine;

void SpriteSheet4Image::Play() {
  auto* image = GetNode().Get<Image>();
  if (!image || sprites.empty()) {
    LogError("{} needs an image and a list of sprites to play", GetNode().Path());
    return;
  }
  // Wrapping just before use, not after the increment, keeps the index in range even if the list
  // has become shorter since the last frame.
  idx_ %= sprites.size();
  image->SetSprite(sprites[idx_++]);
  next_frame_.Start(interval, [this] { Play(); });
}

void SpriteSheet4Image::Load(const Attributes& attributes) {
  attributes.Read("interval", interval);
  const auto addresses = attributes.Get<std::string>("sprites", {});
  for (const std::string_view address : Split(addresses, ' ')) {
    if (!address.empty()) sprites.push_back(AssetLink<Sprite>::At(std::string(address)));
  }
}
