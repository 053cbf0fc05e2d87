/*
 * Turns strings of the FONT file into the look of the Text on the same node. Refresh is the entry
 * point: it decides whether anything needs doing, then applies font, size and layout in turn. Each
 * step asks GetText or GetNumber for tagName plus a suffix, and a key that is absent leaves the
 * present value as it is. Line height and offsets are merely stored here for others to read.
 */
#include "text/LocalizedText.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Attributes.h"
#include "engine/ui/Text.h"
#include "framework/Const.h"
#include "services/utility/Numbers.h"
#include "services/utility/Widgets.h"
#include "text/FontTable.h"
#include "text/LocalizationData.h"
#include "text/TextSettings.h"

using namespace engine;

namespace {

// By FileNameEnum and SheetNameEnum.
constexpr std::string_view FILE_NAMES[] = {"FONT"};
// Load casts an index of this table to SheetNameEnum and GetText casts it back, so both must
// change together: "letter" is index 4 in each.
constexpr std::string_view SHEET_NAMES[] = {"dialog", "rank",       "menu_level", "message", "letter", "gameplay",
                                            "common", "difficulty", "extras",     "options", "start"};

constexpr std::string_view FONT_KEYS[] = {"_FONT"};
// The position is the value of the font-size option, with the plain suffix at 0.
// FONT_LINE_HEIGHT_KEYS has to keep the same order.
constexpr std::string_view FONT_SIZE_KEYS[] = {"_SIZE", "_SIZE_XS", "_SIZE_S", "_SIZE_M", "_SIZE_L", "_SIZE_XL"};
constexpr std::string_view FONT_SIZE_PROPORTIONAL_KEYS[] = {"_SIZE_PROPORTIONAL"};
constexpr std::string_view FONT_LINE_SPACING_KEYS[] = {"_LINE_SPACING"};
constexpr std::string_view FONT_LINE_HEIGHT_KEYS[] = {"_LINE_HEIGHT",   "_LINE_HEIGHT_XS", "_LINE_HEIGHT_S",
                                                      "_LINE_HEIGHT_M", "_LINE_HEIGHT_L",  "_LINE_HEIGHT_XL"};
constexpr std::string_view FONT_LINE_HEIGHT_PROPORTIONAL_KEYS[] = {"_LINE_HEIGHT_PROPORTIONAL"};
constexpr std::string_view FONT_POS_X_KEYS[] = {"_POS_X"};
constexpr std::string_view FONT_POS_Y_KEYS[] = {"_POS_Y"};
constexpr std::string_view FONT_OFFSET_MAX_WEIGHT_KEYS[] = {"_OFFSET_MAX_WEIGHT"};
constexpr std::string_view FONT_OFFSET_MIN_WEIGHT_KEYS[] = {"_OFFSET_MIN_WEIGHT"};

constexpr std::string_view LANGUAGES_WITH_LARGE_FONTS[] = {"cmn-Hans-CN", "cmn-Hant-CN", "jpn-Jpan-JP"};

bool HasLargeFonts(const LanguageTagEx& language) {
  return language.language_tag_ &&
         std::ranges::count(LANGUAGES_WITH_LARGE_FONTS, language.language_tag_->ToTagString()) > 0;
}

}  // namespace

void LocalizedText::Load(const Attributes& attributes) {
  if (std::string sheet; attributes.Read("sheet", sheet)) {
    const auto found = std::ranges::find(SHEET_NAMES, sheet);
    if (found == std::end(SHEET_NAMES)) attributes.Fail("sheet", "a sheet of the FONT strings, such as letter");
    sheetName = static_cast<SheetNameEnum>(found - std::begin(SHEET_NAMES));
  }
  attributes.Read("tag", tagName);
  attributes.Read("scale", scaleFactor);
}

void LocalizedText::SafeRefresh(LocalizedText* lt, bool force) {
  if (lt) lt->Refresh(force);
}

