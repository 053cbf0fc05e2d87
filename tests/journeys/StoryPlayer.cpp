#include "journeys/StoryPlayer.h"

#include <gtest/gtest.h>

#include <fmt/ranges.h>

#include <algorithm>

#include "data/DataManager.h"
#include "dialog/DialogManager.h"
#include "dialog/MessageManager.h"
#include "dialog/player/ClickToPlay.h"
#include "dialog/player/Performances.h"
#include "dialog/player/ScriptRunner.h"
#include "dialog/player/SpeechBox.h"
#include "driver/LetterReader.h"
#include "engine/core/Time.h"
#include "engine/platform/Display.h"
#include "engine/platform/Os.h"
#include "engine/ui/RawImage.h"
#include "journeys/JourneyScreens.h"
#include "letter/ReadingFlow.h"
#include "letter/StateEnding.h"
#include "letter/StateLetter2.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/mail/Mailbox.h"
#include "map/switching/EndingSwitcher.h"
#include "map/windows/RowWindows.h"
#include "play/BoardView.h"
#include "play/MoveRules.h"
#include "play/StatePlay.h"
#include "save/SaveData.h"
#include "services/utility/Screen.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

constexpr char DIALOG_CLICK_AREA[] = "CanvasDialog/BaseAnchor/ClickArea";
constexpr char MAILBOX[] = "CanvasMenuLevel2/CanvasChild/ScrollView/GodButton";
constexpr char LEAVE[] = "CanvasMenuLevel2/CanvasChild/button_leave";
constexpr char MAP_VIEW[] = "CanvasMenuLevel2/CanvasChild/ScrollView";
// Of the map's view, on each side, where a block is not taken to be in view.
constexpr float MAP_MARGIN = 0.15f;
constexpr char LETTER_CONTROLS[] = "CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/";
constexpr char BOARD_CONTROLS[] = "CanvasPlay/CanvasChild/GeneralPlatformControls/";
constexpr char ALL_ENDINGS_BACK[] = "CanvasAllEndings/CanvasChild/GeneralPlatformControls/Back";
constexpr char ENDING_PAGE[] = "CanvasEnding/BaseAnchor/CanvasChild/Page";
// Of half a slip's height, how far past its middle another is let go beside it.
constexpr float PAST_THE_MIDDLE = 0.5f;
// Window pixels at the top and bottom of the board where a slip is not taken to be in view.
constexpr float BOARD_MARGIN = 120;
constexpr int MOST_WHEEL_TURNS = 20;
// The grid on which the hotspots of a picture are looked for, in the picture's own units.
constexpr float HOTSPOT_GRID = 24;

// The sides that stay shut until another letter shows a certain ending.
struct EndingSwitch {
  const char* opens;  // the letter that waits
  const char* level;
  int side;
  const char* ending;
};
constexpr EndingSwitch SWITCHES[] = {{"0016", "0015", 0, "C1"}};

std::string Path(const char* folder, const char* name) { return std::string(folder) + name; }

StateMenuLevel2& Map() { return Ui().GetState<StateMenuLevel2>(); }
StatePlay& TheBoard() { return Ui().GetState<StatePlay>(); }

bool IsBusy(int state) {
  const StateBase* screen = Ui().GetState(state);
  return Ui().IsChangingState() || !screen || screen->IsFading();
}

std::vector<const Solution*> EveryWayBestLast(const std::string& level_id) {
  std::vector<const Solution*> ways;
  for (const Solution& solution : SolutionsOf(level_id)) ways.insert(ways.begin(), &solution);
  return ways;
}

// A point in the window on a sentence of the board, `dy` units of the board above its middle, in column `side`.
Vec2 BoardPoint(std::string_view id, float dy, std::optional<int> side = {}) {
  StatePlay& board = TheBoard();
  const Node& view = *board.View().ViewNode(*board.GetBoard().FindSame(id));
  Vec2 local = view.LocalPosition() + Vec2{0, dy};
  if (side) {
    local.x = MoveRules::CalculateBlockX(*side, board.GetBoard().RowCount(), Utility::GetUIFittingScaleFactor());
  }
  return view.Parent()->LocalToWorld().Point(local);
}

}  // namespace

