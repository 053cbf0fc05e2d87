/*
 * Finds by the sprite's name the border that was cut away; without a texture or its data the trim
 * is zero.
 */
#include "services/widgets/LImage.h"

#include "services/LImageData.h"

engine::Vec4 LImage::TrimOf(const engine::Sprite& sprite) const {
  const engine::Texture* texture = sprite.GetTexture();
  const LImageData* data = texture ? LImageData::GetLImageData(*texture) : nullptr;
  return data ? data->GetTrimming(sprite.Name()) : engine::Vec4{0, 0, 0, 0};
}
