// A kiosk that a visitor walks away from: the game counts down over the map and starts over by itself.
#include <gmock/gmock.h>

#include "engine/core/Ref.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"
#include "framework/Const.h"
#include "framework/GameConfig.h"
#include "journeys/JourneyScreens.h"
#include "journeys/StoryPlayer.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"

namespace {

constexpr char NOTICE[] = "BGMsgForAutoReset";

void ConsoleKiosk(GameConfig& config) {
  config.AUTO_CLEAR_SAVE_DATA = true;
  config.CONSOLE_INPUT_TEST = true;
}

// On the home console, with the pad: a new game as far as its first letter on the map, and then nobody plays.
TEST(Journey, AKioskLeftOnTheMapStartsOver) {
  StoryPlayer game({.controls = Controls::Pad, .fixture = "", .configure = ConsoleKiosk});
  game.StartNewGame();
  game.PlayUntil("the map",
                 [&] { return game.State() == UIManager::STATE_MENULEVEL && !Ui().IsChangingState() && !game.Act(); });

  // The visitor's last touch, from which the kiosk counts.
  game.Press(engine::Key::LeftShift);
  const engine::Ref<GameManager> first = &Game();
  const auto idle = [&](int seconds) { game.Frames(seconds, 1); };
  constexpr int BEFORE_THE_NOTICE = static_cast<int>(CONST::AUTO_RESET_AFTER_SECONDS) - 12;
  idle(BEFORE_THE_NOTICE);
  EXPECT_FALSE(game.IsShown(NOTICE));
  idle(5);
  ASSERT_TRUE(game.IsShown(NOTICE));
  EXPECT_THAT(game.Find<engine::Text>(std::string(NOTICE) + "/Text").GetText(),
              testing::HasSubstr("second(s) before auto-reset"));
  EXPECT_EQ(game.State(), UIManager::STATE_MENULEVEL);
  idle(8);
  EXPECT_FALSE(first) << "the game has started over";
  game.WaitForStartUp();
  game.WaitForState(UIManager::STATE_OPENING);
  game.PlayUntil("the title", [&] { return game.State() == UIManager::STATE_START && !Ui().IsChangingState(); });

  // Where the next visitor begins, the kiosk waits for as long as it takes.
  const engine::Ref<GameManager> second = &Game();
  idle(static_cast<int>(CONST::AUTO_RESET_AFTER_SECONDS) * 2);
  EXPECT_TRUE(second);
  EXPECT_FALSE(game.IsShown(NOTICE));
  EXPECT_EQ(game.State(), UIManager::STATE_START);
  EXPECT_EQ(game.Entered(), journey_screens::KIOSK);
}

}  // namespace
