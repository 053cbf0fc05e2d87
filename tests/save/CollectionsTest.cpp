/*
 * Exercises the live save's collections and player options, reading back item states, the flags
 * that mark system or game data as changed, and what reaches the environment. Each test takes the
 * save from LiveSave and changes it step by step, so later expectations rest on the earlier calls.
 * Flags are wiped with ClearFlags before a test judges them, except after a restart, where they
 * must already be clear. Just the last test takes the settings through the disk.
 */
#include <cmath>

#include "save/SaveFixture.h"
#include "save/SaveHooks.h"
#include "services/Environment.h"
#include "text/TextSettings.h"

namespace {

using Collections = SaveFixture;
using PlayerOptions = SaveFixture;

TEST_F(Collections, MusicIsHeardThenBoughtThenPlayedAndNeverGoesBack) {
  SaveData& save = LiveSave();
  ClearFlags();
  // An unlisted track cannot be unlocked and a listed one cannot be bought before it is heard;
  // refused calls must leave the flags clear.
  EXPECT_FALSE(save.UnlockMusicsItem("unlisted") || save.PurchaseMusicsItem("ferry") || save.IsMusicsAvailable());
  EXPECT_FALSE(DataSaver::CheckSystemDataModified());

  Environment::Current().unlock_music("ferry");
  EXPECT_TRUE(save.IsMusicsAvailable() && DataSaver::CheckSystemDataModified() && DataSaver::CheckGameDataModified());
  EXPECT_FALSE(save.CheckMusicsItemNew("ferry") || save.MarkMusicsItemAsPlayed("ferry"));
  EXPECT_TRUE(save.PurchaseMusicsItem("ferry") && save.CheckMusicsItemNew("ferry"));
  // The later unlock and purchase both report success on a track already played, yet must not pull
  // its state back from used.
  EXPECT_TRUE(save.MarkMusicsItemAsPlayed("ferry") && save.UnlockMusicsItem("ferry") &&
              save.PurchaseMusicsItem("ferry"));
  EXPECT_EQ(save.GetMusicsItemState("ferry"), ExtrasSave::ITEM_STATUS_USED);
}

TEST_F(Collections, AnAlbumGroupIsAsNewAsItsFirstKnownImage) {
  SaveData& save = LiveSave();
  save.UnlockAlbumImage("dusk");
  EXPECT_TRUE(save.IsAlbumAvailable() && save.CheckAlbumItemNew("QUAY"));
  // Here dusk is still unviewed, so the group stops being new only because dawn, once known, is
  // the image that decides.
  save.UnlockAlbumImage("dawn");
  save.MarkAlbumImageAsViewed("dawn");
  EXPECT_FALSE(save.CheckAlbumItemNew("QUAY"));
}

TEST_F(Collections, AchievementProgressOnlyGrowsAndStaysANumber) {
  SaveData& save = LiveSave();
  const AchievementsData& finisher = *data.GetAchievementsItem("FINISHER");
  // A stored infinity would beat any later progress, so the first step has to replace it: 1 of 2
  // gives 0.5. Then 1 of 4 is lower and changes nothing, 0 of 0 must not become NaN, and 3 of 2 is
  // capped at 1.
  Created(save.extras_save_->AchievementsItems)["FINISHER"] = INFINITY;
  const std::array<float, 3> steps[] = {{1, 2, 0.5f}, {1, 4, 0.5f}, {0, 0, 0.5f}, {3, 2, 1}};
  for (const auto& [completed, total, progress] : steps) {
    EXPECT_TRUE(save.SetAchievementItem(finisher, completed, total));
    EXPECT_EQ(save.GetAchievementItem("FINISHER"), progress);
  }
  EXPECT_FALSE(save.SetAchievementItem({.Id = "UNLISTED"}, 1, 1));
  save.OpenMusics();
  EXPECT_EQ(save.GetAchievementItem("LISTENER"), 1);
}

TEST_F(Collections, AMergeRaisesButNeverLowersAndDropsWhatIsUnlisted) {
  SaveData& save = LiveSave();
  save.UnlockAlbumImage("dawn");
  save.MarkAlbumImageAsViewed("dawn");
  save.UnlockDocumentsItem("TIDE");
  save.SetTitleScreenBackgroundMusic(ExtrasSave::TITLE_MUSIC_WHISPER);

  ExtrasSave slot;
  // A 3 makes dusk arrive unlocked and new, but must not make the viewed dawn new again. The
  // unlisted image is dropped, and the title music already chosen outlives the slot's.
  slot.AlbumImages = {{"dawn", 3}, {"dusk", 3}, {"unlisted", 3}};
  Created(slot.DocumentsItems)["TIDE"] = 7;
  Created(slot.AchievementsItems)["FINISHER"] = 0.8f;
  slot.AlbumOpened = true;
  slot.TitleScreenBackgroundMusic = ExtrasSave::TITLE_MUSIC_LETTER;
  save.UpdateExtrasSaveFrom(slot);

  EXPECT_FALSE(save.CheckAlbumImageNew("dawn") || save.CheckAlbumImageUnlocked("unlisted") ||
               save.CheckDocumentsItemNew("TIDE"));
  EXPECT_TRUE(save.CheckAlbumImageNew("dusk") && save.CheckAlbumOpened());
  EXPECT_EQ(save.GetAchievementItem("FINISHER"), 0.8f);
  EXPECT_EQ(save.GetTitleScreenBackgroundMusic(), ExtrasSave::TITLE_MUSIC_WHISPER);
}

TEST_F(PlayerOptions, AnUnsetOptionStoresItsDefaultButCanBeSetToZero) {
  SaveData& save = LiveSave();
  save.SetOptionsSave(std::make_shared<OptionsSave>());
  ClearFlags();
  // Reading an unset option stores its default, which is why a mere getter marks the system data
  // as changed.
  EXPECT_EQ(save.GetCurrentMusicVolume(), 5);
  EXPECT_TRUE(DataSaver::CheckSystemDataModified());
  save.SetCurrentEffectVolume(0);
  EXPECT_EQ(save.GetCurrentEffectVolume(), 0);

  std::vector<bool> pad_switched;
  SaveHooks::Current().enable_pad = [&](bool enabled) { pad_switched.push_back(enabled); };
  SaveHooks::Current().controller_name = [] { return "Pad"; };
  EXPECT_EQ(save.GetCurrentOperateMode(), EOperateMode::JOYSTICK);
  save.SetCurrentOperateMode(EOperateMode::JOYSTICK);
  EXPECT_TRUE(save.UpdateOptionsSaveFrom([&] {
    OptionsSave options = save.GetCurrentOptionsClone();
    options.OperateMode = EOperateMode::KEYBOARD;
    return options;
  }()));
  // Setting the mode already in force must not switch the pad again; the merged keyboard mode then
  // switches it off once.
  EXPECT_THAT(pad_switched, testing::ElementsAre(true, false));
  EXPECT_FALSE(DataSaver::CheckGameDataModified());
}

TEST_F(PlayerOptions, AreAppliedAgainInTheNextRun) {
  LiveSave().SetCurrentLanguage(LanguageTagEx(LanguageTag("fra")));
  LiveSave().SetCurrentMusicVolume(12);
  LiveSave().SetCurrentFontSize(EFontSize::FONT_SIZE_XL);
  LiveSave().SetCurrentOperateMode(EOperateMode::JOYSTICK);
  DataSaver::TrySaveSystemData();
  // Wiped so that the values checked below can come only from the file.
  Environment::Reset();
  TextSettings::SetLanguage({});
  TextSettings::SetFontSize(0);

  Restart();
  EXPECT_EQ(TextSettings::CurrentLanguageTag().ToTagString(), "fra-Fren-FR");
  EXPECT_EQ(TextSettings::FontSize(), 5);
  // The stored 12 is limited to 10 when it is applied.
  EXPECT_EQ(Environment::Current().music_volume, 10);
  EXPECT_TRUE(Environment::Current().joystick_mode);
  EXPECT_TRUE(LiveSave().IsCurrentLanguageFRA());
  EXPECT_FALSE(DataSaver::CheckSystemDataModified());
}

}  // namespace
