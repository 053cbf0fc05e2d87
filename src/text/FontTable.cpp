/*
 * Keeps the table of fonts for one writing system and swaps it when the language needs another.
 * InitializeFontList finds the bundle for the language's script, unloads the previous one and
 * loads each font that the new table lists; Find then only reads the result. The name of the
 * current bundle is the state that ties these together: it tells whether a swap is needed and what
 * to unload. Latin faces and others used by several scripts come from a common bundle, which a
 * swap leaves alone.
 */
#include "text/FontTable.h"

#include <algorithm>
#include <span>

#include "engine/font/Font.h"
#include "text/BundleAccess.h"

namespace {

// content/fonts.json says which face stands behind each asset.
struct FontEntry {
  // What Find is asked for. Several tables may use the same key, but just one table is loaded at a
  // time.
  std::string_view key;
  // The name inside the bundle, which must match COMMON_FONTS_LIST exactly for the font to count
  // as common.
  std::string_view asset;
};

constexpr FontEntry HANS_FONTS[] = {
    {"ALEGREYASANS_BOLD_ITALIC_DYNAMIC", "AlegreyaSans-BoldItalic_Dynamic"},
    {"ALEGREYASANS_MEDIUM_DYNAMIC", "AlegreyaSans-Medium_Dynamic"},
    {"ALEGREYASANS_REGULAR_DYNAMIC", "AlegreyaSans-Regular_Dynamic"},
    {"ALEGREYASERIF_BOLD_DYNAMIC", "Alegreya-Bold_Dynamic"},
    {"NOTO_SANS_CJK_CN_LIGHT_TEXTURE", "NotoSansCJKsc-Light_Texture"},
    {"NOTO_SANS_CJK_CN_REGULAR_TEXTURE", "NotoSansCJKsc-Regular_Texture"},
    {"NOTO_SANS_CJK_CN_MEDIUM_TEXTURE", "NotoSansCJKsc-Medium_Texture"},
    {"HY_RUNYUAN_45W_TEXTURE", "HYRunYuan-45W_Texture"},
    {"HY_RUNYUAN_45W_TEXTURELARGE", "HYRunYuan-45W_TextureLarge"},
    {"HY_RUNYUAN_65W_TEXTURE", "HYRunYuan-65W_Texture"},
    {"FANDOLFANG_TEXTURE", "FandolFang_Texture"},
    {"FANDOLFANG_LETTERTITLE", "FandolFang_LetterTitle"},
    {"UBUNTU_REGULAR_DYNAMIC", "Ubuntu-Regular_Dynamic"},
};

// A key missing here is null for this script: "FANDOLFANG_TEXTURE" is found under Hans but not
// under Hant.
constexpr FontEntry HANT_FONTS[] = {
    {"ALEGREYASANS_BOLD_ITALIC_DYNAMIC", "AlegreyaSans-BoldItalic_Dynamic"},
    {"ALEGREYASANS_MEDIUM_DYNAMIC", "AlegreyaSans-Medium_Dynamic"},
    {"ALEGREYASANS_REGULAR_DYNAMIC", "AlegreyaSans-Regular_Dynamic"},
    {"ALEGREYASERIF_BOLD_DYNAMIC", "Alegreya-Bold_Dynamic"},
    {"NOTO_SANS_CJK_TC_MEDIUM_TEXTURE", "NotoSansCJKtc-Medium_Texture"},
    {"NOTO_SANS_CJK_TC_REGULAR_TEXTURE", "NotoSansCJKtc-Regular_Texture"},
    {"NOTO_SANS_CJK_TC_BOLD_TEXTURE", "NotoSansCJKtc-Bold_Texture"},
    {"WHZZHONGHEI_TEXTURE", "WHZ_ZhongHei_Texture"},
    {"WHZZHONGHEI_TEXTURELARGE", "WHZ_ZhongHei_TextureLarge"},
    {"GENEILATEMIN_TEXTURE", "GenEiLateMin_Texture"},
    {"WHZFANGSONG_TEXTURE", "WHZ_FangSong_Texture"},
    {"WHZFANGSONG_LETTERTITLE", "WHZ_FangSong_LetterTitle"},
    {"UBUNTU_REGULAR_DYNAMIC", "Ubuntu-Regular_Dynamic"},
};

constexpr FontEntry JPAN_FONTS[] = {
    {"ALEGREYASANS_BOLD_ITALIC_DYNAMIC", "AlegreyaSans-BoldItalic_Dynamic"},
    {"ALEGREYASANS_MEDIUM_DYNAMIC", "AlegreyaSans-Medium_Dynamic"},
    {"ALEGREYASANS_REGULAR_DYNAMIC", "AlegreyaSans-Regular_Dynamic"},
    {"ALEGREYASERIF_REGULAR_DYNAMIC", "Alegreya-Regular_Dynamic"},
    {"ALEGREYASERIF_BOLD_DYNAMIC", "Alegreya-Bold_Dynamic"},
    {"NOTO_SANS_CJK_JP_REGULAR_TEXTURE", "NotoSansCJKjp-Regular_Texture"},
    {"NOTO_SANS_CJK_JP_MEDIUM_TEXTURE", "NotoSansCJKjp-Medium_Texture"},
    {"NOTO_SANS_CJK_JP_BOLD_TEXTURE", "NotoSansCJKjp-Bold_Texture"},
    {"LOGOTYPEGOTHIC_TEXTURE", "LogoTypeGothic7_Texture"},
    {"GENEILATEMIN_TEXTURE", "GenEiLateMin_Texture"},
    {"GENEILATEGO_TEXTURE", "GenEiLateGo_Texture"},
    {"GENEILATEGO_TEXTURELARGE", "GenEiLateGo_TextureLarge"},
    {"HEISEIMARU_TEXTURE", "HeiseiMaruGothicStdW4_Texture"},
    {"YASASHISAANTIQUE_LETTERTITLE", "YasashisaAntique_LetterTitle"},
    {"UBUNTU_REGULAR_DYNAMIC", "Ubuntu-Regular_Dynamic"},
};

// All nine fonts are also in COMMON_FONTS_LIST, so none is loaded from the Latin bundle. Its name
// still marks this table as the current one.
constexpr FontEntry LATN_FONTS[] = {
    {"ALEGREYASANS_BOLD_ITALIC_DYNAMIC", "AlegreyaSans-BoldItalic_Dynamic"},
    {"ALEGREYASANS_EXTRABOLD_DYNAMIC", "AlegreyaSans-ExtraBold_Dynamic"},
    {"ALEGREYASANS_MEDIUM_DYNAMIC", "AlegreyaSans-Medium_Dynamic"},
    {"ALEGREYASANS_REGULAR_DYNAMIC", "AlegreyaSans-Regular_Dynamic"},
    {"ALEGREYASANSSC_MEDIUM_DYNAMIC", "AlegreyaSansSC-Medium_Dynamic"},
    {"ALEGREYASERIF_ITALIC_DYNAMIC", "Alegreya-Italic_Dynamic"},
    {"ALEGREYASERIF_REGULAR_DYNAMIC", "Alegreya-Regular_Dynamic"},
    {"ALEGREYASERIF_BOLD_DYNAMIC", "Alegreya-Bold_Dynamic"},
    {"UBUNTU_REGULAR_DYNAMIC", "Ubuntu-Regular_Dynamic"},
};

// Three of these ten are common: the two AlegreyaSans faces and Ubuntu. The other seven come from
// the Russian bundle.
constexpr FontEntry RUSS_FONTS[] = {
    {"ALEGREYASANS_BOLD_ITALIC_DYNAMIC", "AlegreyaSans-BoldItalic_Dynamic"},
    {"ALEGREYASANS_MEDIUM_DYNAMIC", "AlegreyaSans-Medium_Dynamic"},
    {"EXO2_MEDIUM_DYNAMIC", "Exo2-Medium_Dynamic"},
    {"EXO2_REGULAR_DYNAMIC", "Exo2-Regular_Dynamic"},
    {"EXO2_BOLD_DYNAMIC", "Exo2-Bold_Dynamic"},
    {"IBMPLEXSERIF_MEDIUM_DYNAMIC", "IBMPlexSerif-Medium_Dynamic"},
    {"IBMPLEXSERIF_REGULAR_DYNAMIC", "IBMPlexSerif-Regular_Dynamic"},
    {"PTSANSNARROW_REGULAR_DYNAMIC", "PTSans-Narrow-Regular_Dynamic"},
    {"PTSANSNARROW_BOLD_DYNAMIC", "PTSans-Narrow-Bold_Dynamic"},
    {"UBUNTU_REGULAR_DYNAMIC", "Ubuntu-Regular_Dynamic"},
};

struct FontBundle {
  Script script;
  std::string_view name;
  // Points into the constant tables above, so it stays valid for the whole run.
  std::span<const FontEntry> fonts;
};

// Scripts that share a bundle must share its table too, because a change between them reloads
// nothing.
constexpr FontBundle FONTS_LIST[] = {
    {Script::Hans, "fonts-hans.bundle", HANS_FONTS}, {Script::Hant, "fonts-hant.bundle", HANT_FONTS},
    {Script::Jpan, "fonts-jpan.bundle", JPAN_FONTS}, {Script::Hira, "fonts-jpan.bundle", JPAN_FONTS},
    {Script::Kana, "fonts-jpan.bundle", JPAN_FONTS}, {Script::Hrkt, "fonts-jpan.bundle", JPAN_FONTS},
    {Script::Latn, "fonts-latn.bundle", LATN_FONTS}, {Script::Span, "fonts-latn.bundle", LATN_FONTS},
    {Script::Fren, "fonts-latn.bundle", LATN_FONTS}, {Script::Russ, "fonts-russ.bundle", RUSS_FONTS},
};
// Has no table, so choosing it unloads the previous fonts and leaves Find with nothing to return.
constexpr FontBundle USER_BUNDLE = {Script::User, "fonts-user.bundle", {}};

// Loaded from the common bundle whichever table lists them.
constexpr std::string_view COMMON_BUNDLE = "fonts-common.bundle";
// These are asset names, not keys. A font listed here must be in the common bundle, and
// UnloadFonts does not unload that bundle.
constexpr std::string_view COMMON_FONTS_LIST[] = {
    "AlegreyaSans-BoldItalic_Dynamic", "AlegreyaSans-ExtraBold_Dynamic", "AlegreyaSans-Medium_Dynamic",
    "AlegreyaSans-Regular_Dynamic",    "AlegreyaSansSC-Medium_Dynamic",  "Alegreya-Bold_Dynamic",
    "Alegreya-Italic_Dynamic",         "Alegreya-Regular_Dynamic",       "Ubuntu-Regular_Dynamic",
};

// Any script without an entry gets USER_BUNDLE, Script::User included. The reference is to a
// constant, so it outlasts the unloading in InitializeFontList.
const FontBundle& BundleFor(Script script) {
  const auto found = std::ranges::find(FONTS_LIST, script, &FontBundle::script);
  return found == std::end(FONTS_LIST) ? USER_BUNDLE : *found;
}

}  // namespace

