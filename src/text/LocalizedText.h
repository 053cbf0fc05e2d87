// Styles the Text beside it from the current language's FONT strings (see docs/strings.md), whenever it is asked to.
//   <LocalizedText sheet="letter" tag="LETTER_CONTENT" scale="1"/>
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "text/LanguageTag.h"

namespace engine {
class Text;
}

enum class FileNameEnum { FONT };
enum class SheetNameEnum {
  dialog,
  rank,
  menu_level,
  message,
  letter,
  gameplay,
  common,
  difficulty,
  extras,
  options,
  start
};

class LocalizedText : public engine::Component {
 public:
  void Load(const engine::Attributes& attributes) override;

  // Unless forced, does nothing while language, tag and scale are as last time and the widget has a font.
  void Refresh(bool force = false);
  static void SafeRefresh(LocalizedText* lt, bool force = false);

  // The text of tagName + the first suffix or, when all the others exist, the one for the font-size option.
  std::optional<std::string> GetText(std::span<const std::string_view> keys) const;

  FileNameEnum fileName{};
  SheetNameEnum sheetName{};
  std::string tagName;
  float scaleFactor = 1;

  // For the screens' own layout; 0 until a key sets them.
  float LineHeight = 0;
  float OffsetMax = 0;
  float OffsetMin = 0;

 private:
  std::optional<float> GetNumber(std::span<const std::string_view> keys) const;
  void ApplyFont(engine::Text& text, const LanguageTagEx& language) const;
  void ApplySize(engine::Text& text) const;
  void ApplyLayout(engine::Text& text);

  LanguageTagEx prevLanguageTagEx;
  std::string prevTagName;
  float prevScaleFactor = 0;
};