StoryPlayer::StoryPlayer(GameSetup setup, Choice choice)
    : GameDriver(std::move(setup)), choice_(choice ? std::move(choice) : Choice(EveryWayBestLast)) {
  journey_screens::Record(*this, entered_);
}

// Acting takes frames of its own, so the limit is on the game's clock rather than on the turns waited.
void StoryPlayer::PlayUntil(std::string_view what, const std::function<bool()>& done, double limit_seconds) {
  const double until = Time::Now() + limit_seconds;
  WaitUntil(
      what,
      [&] {
        if (done()) return true;
        if (Time::Now() > until) {
          throw std::runtime_error(fmt::format("Played {} s for {}, stuck at {}", limit_seconds, what, Situation()));
        }
        if (!Act()) Frames(6);
        return false;
      },
      limit_seconds);
}

std::string StoryPlayer::Situation() const {
  const DialogContent* step = Dialogs().Script().CurrentStep();
  const Message* message = Messages().CurrentMessage();
  std::vector<std::string> open;
  for (const std::string& id : Data().GetLevelIDs()) {
    if (!LiveSave().GetLock(id) && !finished_.contains(id)) open.push_back(id);
  }
  const std::string shown = message ? fmt::format("\"{}\" of type {} in state {}", message->content_,
                                                  static_cast<int>(message->type_), static_cast<int>(message->state_))
                                    : "none";
  return fmt::format("screen {} of {}, dialog step {}, message {}; letters open and unfinished: {}", State(),
                     Ui().GetLevelID(), step ? step->dc_id_ : "none", shown, fmt::join(open, " "));
}

void StoryPlayer::Point(const char* path) { UsesPad() ? Confirm() : Pick(path); }

bool StoryPlayer::Act() {
  if (!Game().IsStarted()) return false;
  if (Messages().CurrentMessage()) return ActOnMessage();
  if (Dialogs().IsInDialog()) return ActOnDialog();
  const int state = State();
  if (IsBusy(state)) return false;
  switch (state) {
    case STATE_OPENING: Point("CanvasOpening/BG"); return true;
    case STATE_MENULEVEL: return ActOnMap();
    case STATE_LETTER: return ActOnLetter();
    case STATE_PLAY: return ActOnBoard();
    case STATE_ENDING: return ActOnEnding();
    case STATE_ALLENDINGS: Click(ALL_ENDINGS_BACK); return true;
    default: return false;
  }
}

bool StoryPlayer::ActOnMessage() {
  const Message& message = *Messages().CurrentMessage();
  if (message.state_ != Message::STATE_SHOWN) return false;
  switch (message.type_) {
    case MessageType::Blocking: return false;
    case MessageType::Confirm: AnswerQuestion(true); return true;
    case MessageType::Options: ChooseOption(0); return true;
    default: DismissMessage(); return true;
  }
}

bool StoryPlayer::ActOnDialog() {
  if (Dialogs().Script().IsChoosing() || Dialogs().Script().IsDelaying()) return false;
  const DialogContent* step = Dialogs().Script().CurrentStep();
  if (Dialogs().Hotspots().IsRunning() && step && step->param_1_ == "clicktoplay") {
    PickHotspot();
    return true;
  }
  if (!Dialogs().Box().IsNextMarkerShown()) return false;
  UsesPad() ? Confirm() : Click(DIALOG_CLICK_AREA);
  Frames();
  return true;
}