std::optional<std::string> LocalizedText::GetText(std::span<const std::string_view> keys) const {
  if (keys.empty()) {
    LogError("Font keys length error!");
    return std::nullopt;
  }
  LocalizationData& strings = LocalizationData::GlobalLocalizationData();
  const std::string_view file = FILE_NAMES[static_cast<size_t>(fileName)];
  const std::string_view sheet = SHEET_NAMES[static_cast<size_t>(sheetName)];
  const auto exists = [&](std::string_view suffix) {
    return strings.Contains(file, sheet, tagName + std::string(suffix));
  };

  const size_t option = TextSettings::FontSize();
  // With option 3, LETTER_CONTENT reads LETTER_CONTENT_SIZE_M, but if one of the five sized keys
  // is missing it reads LETTER_CONTENT_SIZE for every option. A list of one suffix yields that
  // suffix whatever the option.
  const bool follows_option = option < keys.size() && std::ranges::all_of(keys.subspan(1), exists);
  return strings.LocalizeWithPlatformSupport(file, sheet, tagName + std::string(keys[follows_option ? option : 0]));
}

std::optional<float> LocalizedText::GetNumber(std::span<const std::string_view> keys) const {
  const auto text = GetText(keys);
  return text ? std::optional(Utility::Parse(*text)) : std::nullopt;
}

void LocalizedText::Refresh(bool force) {
  const LanguageTagEx language = TextSettings::CurrentLanguage();
  // The font-size option is not compared, so a caller that changes nothing else has to force the
  // refresh.
  const bool changed = language != prevLanguageTagEx || tagName != prevTagName || scaleFactor != prevScaleFactor;
  if (Text* text = GetNode().Get<Text>(); text && (force || changed || !text->GetFont())) {
    ApplyFont(*text, language);
    ApplySize(*text);
    ApplyLayout(*text);
  }
  prevLanguageTagEx = language;
  prevTagName = tagName;
  prevScaleFactor = scaleFactor;
}

void LocalizedText::ApplyFont(Text& text, const LanguageTagEx& language) const {
  const auto key = GetText(FONT_KEYS);
  if (!key) return;

  const FontTable* fonts = FontTable::Instance();
  const bool large =
      tagName == "LETTER_CONTENT" && scaleFactor > CONST::TEXTURE_LARGE_THRESHOLD && HasLargeFonts(language);
  // A font without a LARGE version falls through to its ordinary one below.
  Font* font = fonts && large ? fonts->Find(*key + "LARGE") : nullptr;
  if (fonts && !font) font = fonts->Find(*key);
  if (font) {
    Utility::SetTextFont(text, font);
  } else {
    LogError("Font not available: {}", *key);
  }
}

void LocalizedText::ApplySize(Text& text) const {
  // A proportional size is one number for all options, so the coefficient brings the option in: 30
  // at scale 2 and coefficient 1.5 gives 90. The listed sizes were already chosen by the option in
  // GetText and take the scale alone: 30 gives 60.
  if (const auto proportional = GetNumber(FONT_SIZE_PROPORTIONAL_KEYS)) {
    Utility::SetTextFontSize(text, *proportional * scaleFactor * TextSettings::GetFontSizeCoefficient());
  } else if (const auto size = GetText(FONT_SIZE_KEYS)) {
    Utility::SetTextFontSize(text, scaleFactor * static_cast<float>(Utility::ParseInt(*size)));
  }
}

void LocalizedText::ApplyLayout(Text& text) {
  if (const auto spacing = GetNumber(FONT_LINE_SPACING_KEYS)) text.SetLineSpacing(*spacing);
  if (const auto proportional = GetNumber(FONT_LINE_HEIGHT_PROPORTIONAL_KEYS)) {
    LineHeight = *proportional * scaleFactor * TextSettings::GetFontSizeCoefficient();
  } else if (const auto height = GetNumber(FONT_LINE_HEIGHT_KEYS)) {
    LineHeight = *height * scaleFactor;
  }

  // Each axis falls back separately: with _POS_X 12 and no _POS_Y, a node at (5, 7) moves to (12,
  // 7). Positions are not scaled.
  const Vec2 position = GetNode().AnchoredPosition();
  GetNode().SetAnchoredPosition(
      {GetNumber(FONT_POS_X_KEYS).value_or(position.x), GetNumber(FONT_POS_Y_KEYS).value_or(position.y)});
  OffsetMax = GetNumber(FONT_OFFSET_MAX_WEIGHT_KEYS).value_or(OffsetMax);
  OffsetMin = GetNumber(FONT_OFFSET_MIN_WEIGHT_KEYS).value_or(OffsetMin);
}
