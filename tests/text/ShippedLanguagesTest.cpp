/*
 * Runs the shipped assets and language list through the real font, timing, wrapping and string
 * code, so that a language whose content is incomplete fails here. Both tests change language
 * through the fixture's ChangeTo and then read global state: the CONST tables, the bundle manager
 * and the fixture's font table. Because that state is shared, each test sets the language it needs
 * before it looks at anything.
 */
#include <gmock/gmock.h>

#include "engine/font/Font.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "services/AssetBundleManager.h"
#include "support/LogWatch.h"
#include "text/BuiltContent.h"
#include "text/FontTable.h"
#include "text/LocalizationUtil.h"
#include "text/Localize.h"
#include "text/TextTiming.h"
#include "text/WrapRules.h"

namespace {

class ShippedLanguages : public testing::Test {
 protected:
  // The language has to be set first, because ChangeLanguage takes no argument and can only go by
  // the settings.
  static void ChangeTo(const LanguageTag& tag) {
    TextSettings::SetLanguage(LanguageTagEx(tag));
    CONST::ChangeLanguage();
  }

  LogWatch log;
  engine::Scene scene;
  BuiltContent content{"assets"};
  FontTable fonts;
};

TEST_F(ShippedLanguages, EachHasItsFontsSpeedsWrapRulesAndTheNamesOfAll) {
  const auto& languages = LocalizationUtil::LanguagesFallback();
  ASSERT_EQ(languages.size(), 7u);
  for (const LanguageTagEx& language : languages) {
    const LanguageTag& tag = *language.language_tag_;
    SCOPED_TRACE(tag.ToTagString());
    ChangeTo(tag);

    EXPECT_FALSE(fonts.AvailableFonts.empty());
    for (const auto& [key, font] : fonts.AvailableFonts) EXPECT_TRUE(font.Get()) << key;
    for (const auto& table : {CONST::TXT_APPEAR_SPEED, CONST::TXT_FADEAPPEAR_SPEED, CONST::TXT_DIALOG_TEXT_CYCLE,
                              CONST::TXT_DIALOG_BLIP_CYCLE}) {
      EXPECT_THAT(table, testing::Each(testing::Gt(0)));
    }
    // Only Mandarin and Japanese have rules that move a line break; for the other languages the
    // object exists but must report that it corrects nothing.
    EXPECT_EQ(WrapRules::ForLanguage(tag).CorrectsBreaks(),
              tag.language_ == Language::cmn || tag.language_ == Language::jpn);
    for (const LanguageTagEx& other : languages) {
      EXPECT_TRUE(TryLocalize("BASICDATA", "language_variant", other.language_tag_->ToTagString()));
    }
  }
}

// Along with the fonts go the other assets that nothing holds any more, whichever bundle they came from.
TEST_F(ShippedLanguages, FontsAreUnloadedOnlyWhenTheWritingSystemChanges) {
  auto& bundles = *AssetBundles::AssetBundleManager::Instance();
  // Asks whether the request is done with no frame run in between, so it is true only when the
  // texture was already in memory.
  const auto page_is_loaded = [&] {
    return bundles.LoadAssetAsync<engine::Texture>("ui-help.bundle", "help2").IsDone();
  };
  ChangeTo(LanguageTag("jpn-Jpan-JP"));
  const engine::Ref<engine::Font> japanese = fonts.Find("GENEILATEGO_TEXTURE");
  const engine::Ref<engine::Font> common = fonts.Find("UBUNTU_REGULAR_DYNAMIC");
  ASSERT_NE(bundles.LoadAsset<engine::Texture>("ui-help.bundle", "help2"), nullptr);
  // The script tag differs from the one before but the fonts needed are the same, so nothing may
  // be unloaded.
  fonts.InitializeFontList(LanguageTag("jpn-Hira"));
  EXPECT_TRUE(japanese.Get());
  EXPECT_TRUE(page_is_loaded());

  // Holding a Ref does not keep a font loaded: the Japanese one goes, while the one English also
  // uses stays.
  ChangeTo(LanguageTag("eng-Latn-US"));
  EXPECT_FALSE(japanese.Get());
  EXPECT_TRUE(common.Get());
  EXPECT_FALSE(page_is_loaded());

  fonts.InitializeFontList(LanguageTag("und-User"));
  EXPECT_TRUE(fonts.AvailableFonts.empty());
}

}  // namespace