// The hotspots of the picture in their order, each once, found on a grid of points; then round again.
void StoryPlayer::PickHotspot() {
  const ClickToPlay& hotspots = Dialogs().Hotspots();
  const RawImage& layer = Dialogs().Pictures().OverLayer();
  const Rect area = layer.GetNode().LocalRect();
  const int none = hotspots.SpotAt(area.max + Vec2{1, 1});
  std::map<int, std::pair<Vec2, int>> spots;  // the sum of its points and their count
  for (float y = area.min.y + HOTSPOT_GRID / 2; y < area.max.y; y += HOTSPOT_GRID) {
    for (float x = area.min.x + HOTSPOT_GRID / 2; x < area.max.x; x += HOTSPOT_GRID) {
      const int spot = hotspots.SpotAt({x, y});
      if (spot == none) continue;
      auto& [sum, count] = spots[spot];
      sum = sum + Vec2{x, y};
      ++count;
    }
  }
  ASSERT_FALSE(spots.empty()) << hotspots.SceneId();
  if (hotspot_scene_ != hotspots.SceneId()) {
    hotspot_scene_ = hotspots.SceneId();
    hotspots_picked_.clear();
  }
  if (hotspots_picked_.size() >= spots.size()) hotspots_picked_.clear();
  const auto chosen =
      std::ranges::find_if(spots, [&](const auto& spot) { return !hotspots_picked_.contains(spot.first); });
  hotspots_picked_.insert(chosen->first);
  const auto& [sum, count] = chosen->second;
  Click(layer.GetNode().LocalToWorld().Point(sum / static_cast<float>(count)));
  Frames();
}

bool StoryPlayer::WantsToPlay(const std::string& level_id) const {
  if (finished_.contains(level_id)) return false;
  return std::ranges::all_of(
      choice_(level_id), [](const Solution* way) { return way->after.empty() || LiveSave().HasHistory(way->after); });
}

LevelBlockLogicV5* StoryPlayer::NextLetter(StateMenuLevel2& map) const {
  for (LevelBlockLogicV5* block : map.AllLevels()) {
    if (block->IsShown() && block->CanBeRead() && !LiveSave().GetLock(block->level_id_) &&
        WantsToPlay(block->level_id_)) {
      return block;
    }
  }
  return nullptr;
}

bool StoryPlayer::ActOnMap() {
  StateMenuLevel2& map = Map();
  if (!map.IsBuilt() || map.Windows().IsBusy() || map.Mail().Queue().IsDelivering()) return false;
  if (map.Mail().Queue().HasWaiting()) {
    if (!map.Mail().IsOpen()) {
      UsesPad() ? Press(PadButton::TouchPad) : Click(MAILBOX);
    } else {
      UsesPad() ? Confirm() : Click(MAILBOX);
    }
    Frames(2);
    return true;
  }
  if (map.InModal() || map.IsInEndingSwitchingMode()) return false;
  if (SwitchIfDue(map)) return true;
  LevelBlockLogicV5* block = NextLetter(map);
  if (!block) {
    // Once every letter is answered, and only if the good closing has been earned.
    if (!IsShown(LEAVE)) return false;
    Click(LEAVE);
    return true;
  }
  if (!BringIntoView(block->Widget())) return true;
  const int window = map.Windows().WindowOf(block);
  if (window == 0) {
    Click(block->Widget());
  } else {
    Click(map.Windows().Window(window).GetNode());
  }
  Wait(0.2);
  return true;
}

// A letter whose side stays shut until another letter shows a certain ending: that ending is switched to on the map.
bool StoryPlayer::SwitchIfDue(StateMenuLevel2& map) {
  for (const EndingSwitch& wanted : SWITCHES) {
    if (LiveSave().GetLock(wanted.opens) || LiveSave().HasHistory(wanted.opens) ||
        LiveSave().GetSelectedEndingId(wanted.level, wanted.side, false) == wanted.ending) {
      continue;
    }
    LevelBlockLogicV5* block =
        map.GetLevelBlockLogic(Data().GetPersonNameCode(wanted.level, wanted.side), wanted.level);
    if (!BringIntoView(block->Widget())) return true;
    const int window = map.Windows().WindowOf(block);
    if (window == 0) {
      Click(block->Widget());
      Wait(0.3);
      return true;
    }
    Click(map.Windows().Window(window).GetNode().Require("OuterAnchor/ButtonEnterEndingSwitchingMode"));
    Wait(0.3);
    if (!map.IsInEndingSwitchingMode()) return true;
    const LevelInformationV5& switching = map.Switcher().Window();
    const auto& endings = switching.EndingIds();
    const auto slot = std::ranges::find(endings, wanted.ending) - endings.begin();
    if (slot == std::ssize(endings)) {
      ADD_FAILURE() << wanted.level << " offers no " << wanted.ending << " to switch to";
      return false;
    }
    Node& rank = switching.GetNode().Require("OuterAnchor/Inner/Ranks").Child(static_cast<size_t>(slot));
    // The pointer rests on the ending to choose it, and a click confirms; a finger's touch does both.
    MoveTo(rank);
    Frames(2);
    Click(rank);
    Wait(1);

    return true;
  }
  return false;
}

