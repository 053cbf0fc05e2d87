/*
 * Drives the difficulty screen by mouse and by touch and checks which entry is selected after each
 * input, and how its description is placed at different window sizes. Each case builds its own
 * GameDriver, so no selection carries over from one to the next.
 */
#include <gmock/gmock.h>

#include "driver/GameDriver.h"
#include "front/StateDifficulty.h"
#include "shell/UIManager.h"

namespace {

constexpr char NORMAL[] = "CanvasDifficulty/CanvasChild/DifficultiesAnchor/Normal";
constexpr char VERY_HARD[] = "CanvasDifficulty/CanvasChild/DifficultiesAnchor/VeryHard";

StateDifficulty& Screen() { return Ui().GetState<StateDifficulty>(); }

TEST(Difficulty, AMouseElsewhereAtEntryLetsGoOfNormalAtItsFirstMoveAndThenPoints) {
  GameDriver game;
  // The pointer is parked before the screen opens, so the NORMAL seen at entry cannot come from
  // hovering.
  game.MoveTo(engine::Vec2{40, 40});
  game.GoTo(UIManager::STATE_DIFFICULTY);
  EXPECT_EQ(Screen().SelectedIndex(), StateDifficulty::NORMAL);
  game.GlideTo(engine::Vec2{80, 60});
  EXPECT_EQ(Screen().SelectedIndex(), StateDifficulty::NONE);
  game.GlideTo(VERY_HARD);
  EXPECT_EQ(Screen().SelectedIndex(), StateDifficulty::VERY_HARD);
  game.Click(VERY_HARD);
  EXPECT_EQ(Screen().DifficultyState(), StateDifficulty::STATE_DISAPPEARING);
}

TEST(Difficulty, APhoneChoosesNothingUntilTouched) {
  GameDriver game{{.controls = Controls::Touch}};
  game.GoTo(UIManager::STATE_DIFFICULTY);
  EXPECT_EQ(Screen().SelectedIndex(), StateDifficulty::NONE);
  // The first tap only selects and the screen stays in STATE_SHOWN.
  game.Click(VERY_HARD);
  EXPECT_EQ(Screen().SelectedIndex(), StateDifficulty::VERY_HARD);
  EXPECT_EQ(Screen().DifficultyState(), StateDifficulty::STATE_SHOWN);
}

TEST(Difficulty, TheDescriptionAndItsRuleMoveUpOnScreensNarrowerThanSixteenByTenClearOfTheHeading) {
  // Exactly 16:10 still counts as wide: 1600/1000 = 1.6 keeps 260, while 1500/1000 = 1.5 moves up
  // to 336.
  const struct {
    engine::Resolution size;
    float warning_y;
  } CASES[] = {{{1600, 1000}, 260}, {{1500, 1000}, 336}, {{1920, 1080}, 260}};
  for (const auto& [size, warning_y] : CASES) {
    GameDriver game{{.size = size}};
    game.GoTo(UIManager::STATE_DIFFICULTY);
    EXPECT_EQ(game.Find("CanvasDifficulty/CanvasChild/Warning").AnchoredPosition().y, warning_y) << size.width;
    const engine::Rect rule = game.Find("CanvasDifficulty/CanvasChild/Separator").WorldRect();
    EXPECT_FALSE(game.Find("CanvasDifficulty/CanvasChild/Separator/Heading").WorldRect().Overlaps(rule)) << size.width;
  }
}

}  // namespace
