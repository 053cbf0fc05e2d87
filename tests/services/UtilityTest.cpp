/*
 * Checks the Utility helpers and the colour code against fixed inputs. Several tests first set
 * what a helper reads behind the call, namely the GameConfig instance, the current Environment or
 * the size of the scene's root, and then compare results. Bad input is expected to give a neutral
 * value, and some tests end by counting the entries it left in the fixture's log.
 */
#include "services/Utility.h"

#include "ServicesFixture.h"
#include "services/ColorTheme.h"

namespace {

using namespace Utility;
using engine::Vec2;

class UtilityTest : public ServicesFixture {
 protected:
  // The height stays 1000, so an aspect of 1.5 makes the root 1500 by 1000.
  void SetAspect(float aspect) { scene.Root().SetSize({1000 * aspect, 1000}); }
};

// The predicates that hold, by short names, and then the icon set.
std::string Profile() {
  const std::pair<const char*, bool (*)()> PREDICATES[] = {
      {"mobile", IsMobile},
      {"ios", IsiOS},
      {"pc", IsPC},
      {"console", IsConsolePlatform},
      {"handheld", IsHandheldPlatform},
      {"pad", UseConsolePlatformControls},
      {"pointer", AllowTouchPad},
      {"autosave", IsFrequentAutoSave},
      {"resolution", IsResolutionAdjustable},
      {"adjustable", IsScreenAdjustable},
  };
  std::string profile;
  // Each name brings its own trailing space, so a platform without an icon set yields a profile
  // that ends in a space.
  for (const auto& [name, holds] : PREDICATES) profile += holds() ? std::string(name) + " " : "";
  return profile + GetPlatformForIcons();
}

TEST_F(UtilityTest, ThePlatformFollowsTheSettingsAndOnTheDesktopTheOperateMode) {
  const struct {
    const char* json;
    bool joystick_mode;
    const char* profile;
  } CASES[] = {
      {R"({})", false, "pc pointer autosave resolution "},
      {R"({})", true, "pc pad pointer autosave resolution XBOX"},
      {R"({"PLATFORM": "mobile"})", true, "mobile pointer autosave "},
      {R"({"PLATFORM": "ios"})", false, "mobile ios pointer autosave "},
      {R"({"PLATFORM": "switch"})", false, "console handheld pad pointer autosave SWITCH"},
      {R"({"CONSOLE_INPUT_TEST": true, "SCREEN_ADJUSTABLE": true})", false, "console pad autosave adjustable PS4"},
      {R"({"PLATFORM": "mobile", "CONSOLE_INPUT_TEST": true, "PSV_UI_TEST": true})", false,
       "mobile console pad pointer PSV"},
  };
  for (const auto& [json, joystick_mode, profile] : CASES) {
    // The whole configuration is replaced, so no setting leaks from one row into the next.
    GameConfig::Instance() = GameConfig::FromJson(json);
    Environment::Current().joystick_mode = joystick_mode;
    EXPECT_EQ(Profile(), profile) << json;
  }
}

// Below about 16:9 the height stays 1080 and the width shrinks (1080 * 1.25 = 1350); above it the
// width stays 1920 and the height shrinks (1920 / 2.4 = 800). At 1.775, just short of 16:9, the
// full 1920 by 1080 is already expected. The fitting factor runs from -1 on narrow screens to 1 on
// wide ones and is held at those ends.
TEST_F(UtilityTest, TheReferenceFrameIsCutToTheScreen) {
  const struct {
    float aspect, width, height, match, fitting;
  } CASES[] = {
      {1.25f, 1350, 1080, 1, -1}, {1.5f, 1620, 1080, 1, -0.6203f}, {1.775f, 1920, 1080, 0, -0.0062f},
      {2, 1920, 960, 0, 0.6897f}, {2.4f, 1920, 800, 0, 1},
  };
  for (const auto& [aspect, width, height, match, fitting] : CASES) {
    SetAspect(aspect);
    EXPECT_FLOAT_EQ(GetRefScreenW(), width);
    EXPECT_FLOAT_EQ(GetRefScreenH(), height);
    EXPECT_EQ(GetWHMatchFactor(), match);
    EXPECT_NEAR(RecalculateUIFittingScaleFactor(), fitting, 1e-4);
  }
  SetAspect(1);
  // The last row left 1, so the narrower screen must not show in the getter before the next
  // recalculation.
  EXPECT_EQ(GetUIFittingScaleFactor(), 1) << "kept until it is recalculated";
}

TEST_F(UtilityTest, PictureSizesAreWordsOrTwoNumbers) {
  SetAspect(1.5f);
  // The stretched picture is 1920 wide and follows the screen's shape, 1920 / 1.5 = 1280. The cut
  // one keeps 16:9 at that height, 1280 * 16 / 9 = 2275.56, and so overhangs the sides.
  EXPECT_EQ(ParsePictureSize("full_stretch"), Vec2(1920, 1280));
  EXPECT_NEAR(ParsePictureSize("full_cut").x, 2275.5555f, 1e-2);
  // A third number is ignored, a lone number gives zero for both, and an unreadable second number
  // spoils only itself.
  EXPECT_EQ(ParsePictureSize("300, 20.5,9"), Vec2(300, 20.5f));
  EXPECT_EQ(ParsePictureSize("300"), Vec2(0, 0));
  EXPECT_EQ(ParsePictureSize("300,tall"), Vec2(300, 0));
  EXPECT_EQ(log.TakeAll().size(), 2u);
}

TEST_F(UtilityTest, SidesAndSentences) {
  EXPECT_EQ(LevelIdAndSide("0012", SuffixToSide('R')), "0012:R");
  // Next is not simply one more: of three sides, 0 leads to 2, and going back from 2 returns to 0.
  EXPECT_EQ(GetNextSide(0, 3), 2);
  EXPECT_EQ(GetPrevSide(2, 3), 0);
  EXPECT_EQ(SideToSuffix(5), "L");
  EXPECT_EQ(SuffixToSide("X"), 0);
  EXPECT_EQ(log.Take("invalid suffix"), 2);

  // The match is one-way and by whole id: the first argument may carry a "_2" that the second
  // lacks, but "R30" does not count as "R3".
  EXPECT_TRUE(SameSeID("R3_2", "R3"));
  EXPECT_FALSE(SameSeID("R3", "R3_2"));
  EXPECT_FALSE(SameSeID("R30", "R3"));
  // 3725 seconds are 1:02:05, and the hour is dropped; a negative time reads as zero.
  EXPECT_EQ(SecondsToString(3725), "02:05");
  EXPECT_EQ(SecondsToString(-3), "00:00");
}

TEST_F(UtilityTest, TwoFiguresChangeWithTheStory) {
  // The figure changes more than once: 0039 and 0052 lie between levels that take the second
  // picture, so a single threshold would not pass.
  for (const char* level : {"0016", "0040", "0053"}) EXPECT_EQ(Add2AfterFigure("jz", "sp_xjz", level), "sp_jz2");
  for (const char* level : {"0039", "0052"}) EXPECT_EQ(Add2AfterFigure("jz", "sp_xjz", level), "sp_xjz");
  EXPECT_EQ(Add2AfterFigure("alicia", "sp_alicia", "0011"), "sp_alicia2");
  EXPECT_EQ(Add2AfterFigure("alicia", "sp_alicia", "0048"), "sp_alicia");
}

TEST_F(UtilityTest, OnlyTheGodWritesBetweenTwoStories) {
  std::string read_up_to = "STORY05";
  // Stories compare as text, and the local is captured by reference, so assigning to it moves the
  // reader on without setting the hook again.
  Environment::Current().is_story_read = [&](std::string_view story) { return story <= read_up_to; };
  EXPECT_TRUE(IsAllEndingsFeatureGloballyEnabled());
  EXPECT_FALSE(AreGodsMailsEnabledOnly());
  read_up_to = "STORY07A_0";
  EXPECT_TRUE(AreGodsMailsEnabledOnly());
  read_up_to = "STORY07A_1";
  EXPECT_FALSE(AreGodsMailsEnabledOnly());
}

TEST_F(UtilityTest, AchievementIconsFollowTheirIds) {
  const struct {
    const char* id;
    bool locked;
    std::string overlay, background;
  } CASES[] = {
      {"ALL_DONE", true, "platinuml", "lock"},
      {"ALL_DONE", false, "platinum", "platinum"},
      {"COLLECT_EVENTS", false, "collect_events", "event"},
      {"TRUE_ENDING", false, "true_ending", "final_ending"},
      {"ALL_S", false, "all_s", "ending"},
  };
  for (const auto& [id, locked, overlay, background] : CASES) {
    const auto image = GetAchievementsImage(id, locked);
    EXPECT_EQ(image.overlay, "achievements_icon_" + overlay + "_ol");
    EXPECT_EQ(image.background, "achievements_icon_" + background + "_bg");
  }
}

TEST_F(UtilityTest, ButtonIconsFallBackFromTheConsoleToItsFamily) {
  GameConfig::Instance() = {.OKCANCEL_REVERT = true, .CONSOLE_INPUT_TEST = true, .PSV_UI_TEST = true};
  // The three names resolve at three levels, from the most specific prefix to the most general:
  // psv, ps, psx.
  EXPECT_EQ(GetButtonConsoleName("map"), "button_console_psv_map");
  EXPECT_EQ(GetButtonConsoleName("zoom"), "button_console_ps_zoom");
  EXPECT_EQ(GetButtonConsoleName("back"), "button_console_psx_back");
  EXPECT_EQ(GetButtonConsoleName("dance"), "");
  EXPECT_EQ(GetButtonConsoleName2("ABU"), "button_console_");
  EXPECT_EQ(GetMinimalFontFileName("NONE"), std::nullopt);
  EXPECT_EQ(log.TakeAll().size(), 3u);
}

TEST_F(UtilityTest, ColoursGoToTextAndBackAndBadOnesAreNeutral) {
  // Half of 255 is 127.5 and is cut to 7f, not rounded up to 80; the alpha of 7 is held to ff.
  EXPECT_EQ(ColorTranslator::Color2String({1, 0.5f, 0, 7}), "ff7f00ff");
  EXPECT_EQ(ColorTranslator::String2Color32("FF8000"), (engine::Pixel{255, 128, 0, 255}));
  EXPECT_EQ(ColorTranslator::String2Color32("ff800080").a, 128);
  EXPECT_EQ(ColorTranslator::String2Color32("f80"), engine::WHITE_PIXEL);
  EXPECT_EQ(ColorTheme::GetFigColor(ColorTheme::THEME_ROSEO), ColorTheme::DARK_GRAY_2);
  EXPECT_EQ(ColorTheme::GetBGColor(7), ColorTheme::LIGHT_GRAY);
  EXPECT_EQ(log.TakeAll().size(), 2u);
}

}  // namespace
