/*
 * Drives the game through its screens without a player, one letter block after another, from a
 * debug button that starts and stops the walk. OnButtonClick fetches the list of blocks and starts
 * Walk as a routine. Walk selects a letter, then calls the small helpers with waits between them,
 * and each helper looks its screen up afresh. A step whose screen is not current is logged and
 * passed over, so one letter that goes astray does not end the walk.
 */
#include "app/TestPlay.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "letter/StateLetter2.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "play/StatePlay.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

constexpr char BUTTON[] = "Button";
constexpr char LABEL[] = "Button/Label";

// The screen manager's ways into a screen, which act only while it is the current one and otherwise say so in the
// log. The walk calls them whatever the controls, so it does not go through the buttons' routes.
template <class Screen>
Screen* Current(std::string_view entry, bool names_state = false) {
  if (Screen* screen = Ui().GetIfCurrent<Screen>()) return screen;
  if (names_state) {
    LogError("{} State Error: current {}", entry, Ui().CurrentState());
  } else {
    LogError("{} State Error", entry);
  }
  return nullptr;
}

int ReadingMode() {
  const StateLetter2* letter = Current<StateLetter2>("OnLetterGetReadingMode");
  // With no letter screen current this answers MODE_TEXT, which ends the loop in ReadUntilText
  // instead of letting it click at nothing up to its limit.
  return letter ? letter->GetReadingMode() : StateLetter2::MODE_TEXT;
}

void ClickLetter() {
  if (StateLetter2* letter = Current<StateLetter2>("OnLetterCanvasClick")) letter->OnCanvasClick();
}

void SwitchReadingMode() {
  if (StateLetter2* letter = Current<StateLetter2>("OnLetterSwitchReadingMode")) letter->OnSwitchReadingMode(false);
}

void ReadNext() {
  if (StateLetter2* letter = Current<StateLetter2>("OnLetterReadNext")) letter->ReadNextLetter();
}

void Play() {
  if (StateLetter2* letter = Current<StateLetter2>("OnLetterPlay", true)) letter->OnPlay();
}

void Retry() {
  if (StatePlay* board = Current<StatePlay>("OnPlayRetry")) board->OnRetry();
}

void Submit() {
  if (StatePlay* board = Current<StatePlay>("OnPlaySubmit")) board->OnSubmit();
}

void ReturnToMap() {
  if (StatePlay* board = Current<StatePlay>("OnPlayReturnToLevelMenu")) board->OnReturnToLevelMenu();
}

// Every block of the map that stands for a letter, in the map's order.
std::vector<TestPlay::Block> MapBlocks() {
  std::vector<TestPlay::Block> blocks;
  // Before the game has started there is no map to ask; the empty list gives a walk that ends at
  // once.
  if (!GameManager::Instance() || !Game().IsStarted()) return blocks;
  for (const LevelBlockLogicV5* block : Ui().GetState<StateMenuLevel2>().AllLevels()) {
    blocks.push_back({block->Widget().Name(), block->level_id_, block->name_code_});
  }
  return blocks;
}

}  // namespace

TestPlay::TestPlay() : blocks_(MapBlocks) {}

void TestPlay::OnStart() {
  GetNode().SetActive(GameConfig::Instance().DEBUG_MODE);
  button_ = &GetNode().Require(BUTTON);
  label_ = &GetNode().Require<Text>(LABEL);
  button_->Require<Button>().clicked.Connect(*this, [this] { OnButtonClick(); });
}

void TestPlay::Update() {
  const bool on_map =
      GameManager::Instance() && Game().IsStarted() && Ui().CurrentState() == UIManager::STATE_MENULEVEL;
  // While running_ is set the button stays up off the map too, so that the walk can be stopped
  // from a letter or the board.
  button_->SetActive(running_ || on_map);
}

void TestPlay::OnButtonClick() {
  // This follows the clicks, not the walk: after the last block it stays true, and the next click
  // only turns the label back to "Run".
  running_ = !running_;
  label_->SetText(running_ ? "Stop" : "Run");
  if (!running_) return walk_.Stop();
  walk_ = StartRoutine(*this, Walk(blocks_ ? blocks_() : std::vector<Block>{}));
}

// The list is taken by value so that it lives in the routine's frame: OnButtonClick passes a
// temporary, and a reference to it would dangle after the first wait. A letter that goes the whole
// way takes at least 16.6 seconds: seven steps of 1, one reading pause of 3 and two calls of
// ReadUntilText at 3.3 or more.
Routine TestPlay::Walk(std::vector<Block> blocks) {
  for (const Block& block : blocks) {
    LogInfo("[TestPlay] Click {}", block.name);
    Ui().SelectLetter(block.level_id, block.name_code);
    // God's mails are delivered, not read.
    if (Utility::IsGodsMail(block.level_id)) continue;
    co_await Seconds{STEP_TIME};
    if (Ui().CurrentState() != UIManager::STATE_LETTER) {
      LogInfo("[TestPlay] Invalid State Letter");
      continue;
    }
    SwitchReadingMode();
    co_await Seconds{STEP_TIME};
    auto first_side = ReadUntilText();
    co_await first_side;
    ReadNext();
    co_await Seconds{READING_TIME};
    SwitchReadingMode();
    co_await Seconds{STEP_TIME};
    auto next_side = ReadUntilText();
    co_await next_side;
    Play();
    co_await Seconds{STEP_TIME};
    Retry();
    co_await Seconds{STEP_TIME};
    Submit();
    co_await Seconds{STEP_TIME};
    ReturnToMap();
    co_await Seconds{STEP_TIME};
  }
}

// Clicks through a performance until the letter shows as text, or gives up after MAX_CLICKS.
Routine TestPlay::ReadUntilText() {
  int clicks = 0;
  ClickLetter();
  co_await Seconds{CLICK_INTERVAL};
  // The click before the loop counts towards the limit: the loop adds at most 499, which makes 500
  // in all, or about 150 seconds at 0.3 each.
  while (ReadingMode() != StateLetter2::MODE_TEXT && ++clicks < MAX_CLICKS) {
    ClickLetter();
    co_await Seconds{CLICK_INTERVAL};
  }
  co_await Seconds{READING_TIME};
}
