// Tells real pictures from placeholders.
#pragma once

#include <string_view>

namespace engine {
class Texture;
}

namespace VantorPlatform::TextureUtil {

// Our decoder answers nothing for a damaged file instead of a stand-in picture, so only what is missing is bogus.
inline bool isBogus(const engine::Texture* texture) { return texture == nullptr; }
inline bool isBogus(std::string_view encoded) { return encoded.empty(); }

}  // namespace VantorPlatform::TextureUtil
