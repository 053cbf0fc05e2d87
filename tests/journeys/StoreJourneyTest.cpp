// The store's own build: its sign-in comes between the opening pages and the logos.
#include <gmock/gmock.h>

#include "framework/GameConfig.h"
#include "journeys/JourneyScreens.h"
#include "journeys/StoryPlayer.h"
#include "shell/UIManager.h"

namespace {

constexpr char AGREE[] = "CanvasSDKLogin/BG/Privacy/ButtonAgree";
constexpr char SIGN_IN[] = "CanvasSDKLogin/BG/Kivkiv/ButtonLogin";

// The store gives its build an id and a token of its own.
void StoreBuild(GameConfig& config) {
  config.PUBLISHER = "kivkiv";
  config.SETTINGS["KIVKIV_CLIENT_ID"] = "abcdefghij12345678";
  config.SETTINGS["KIVKIV_CLIENT_TOKEN"] = "0123456789abcdefghij0123456789abcdefghij";
}

// Agreed to and signed in with the mouse, then on to a new game.
TEST(Journey, AStoreBuildSignsInBeforeANewGame) {
  StoryPlayer game({.controls = Controls::Mouse, .fixture = "", .configure = StoreBuild});
  game.PlayUntil("the sign-in", [&] { return game.State() == UIManager::STATE_SDKLOGIN; });
  game.WaitForState(UIManager::STATE_SDKLOGIN);
  game.Click(AGREE);
  game.Frames(3);
  ASSERT_FALSE(game.IsShown(AGREE));
  game.Click(SIGN_IN);
  game.WaitForState(UIManager::STATE_LOGO);
  // The sign-in's steps are written to the error log.
  EXPECT_EQ(game.log.Take("StateSDKLogin: user received"), 1);
  EXPECT_EQ(game.log.Take("StateSDKLogin: the check for minors starts"), 1);
  game.StartNewGame();
  EXPECT_EQ(game.Entered(), journey_screens::STORE_START);
}

// Between them the journeys enter every screen that the game has.
TEST(Journey, EveryScreenIsEnteredByAJourney) {
  GameDriver game;
  std::set<int> registered;
  // Wider than any id that a screen has.
  for (int id = -100; id <= 10000; ++id) {
    if (Ui().GetState(id)) registered.insert(id);
  }
  std::set<int> entered;
  for (const std::set<int>* journey : journey_screens::EVERY_JOURNEY) entered.insert(journey->begin(), journey->end());
  EXPECT_EQ(entered, registered);
  EXPECT_EQ(registered.size(), 25u);
}

}  // namespace
