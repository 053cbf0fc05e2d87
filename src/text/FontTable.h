// The fonts of the current writing system, by font key. The game manager owns it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Strings.h"
#include "framework/LiveInstance.h"
#include "text/LanguageTag.h"

namespace engine {
class Font;
}

class FontTable : public LiveInstance<FontTable> {
 public:
  // Does nothing while the writing system stays the same.
  void InitializeFontList(const LanguageTag& language);
  // Empties the table and unloads the language's bundle; the common fonts stay loaded.
  void UnloadFonts();

  // Null for a key that this writing system lacks, or whose font could not be loaded.
  engine::Font* Find(std::string_view font_key) const;

  engine::StringMap<engine::Ref<engine::Font>> AvailableFonts;

 private:
  std::string fonts_asset_bundle_name_;
};
