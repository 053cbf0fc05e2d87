// Random play on the shipped story from several points of a game. It fails on a crash, on a leak (in the sanitize
// build), on an error in the log, and when the map or the title cannot be reached afterwards.
//   RANDOM_PLAY_EVENTS  events from each start (a few hundred by default)
//   RANDOM_PLAY_SEED    the first seed; each start adds its own index
//   RANDOM_PLAY_VERBOSE writes every event to stderr, to replay a crash
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "dialog/StoryManager.h"
#include "letter/StateLetter2.h"
#include "play/StatePlay.h"
#include "random/RandomPlayer.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "save/records/SequenceSave.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "support/Solutions.h"

namespace {

constexpr int EVENTS_IN_CI = 300;

int Setting(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value ? std::stoi(value) : otherwise;
}

// The first letters of the story, each at its best recorded ending, and the scenes between them, as a player would
// have left them.
void PlayLetters(int count) {
  LiveSave().StartNewGame();
  LiveSave().SetStoryRead(story::PROLOGUE);
  DataManager& data = Data();
  for (int played = 0; played < count;) {
    while (const char* story = StoryManager::DueStory(LiveSave(), false)) LiveSave().SetStoryRead(story);
    data.CheckUnlock(true);
    const auto& ids = data.GetLevelIDs();
    const auto next = std::ranges::find_if(ids, [](const std::string& id) {
      return !LiveSave().GetLock(id) && !LiveSave().HasHistory(id) && !SolutionsOf(id).empty();
    });
    if (next == ids.end()) return;
    const Solution& best = SolutionsOf(*next).front();
    const int sides = data.GetRowCount(*next);
    PerSide<std::string> endings;
    std::ranges::copy(best.endings, endings.begin());
    LiveSave().AddToHistory(*next, SequenceSave::ConvertToSequenceSave(best.order, endings, sides));
    for (int side = 0; side < sides; ++side) {
      LiveSave().SetSelectedEndingId(*next, side, endings[side]);
      LiveSave().SetLetterRead(*next, side);
    }
    ++played;
  }
}

struct Start {
  const char* name;
  Controls controls;
  void (*reach)(GameDriver& game);
};

const Start STARTS[] = {
    {"Title", Controls::Mouse, [](GameDriver& game) { game.GoTo(UIManager::STATE_START); }},
    {"FreshMap", Controls::Touch,
     [](GameDriver& game) {
       LiveSave().StartNewGame();
       game.GoTo(UIManager::STATE_MENULEVEL);
     }},
    {"MidStorySave", Controls::Pad,
     [](GameDriver& game) {
       PlayLetters(8);
       DataSaver::SaveGameData(1);
       game.GoTo(UIManager::STATE_MENULEVEL);
     }},
    {"Letter", Controls::Mouse,
     [](GameDriver& game) {
       LiveSave().StartNewGame();
       LiveSave().SetLock(level::FIRST, false);
       Ui().SelectLetter(level::FIRST, person::NELL);
       game.WaitForState(UIManager::STATE_LETTER);
     }},
    {"Board", Controls::Pad,
     [](GameDriver& game) {
       PlayLetters(2);
       Ui().GetState<StatePlay>().SetLevelID(level::THIRD);
       LiveSave().SetLock(level::THIRD, false);
       // The board's way back leads to the letter that it came from.
       Ui().GetState<StateLetter2>().SetLevelID(level::THIRD, Data().GetPersonNameCode(level::THIRD, 0));
       game.GoTo(UIManager::STATE_PLAY);
     }},
    {"Extras", Controls::Touch,
     [](GameDriver& game) {
       PlayLetters(12);
       game.GoTo(UIManager::STATE_EXTRAS);
     }},
};

class RandomPlay : public testing::TestWithParam<int> {};

TEST_P(RandomPlay, LeavesTheGameWhereTheMapOrTheTitleCanBeReached) {
  const Start& start = STARTS[GetParam()];
  const auto seed = static_cast<std::uint32_t>(Setting("RANDOM_PLAY_SEED", 1) + GetParam());
  GameDriver game({.controls = start.controls, .fixture = ""});
  start.reach(game);
  RandomPlayer player(game, seed);
  try {
    player.Play(Setting("RANDOM_PLAY_EVENTS", EVENTS_IN_CI));
    EXPECT_TRUE(player.FindTheWayHome()) << "stuck on screen " << game.State();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  game.log.Take(RandomPlayer::EXCUSED_ERROR);
  game.log.FailOnErrors();
  if (HasFailure())
    ADD_FAILURE() << "seed " << seed << " from " << start.name << ", the last events:\n" << player.Recent();
  RecordProperty("events", player.Played());
  RecordProperty("restarts", player.Restarts());
}

INSTANTIATE_TEST_SUITE_P(, RandomPlay, testing::Range(0, static_cast<int>(std::size(STARTS))),
                         [](const testing::TestParamInfo<int>& info) { return STARTS[info.param].name; });

}  // namespace
