// An image that draws an atlas sprite as if its transparent border had never been cut away.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

class LImage : public engine::Image {
 protected:
  engine::Vec4 TrimOf(const engine::Sprite& sprite) const override;
};

// Every raw image draws nothing while it is fully transparent.
using LRawImage = engine::RawImage;
