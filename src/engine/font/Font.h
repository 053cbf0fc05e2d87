// A font asset: a family of faces, and the families to fall back on for characters that it lacks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/font/FontFace.h"

namespace engine {

// Only `regular` is required; a style without a face of its own is imitated.
struct FontFamily {
  std::shared_ptr<FontFace> regular{};
  std::shared_ptr<FontFace> bold{};
  std::shared_ptr<FontFace> italic{};
  std::shared_ptr<FontFace> bold_italic{};
};

struct StyledFace {
  FontFace* face = nullptr;
  bool embolden = false;
  bool slant = false;
  bool operator==(const StyledFace&) const = default;
};

class Font : public Asset {
 public:
  // Families are tried in order.
  Font(std::string name, std::vector<FontFamily> families);

  // What a text uses when it has no font, or its font was unloaded. Null until one is set, and once that is gone.
  static Font* Default();
  static void SetDefault(Font* font);

  // From the first family that has the character, else from the first family. No face when the font has none.
  StyledFace FaceFor(char32_t character, bool bold, bool italic) const;

  // Unique for the whole run, unlike the address.
  uint32_t Id() const { return id_; }

 private:
  std::vector<FontFamily> families_;
  uint32_t id_;
};

}  // namespace engine
