// The smaller copies of a picture that the graphics card filters from when it is drawn shrunk. Made on the processor,
// where a worker can make them while the picture loads: the software driver would compile a shader and rasterise each
// level on the drawing thread instead, which is most of what the first picture waits for.
#pragma once

#include <vector>

#include "engine/render/Picture.h"

namespace engine {

// Down to an eighth. Smaller levels would mix the neighbours of an atlas into each other.
inline constexpr int SMALLEST_MIPMAP = 3;

// The picture itself, then each level halved from the one before by averaging its 2x2 blocks, as the card would.
// The pixels must be premultiplied, so that transparent ones lend no colour to their neighbours.
std::vector<Picture> WithMipmaps(Picture premultiplied);

}  // namespace engine
