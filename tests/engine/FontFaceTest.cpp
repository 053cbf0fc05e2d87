#include "engine/font/FontFace.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "support/TempFolder.h"

namespace {

using engine::FaceSource;
using engine::FontFace;

std::string Read(const std::string& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return std::move(bytes).str();
}

// The outline library opens faces whose tables were cut off and draws all their glyphs empty, so each case is one that
// it would take.
TEST(FontFaces, ACutOffTableMakesTheFaceUnreadable) {
  const TempFolder folder;
  const struct {
    std::string font;
    int index;
  } cases[] = {
      {"/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf", 0},
      {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
      {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3},
  };
  for (const auto& [font, index] : cases) {
    EXPECT_TRUE(FontFace::CanBeRead({.path = font, .index = index})) << font << " " << index;
    const std::string whole = Read(font);
    const std::string cut = folder.Path() + "/cut";
    // Half, as an interrupted copy leaves it, and the last table's last bytes, past the padding of at most three.
    for (const size_t kept : {whole.size() / 2, whole.size() - 4}) {
      std::ofstream(cut, std::ios::binary | std::ios::trunc) << whole.substr(0, kept);
      EXPECT_FALSE(FontFace::CanBeRead({.path = cut, .index = index})) << font << " " << index << " " << kept;
    }
  }
}

}  // namespace
