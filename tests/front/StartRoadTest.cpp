/*
 * Walks the way from launch to the first story with mouse, touch and pad, then looks at the logos
 * and the opening pages more closely. The StartRoad fixture lets the game start by itself and
 * follows its states in order, whereas the later tests jump straight to the screen they need.
 * Timing matters throughout: input during a page turn or a fade has to be ignored, and the logos
 * have to last their full time.
 */
#include <gmock/gmock.h>

#include "dialog/DialogWatch.h"
#include "driver/GameDriver.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "framework/GameConfig.h"
#include "front/StateDifficulty.h"
#include "front/StateLogo.h"
#include "front/StateOpening.h"
#include "front/StateStart.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

namespace {

using engine::PadButton;

// From launch to the first story, as a player with each kind of controls gets there.
class StartRoad : public testing::TestWithParam<Controls> {
 protected:
  void TurnPage() { game.UsesPad() ? game.Confirm() : game.Click("CanvasOpening/BG"); }

  // DialogWatch is connected before the game is led anywhere, so its list holds the stories
  // started along the way.
  StartRoad() { dialog.Connect(); }

  GameDriver game{{.controls = GetParam()}};
  DialogWatch dialog;
};
INSTANTIATE_TEST_SUITE_P(, StartRoad, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(StartRoad, LeadsThroughThePagesTheLogosTheTitleAndTheDifficultyToTheFirstStory) {
  game.WaitForState(UIManager::STATE_OPENING);
  auto& opening = Ui().GetState<StateOpening>();
  // Turns to every page after the first: with three pages, to index 1 and then 2. One more turn,
  // after the loop, leaves for the logos.
  for (int page = 1; page < StateOpening::PAGE_COUNT; ++page) {
    TurnPage();
    EXPECT_TRUE(opening.IsTurning());
    TurnPage();  // Refused while the page turns.
    // Must outlast the turn. Had the second TurnPage been accepted, the index would now be page +
    // 1.
    game.Wait(0.7);
    EXPECT_EQ(opening.PageIndex(), page);
  }
  TurnPage();
  game.WaitForState(UIManager::STATE_LOGO);
  // No input is given between these two waits, so the logos have to move on to the title by
  // themselves.
  game.WaitForState(UIManager::STATE_START);

  if (game.UsesPad()) {
    // The list has no Load entry, which matches the hidden Load button checked for mouse and
    // touch.
    EXPECT_THAT(Ui().GetState<StateStart>().MenuEntries(),
                testing::ElementsAre(StateStart::Entry::Start, StateStart::Entry::Options, StateStart::Entry::Exit));
    EXPECT_EQ(Ui().GetState<StateStart>().SelectedEntry(), 0);
    game.Confirm();
  } else {
    EXPECT_FALSE(game.IsShown("CanvasStart/GeneralPlatformControls/Load"));
    game.Click("CanvasStart/GeneralPlatformControls/Start");
  }
  game.WaitForState(UIManager::STATE_DIFFICULTY);

  auto& difficulty = Ui().GetState<StateDifficulty>();
  if (game.UsesPad()) {
    game.Press(PadButton::DpadDown);
    game.Confirm();
  } else {
    game.MoveTo("CanvasDifficulty/CanvasChild/DifficultiesAnchor/Normal");
    game.Frames(2);
    // Has to complete the choice with touch as well, where a single tap on an entry only selects
    // it.
    game.Pick("CanvasDifficulty/CanvasChild/DifficultiesAnchor/VeryHard");
  }
  EXPECT_EQ(difficulty.DifficultyState(), StateDifficulty::STATE_DISAPPEARING);
  game.WaitForState(UIManager::STATE_STORY);
  EXPECT_EQ(Save().GetCurrentDifficulty(), EDifficulty::VERY_HARD);
  // ElementsAre takes the whole list, so a second story started along the way would fail here.
  EXPECT_THAT(dialog.started, testing::ElementsAre(StateDifficulty::FIRST_STORY));
}

TEST_P(StartRoad, CancellingTheDifficultyGoesBackToTheTitle) {
  game.GoTo(UIManager::STATE_DIFFICULTY);
  // Each kind of controls has its own way out: the pad's cancel, the Quit button for touch, Escape
  // on the keyboard.
  if (game.UsesPad()) {
    game.Cancel();
  } else if (game.GetControls() == Controls::Touch) {
    game.Click("CanvasDifficulty/Quit");
  } else {
    game.Press(engine::Key::Escape);
  }
  game.WaitForState(UIManager::STATE_START);
  // Opening the screen and leaving it must not store the entry that was selected on it.
  EXPECT_EQ(Save().GetCurrentDifficulty(), OptionAccess::GetDefaultDifficulty());
}

TEST(Logos, FollowThePublisherAndCannotBeSkipped) {
  const struct {
    std::string publisher;
    std::vector<std::string> logos;
  } CASES[] = {
      {"", {"pradun", "orvworks"}},
      {"kivkiv", {"pradun", "kivkiv", "orvworks"}},
      {"harbour", {"pradun", "harbour", "orvworks"}},
  };
  for (const auto& [publisher, logos] : CASES) {
    GameConfig::Instance().PUBLISHER = publisher;
    EXPECT_EQ(StateLogo::LogoKeys(), logos) << publisher;
  }
  // Drops the configuration changed by the loop, so the game below does not start with the last
  // publisher and its third logo.
  GameConfig::Unload();

  GameDriver game;
  game.GoTo(UIManager::STATE_LOGO);
  // GoTo has returned, so the first logo's fade-in is already over and is not part of the measured
  // time.
  const double entered = engine::Time::Now();
  // Six clicks half a second apart cover 3 s, while the two logos take 8 s from here, so an
  // accepted click would show as an early title.
  for (int i = 0; i < 6; ++i) {
    game.Click("CanvasLogo/BG");
    game.Wait(0.5);
  }
  EXPECT_EQ(game.State(), UIManager::STATE_LOGO);
  game.WaitForState(UIManager::STATE_START);
  // After its fade-in the first logo stays 3 s; the second fades in over 1 s and stays 4 s; then the title fades in.
  const double expected = StateLogo::SHOW_TIME * 2 + StateLogo::PAGE_FADE_TIME * 2 + StateBase::FADELONG_TIME;
  EXPECT_NEAR(engine::Time::Now() - entered, expected, 0.2);
}

TEST(Opening, ThePadIsRefusedWhileThePageFadesIn) {
  GameDriver game{{.controls = Controls::Pad}};
  auto& opening = Ui().GetState<StateOpening>();
  // Leaves the opening first, so that it is entered anew and fades in again under the test's eyes.
  game.GoTo(UIManager::STATE_LOGO);
  // Changed directly, because the test has to act while the fade is still running.
  Ui().ChangeState(UIManager::STATE_OPENING);
  game.WaitUntil("the fade-in", [&] { return game.State() == UIManager::STATE_OPENING && opening.IsFading(); });
  game.Confirm();
  EXPECT_EQ(opening.PageIndex(), 0);
  // The state is already current; this waits for the fade to finish, after which the same button
  // works.
  game.WaitForState(UIManager::STATE_OPENING);
  game.Confirm();
  // The index changes as soon as the turn begins, so there is no need to wait for its end.
  EXPECT_EQ(opening.PageIndex(), 1);
}

TEST(Opening, TheSwitchHasAFirstPageOfItsOwn) {
  // Each platform gets its own game, because the setting has to be in place when the first page is
  // shown.
  const auto first_page = [](PlatformProfile platform) {
    GameDriver game{
        {.controls = Controls::Pad, .configure = [platform](GameConfig& config) { config.PLATFORM = platform; }}};
    game.WaitForState(UIManager::STATE_OPENING);
    return game.Find<engine::RawImage>("CanvasOpening/BG/Image").GetTexture()->Name();
  };
  EXPECT_EQ(first_page(PlatformProfile::SWITCH), "opening_page1_ns");
  EXPECT_EQ(first_page(PlatformProfile::DESKTOP), "opening_page1");
}

}  // namespace
