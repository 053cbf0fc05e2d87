// Fonts for tests, straight from the packages that the content build uses.
#pragma once

#include <memory>
#include <string>

#include "engine/font/Font.h"

inline std::shared_ptr<engine::FontFace> SystemFace(const std::string& file) {
  return engine::FontFace::Open({.path = "/usr/share/fonts/" + file});
}

// A serif with a bold face but no italic one, falling back on a Chinese and Japanese face.
inline engine::Font MakeTestFont() {
  return engine::Font("Test", {{.regular = SystemFace("truetype/vollkorn/Vollkorn-Regular.ttf"),
                                .bold = SystemFace("truetype/vollkorn/Vollkorn-Bold.ttf")},
                               {.regular = SystemFace("opentype/noto/NotoSansCJK-Regular.ttc")}});
}
