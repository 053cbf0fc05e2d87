#include <gmock/gmock.h>

#include "dialog/FiledGames.h"
#include "dialog/MessageManager.h"
#include "dialog/SaveLoadListManager.h"
#include "driver/GameDriver.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

TEST(SaveList, Opens) {
  GameDriver game;
  game.Settle();
  File({.slot = 1, .play_seconds = 3725, .ending = ENDING_GOOD});
  SaveLoadList().OpenLoadList();
  game.WaitUntil("open", [] { return !SaveLoadList().IsOpening(); });
  EXPECT_TRUE(SaveLoadList().IsOpened());
  EXPECT_FALSE(SaveLoadList().IsOpening());
}

}  // namespace