void FontTable::InitializeFontList(const LanguageTag& language) {
  const FontBundle& bundle = BundleFor(language.script_);
  // Compares bundles, not scripts: going from Hira to Kana keeps "fonts-jpan.bundle" and its
  // fonts. A font that failed to load is therefore not tried again until the bundle changes or
  // UnloadFonts is called.
  if (bundle.name == fonts_asset_bundle_name_) return;

  // Must come before the new name is stored, since it unloads the bundle named there and then
  // clears the name.
  UnloadFonts();
  fonts_asset_bundle_name_ = bundle.name;
  for (const auto& [key, asset] : bundle.fonts) {
    // Under Hans, "Ubuntu-Regular_Dynamic" comes from the common bundle and "FandolFang_Texture"
    // from "fonts-hans.bundle".
    const bool is_common = std::ranges::count(COMMON_FONTS_LIST, asset) > 0;
    AvailableFonts[std::string(key)] = LoadFromBundle<engine::Font>(is_common ? COMMON_BUNDLE : bundle.name, asset);
  }
}

void FontTable::UnloadFonts() {
  // Emptied first, so that Find cannot hand out a font whose bundle is going.
  AvailableFonts.clear();
  if (fonts_asset_bundle_name_.empty()) return;
  UnloadBundleWithAssets(fonts_asset_bundle_name_);
  // The manager may already be gone while the game quits.
  if (auto* bundles = AssetBundles::AssetBundleManager::Existing()) bundles->UnloadUnusedAssets();
  // Cleared last, as the unloading needs it. Without this, the next InitializeFontList for the
  // same bundle would return early with an empty table.
  fonts_asset_bundle_name_.clear();
}

engine::Font* FontTable::Find(std::string_view font_key) const {
  const auto found = AvailableFonts.find(font_key);
  return found == AvailableFonts.end() ? nullptr : found->second.Get();
}
