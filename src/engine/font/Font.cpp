/*
 * Chooses the face to draw a character with. FaceFor tries the families in order and asks
 * ClosestFace for the nearest style in each; the flags it returns say what remains to be imitated.
 */
#include "engine/font/Font.h"

#include <atomic>

namespace engine {
namespace {

Ref<Font> default_font;

StyledFace ClosestFace(const FontFamily& family, bool bold, bool italic) {
  if (bold && italic && family.bold_italic) return {family.bold_italic.get(), false, false};
  // Without a face for both styles, italic wins over bold, and the weight is imitated.
  if (italic && family.italic) return {family.italic.get(), bold, false};
  if (bold && family.bold) return {family.bold.get(), false, italic};
  return {family.regular.get(), bold, italic};
}

}  // namespace

Font::Font(std::string name, std::vector<FontFamily> families) : families_(std::move(families)) {
  static std::atomic<uint32_t> last_id = 0;
  id_ = ++last_id;
  SetName(std::move(name));
  // Lets ClosestFace and FaceFor use `regular` without a null check.
  std::erase_if(families_, [](const FontFamily& family) { return !family.regular; });
}

Font* Font::Default() { return default_font; }
void Font::SetDefault(Font* font) { default_font = font; }

StyledFace Font::FaceFor(char32_t character, bool bold, bool italic) const {
  for (const FontFamily& family : families_) {
    const StyledFace closest = ClosestFace(family, bold, italic);
    if (closest.face->Has(character)) return closest;
    // A styled face may lack a character that the regular one has; imitating the style is
    // preferred to moving on to another family.
    if (closest.face != family.regular.get() && family.regular->Has(character)) {
      return {family.regular.get(), bold, italic};
    }
  }
  return families_.empty() ? StyledFace{} : ClosestFace(families_.front(), bold, italic);
}

}  // namespace engine
