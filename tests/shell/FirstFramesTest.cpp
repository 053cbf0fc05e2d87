/*
 * Captures the picture after each frame of a restart and checks that it stays one flat colour
 * until the game manager reports that it has started.
 */
#include <gmock/gmock.h>

#include <set>

#include "driver/GameDriver.h"
#include "shell/GameManager.h"

namespace {

// The colours of a picture, each counted once.
size_t ColoursOf(const engine::Picture& picture) {
  // Alpha is left out, so pixels that differ only in it count as one colour.
  std::set<std::tuple<uint8_t, uint8_t, uint8_t>> colours;
  for (const engine::Pixel& pixel : picture.Pixels()) colours.emplace(pixel.r, pixel.g, pixel.b);
  return colours.size();
}

TEST(FirstFrames, NothingIsShownUntilStartUpHasOpenedTheFirstScreen) {
  GameDriver game({.size = {640, 360}});
  std::vector<size_t> colours_while_starting;
  game.after_frame = [&] {
    const GameManager* manager = GameManager::Instance();
    if (manager && !manager->IsStarted()) colours_while_starting.push_back(ColoursOf(game.Capture()));
  };
  game.Restart();
  // Unhooked so that later frames are not recorded.
  game.after_frame = nullptr;
  // Without a minimum the next check would also pass on an empty list.
  ASSERT_GE(colours_while_starting.size(), 5u) << "start-up takes a frame a step";
  EXPECT_THAT(colours_while_starting, testing::Each(1u));
  game.Wait(2);
  EXPECT_GT(ColoursOf(game.Capture()), 10u) << "the first screen is drawn";
}

}  // namespace