bool StoryPlayer::BringIntoView(const Node& node) {
  const Rect view = Find(MAP_VIEW).WorldRect();
  const Vec2 middle = view.Center();
  const Vec2 point = node.WorldRect().Center();
  const Vec2 reach = (view.max - view.min) * (0.5f - MAP_MARGIN);
  const Vec2 off = point - middle;
  if (std::abs(off.x) <= reach.x && std::abs(off.y) <= reach.y) return true;
  const Vec2 way{std::clamp(-off.x, -reach.x, reach.x), std::clamp(-off.y, -reach.y, reach.y)};
  Drag(middle, middle + way, 20);
  Wait(0.5);
  return false;
}

bool StoryPlayer::ActOnLetter() {
  LetterReader reader(*this);
  StateLetter2& letter = reader.Letter();
  const std::string level_id = letter.GetLevelID();
  if (!reader.IsLaidOut() || letter.GetStage() == StateLetter2::STAGE_UNREAD) {
    reader.ReadToTheEnd();
    return true;
  }
  for (int side = 0; side < Data().GetRowCount(level_id); ++side) {
    if (LiveSave().GetLetterRead(level_id, side)) continue;
    Click(Path(LETTER_CONTROLS, IsShown(Path(LETTER_CONTROLS, "LinkRed")) ? "LinkRed" : "Link"));
    Frames(2);
    WaitUntil("the red line gone", [] { return !Ui().IsRedLineShowing(); });
    return true;
  }
  // The endings that the letter has shown, looked over once, the first time that they may be.
  if (!entered_.contains(STATE_ALLENDINGS) && IsShown(Path(LETTER_CONTROLS, "Endings"))) {
    Click(Path(LETTER_CONTROLS, "Endings"));
    return true;
  }
  if (!WantsToPlay(level_id)) {
    Click(Path(LETTER_CONTROLS, "Back"));
    return true;
  }
  Click(Path(LETTER_CONTROLS, "Play"));
  return true;
}

// As the recorded moves were made: past one neighbour at a time, or straight across.
void StoryPlayer::CarryOnBoard(const RecordedMove& move) {
  const Board& board = TheBoard().GetBoard();
  if (move.side == RecordedMove::SAME_SIDE) {
    const bool down = move.steps > 0;
    for (int step = 0; step < std::abs(move.steps); ++step) {
      const Board::Place at = board.Find(*board.FindSame(move.sentence)).value();
      const BlockPtr& passed = board.Column(at.side).at(at.index + (down ? 1 : -1));
      CarrySlip(move.sentence, passed->SentenceID(), !down, at.side);
    }
    return;
  }
  const auto& column = board.Column(move.side);
  const bool after_last = move.place >= static_cast<int>(column.size());
  const BlockPtr& beside = column.at(after_last ? column.size() - 1 : move.place);
  CarrySlip(move.sentence, beside->SentenceID(), !after_last, move.side);
}

