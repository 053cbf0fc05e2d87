// What a material comes to at one moment: the plain values that the draw list compares and the renderer applies.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/render/Picture.h"

namespace engine {

class Material;

enum class Effect : uint8_t { None, Wipe, Grey, Highlight, Countdown };

struct Shading {
  Effect effect = Effect::None;
  std::array<float, 4> values{};
  bool operator==(const Shading&) const = default;
};

struct ResolvedMaterial {
  Shading shading;
  Pixel tint = WHITE_PIXEL;
};

bool IsKnownShader(std::string_view name);

// Time is worked out here, not on the graphics card: an effect that is over resolves to no effect at all, so it
// batches with its neighbours and its frame counts as still.
ResolvedMaterial Resolve(const Material& material, double now);

}  // namespace engine