// Takes the slip by its middle and lets it go just past the middle of the one beside which it is to lie. A slip out
// of view is reached with the wheel, which takes the held slip along.
void StoryPlayer::CarrySlip(const std::string& id, const std::string& beside, bool above, int side) {
  const auto in_view = [this](Vec2 point) {
    return point.y > BOARD_MARGIN && point.y < Display::Size().y - BOARD_MARGIN;
  };
  const auto target = [&] {
    const float half = TheBoard().View().ViewNode(*TheBoard().GetBoard().FindSame(beside))->Size().y / 2;
    return BoardPoint(beside, (above ? 1 : -1) * half * PAST_THE_MIDDLE, side);
  };
  for (int turn = 0; turn < MOST_WHEEL_TURNS && !in_view(BoardPoint(id, 0)); ++turn) {
    MoveTo(Display::Size() * 0.5f);
    Wheel(BoardPoint(id, 0).y < BOARD_MARGIN ? -1 : 1);
    Wait(0.3);
  }
  Down(BoardPoint(id, 0));
  GlideTo(Lerp(BoardPoint(id, 0), target(), 0.5f), 10);
  for (int turn = 0; turn < MOST_WHEEL_TURNS && !in_view(target()); ++turn) {
    Wheel(target().y < BOARD_MARGIN ? -1 : 1);
    Wait(0.3);
  }
  // The slips make room as the held one passes, so the place is aimed at again until it stays put.
  for (int aim = 0; aim < 3; ++aim) GlideTo(target(), 6);
  Up();
  Wait(0.5);
}

bool StoryPlayer::ActOnBoard() {
  StatePlay& board = TheBoard();
  if (board.IsFading() || board.IsEntering() || board.GetStage() == StatePlay::STAGE_CD ||
      board.GetStage() == StatePlay::STAGE_EX) {
    return false;
  }
  const std::string level_id = board.GetLevelID();
  if (board_level_ != level_id) {
    board_level_ = level_id;
    const auto ways = choice_(level_id);
    to_play_.assign(ways.begin(), ways.end());
    // A tutorial may speak first.
    Wait(0.5);
    return true;
  }
  if (to_play_.empty()) {
    finished_.insert(level_id);
    Click(Path(BOARD_CONTROLS, "Letter"));
    return true;
  }
  // Retry and Reset deal the slips again one after another, over more than a second on a long letter.
  const auto dealt = [&] {
    Frames(2);
    WaitUntil("the slips dealt", [&] { return !board.View().IsMoving(); });
  };
  if (board.GetStage() == StatePlay::STAGE_LAST) {
    Click(Path(BOARD_CONTROLS, "Retry"));
    dealt();
    return true;
  }
  if (board.GetBoard().Ids() != board.GetBoard().InitialOrder(Data(), board.GetBoard().RowCount())) {
    Click(Path(BOARD_CONTROLS, "Reset"));
    dealt();
    return true;
  }
  const Solution& way = *to_play_.front();
  to_play_.erase(to_play_.begin());
  for (const RecordedMove& move : way.moves) CarryOnBoard(move);
  EXPECT_EQ(board.GetBoard().Ids(), way.order) << level_id;
  Click(Path(BOARD_CONTROLS, "Submit"));
  Frames(2);
  return true;
}

bool StoryPlayer::ActOnEnding() {
  const auto& ending = Ui().GetState<StateEnding>();
  if (!ending.Flow().IsReady() || ending.IsBusy()) return false;
  UsesPad() ? Confirm() : Click(ENDING_PAGE);
  Frames(6);
  return true;
}

void StoryPlayer::StartNewGame() {
  PlayUntil("the title", [this] { return State() == STATE_START && !IsBusy(STATE_START); });
  Point("CanvasStart/GeneralPlatformControls/Start");
  WaitForState(STATE_DIFFICULTY);
  Point("CanvasDifficulty/CanvasChild/DifficultiesAnchor/Normal");
  WaitForState(STATE_STORY);
}

void StoryPlayer::Continue() {
  PlayUntil("the title", [this] { return State() == STATE_START && !IsBusy(STATE_START); });
  Pick("CanvasStart/GeneralPlatformControls/Load");
}
