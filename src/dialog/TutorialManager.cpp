#include "dialog/TutorialManager.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "dialog/DialogManager.h"
#include "engine/core/Log.h"
#include "letter/StateEnding.h"
#include "letter/StateLetter2.h"
#include "map/StateMenuLevel2.h"
#include "play/StatePlay.h"
#include "save/SaveData.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

// The keyword link whose first sight explains keyword links.
constexpr char TIP_DOCUMENT[] = "TIDE_CLOCK";
constexpr char BEST_RANK[] = "S";
constexpr float GOD_ANIMATION = 0.5f;
constexpr int SIDE_L = 0;
constexpr int SIDE_R = 1;
// Sentences that stay below this many places from the end of a side count as moved up.
constexpr int TAIL_PLACES = 2;

const SaveData& Progress() { return Save(); }
bool Read(const char* tutorial_id) { return Progress().GetTutorialRead(tutorial_id); }
bool Unread(const char* tutorial_id) { return !Read(tutorial_id); }
bool StoryRead(const char* story_id) { return Progress().GetStoryRead(story_id); }
bool DoubleS(const char* level_id) { return Progress().GetDoubleS(level_id); }

struct Rule {
  const char* tutorial;
  bool (*is_due)();
};

// Each time the map is entered.
const Rule MENU_RULES[] = {
    {tutorial::T00, [] { return true; }},
    {tutorial::T70, [] { return StoryRead(story::SEARCH) && !Progress().GetLock(level::HERON_LAST); }},
    {tutorial::T11, [] { return DoubleS(level::LESSON_11); }},
    {tutorial::T16, [] { return DoubleS(level::FIRST); }},
    {tutorial::T30, [] { return DoubleS(level::SECOND) && !DoubleS(level::THIRD); }},
    {tutorial::T17, [] { return StoryRead(story::OPENING); }},
    {tutorial::T21,
     [] {
       if (!StoryRead(story::SWITCHING)) return false;
       // The story that comes before it needs that letter open; the next rule is tried instead.
       if (!Progress().GetLock(level::LESSON_21)) return true;
       LogError("Going to play Tutorial21 while 0014R is locked which is impossible.");
       return false;
     }},
    {tutorial::T24, [] { return Data().CheckUnlock(level::LESSON_11); }},
};

// What a check on entering the board knows: the letter and the last arrangement submitted for it.
struct LastTry {
  std::string_view level;
  SequencePtr last_try;

  bool Rank(const char* rank) const { return Progress().GetHighestRank(level, SIDE_L) == rank; }
  // A try that was never made has no sides.
  bool HasTriedSides(int sides) const { return last_try && last_try->rowcount_ >= sides; }
  // Where the sentence was put last on that side of the last try; -1 if nowhere.
  int Index(int side, std::string_view sentence) const {
    const Column& column = last_try->se_sequence_[side];
    const auto found = std::ranges::find(column.rbegin(), column.rend(), sentence);
    return found == column.rend() ? -1 : static_cast<int>(column.rend() - found) - 1;
  }
  int Length(int side) const { return static_cast<int>(last_try->se_sequence_[side].size()); }
};

bool FirstTipsUnread() { return Unread(tutorial::T19) && Unread(tutorial::T12) && Unread(tutorial::T13); }

// Put in the order L3, L4, L2 on the left: the board then explains moving a sentence up past two others.
const char* MovedUpPastTwo(const LastTry& b) {
  const int l2 = b.Index(SIDE_L, "L2"), l3 = b.Index(SIDE_L, "L3"), l4 = b.Index(SIDE_L, "L4");
  return l2 >= 0 && l3 >= 0 && l4 >= 0 && l3 < l4 && l4 < l2 ? tutorial::T12 : nullptr;
}

const char* HintsTip(const LastTry& b) {
  return Unread(tutorial::T15) && Ui().GetState<StatePlay>().IsHintFeatureCurrentlyEnabled(std::string(b.level))
             ? tutorial::T15
             : nullptr;
}

struct PlayRule {
  const char* level;  // Null for any letter.
  bool (*applies)(const LastTry&);
  // Null picks nothing, and no later rule is tried either.
  const char* (*pick)(const LastTry&);
};

template <const char* ID>
const char* Always(const LastTry&) {
  return ID;
}

// Once the board's blocks are shown.
const PlayRule PLAY_RULES[] = {
    {level::FIRST, [](const LastTry&) { return Unread(tutorial::T02); }, Always<tutorial::T02>},
    {level::FIRST, [](const LastTry& b) { return b.Rank(BEST_RANK) && Unread(tutorial::T08); }, Always<tutorial::T08>},
    {level::SECOND, [](const LastTry&) { return Unread(tutorial::T05); }, Always<tutorial::T05>},
    {level::SECOND, [](const LastTry& b) { return b.Rank(BEST_RANK) && Unread(tutorial::T18); }, Always<tutorial::T18>},
    {level::THIRD, [](const LastTry& b) { return b.Rank(BEST_RANK) && Unread(tutorial::T14); }, Always<tutorial::T14>},
    {level::LESSON_09, [](const LastTry&) { return Data().CheckUnlock(level::LESSON_11) && Unread(tutorial::T09); },
     Always<tutorial::T09>},
    // The first of the two letters entered plays its own, and the other the counterpart that follows on from it.
    {level::LESSON_06, [](const LastTry&) { return Unread(tutorial::T06) && Unread(tutorial::T06B); },
     [](const LastTry&) -> const char* { return Read(tutorial::T07B) ? tutorial::T06B : tutorial::T06; }},
    {level::LESSON_07, [](const LastTry&) { return Unread(tutorial::T07) && Unread(tutorial::T07B); },
     [](const LastTry&) -> const char* { return Read(tutorial::T06) ? tutorial::T07 : tutorial::T07B; }},
    {level::LESSON_20, [](const LastTry&) { return Unread(tutorial::T20); }, Always<tutorial::T20>},
    // The three first tips answer the way the player went about the last try.
    {level::THIRD, [](const LastTry& b) { return FirstTipsUnread() && b.HasTriedSides(1); }, MovedUpPastTwo},
    {level::LESSON_07, [](const LastTry& b) { return FirstTipsUnread() && b.HasTriedSides(2); },
     [](const LastTry& b) -> const char* {
       const int l2 = b.Index(SIDE_R, "L2");
       return l2 >= 0 && l2 < b.Length(SIDE_R) - TAIL_PLACES ? tutorial::T13 : nullptr;
     }},
    {level::LESSON_19, [](const LastTry& b) { return FirstTipsUnread() && b.HasTriedSides(1); },
     [](const LastTry& b) -> const char* {
       return b.Index(SIDE_L, "L2") > b.Index(SIDE_L, "L3") ? tutorial::T19 : nullptr;
     }},
    {level::LESSON_26, [](const LastTry&) { return Unread(tutorial::T26); }, Always<tutorial::T26>},
    {level::LESSON_29, [](const LastTry&) { return Unread(tutorial::T29); }, Always<tutorial::T29>},
    {nullptr, [](const LastTry& b) { return HintsTip(b) != nullptr; }, HintsTip},
};

const char* FirstDue(std::span<const Rule> rules) {
  for (const Rule& rule : rules) {
    if (Unread(rule.tutorial) && rule.is_due()) return rule.tutorial;
  }
  return nullptr;
}

bool AfterTheGoodEnding() { return Progress().GetEnding() > ENDING_BAD; }

}  // namespace

void TutorialManager::Init() {
  cur_tutorial_id_.clear();
  cur_tutorial_type_ = Type::Direct;
}

bool TutorialManager::ComplainIfRunning() const {
  if (cur_tutorial_id_.empty()) return false;
  LogError("Tutorial is already On!");
  return true;
}

bool TutorialManager::Start(std::string_view tutorial_id, Type type) {
  if (tutorial_id.empty()) return false;
  cur_tutorial_id_ = tutorial_id;
  cur_tutorial_type_ = type;
  Dialogs().StartDialog(cur_tutorial_id_, [this] { TutorialEnd(); });
  // Over a letter's page, the lines either side of the box would seem to go on with what the tutorial says.
  if (Ui().CurrentState() == UIManager::STATE_LETTER) Dialogs().ShadeBehindBox();
  return true;
}

bool TutorialManager::CheckEnterMenu() {
  ComplainIfRunning();
  if (AfterTheGoodEnding()) return false;
  const char* due = FirstDue(MENU_RULES);
  return due && Start(due, Type::Menu);
}

bool TutorialManager::CheckCloseMailbox() {
  ComplainIfRunning();
  if (AfterTheGoodEnding()) return false;
  const bool due = Data().CheckUnlock(level::LESSON_25) && Unread(tutorial::T25);
  return due && Start(tutorial::T25, Type::CloseMailbox);
}

bool TutorialManager::CheckEnterLetter(const std::string& level_id, int side) {
  if (ComplainIfRunning() || AfterTheGoodEnding()) return false;
  const char* due = nullptr;
  if (level_id == level::SECOND && Unread(tutorial::T04)) {
    due = tutorial::T04;
  } else if (Unread(tutorial::T27) && Ui().GetState<StateLetter2>().IsAllEndingsFeatureCurrentlyEnabled()) {
    due = tutorial::T27;
  } else if (level_id == level::LESSON_22 && side == SIDE_L && Unread(tutorial::T22)) {
    due = tutorial::T22;
  }
  return due && Start(due, Type::Letter);
}

bool TutorialManager::CheckEnterAllEndings(const std::string&, int) {
  if (ComplainIfRunning() || AfterTheGoodEnding()) return false;
  const bool due = Unread(tutorial::T28) && Read(tutorial::T27);
  return due && Start(tutorial::T28, Type::AllEndings);
}

bool TutorialManager::CheckPlayingTip(const std::string& id) {
  ComplainIfRunning();
  if (AfterTheGoodEnding()) return false;
  const bool due = id == TIP_DOCUMENT && Unread(tutorial::T23);
  return due && Start(tutorial::T23, Type::Ending);
}

void TutorialManager::CheckEnterPlay(const std::string& level_id) {
  ComplainIfRunning();
  if (AfterTheGoodEnding()) return;
  const LastTry board{level_id, Progress().GetLastTry(level_id)};
  for (const PlayRule& rule : PLAY_RULES) {
    if ((rule.level && level_id != rule.level) || !rule.applies(board)) continue;
    if (const char* due = rule.pick(board)) Start(due, Type::Play);
    return;
  }
}

void TutorialManager::CheckSubmitPlayNoNewEnding(const std::string& level_id) {
  const LastTry board{level_id, Progress().GetLastTry(level_id)};
  if (level_id == level::THIRD && FirstTipsUnread()) {
    if (board.HasTriedSides(1)) Start(MovedUpPastTwo(board) ? tutorial::T12 : "", Type::Play);
    return;
  }
  if (const char* due = HintsTip(board)) Start(due, Type::Play);
}

void TutorialManager::StartTutorialDirectly(const std::string& tutorial_id) { Start(tutorial_id, Type::Direct); }

void TutorialManager::TutorialEnd() {
  if (cur_tutorial_id_.empty()) return LogError("TutorialEnd Error, tutorial_id is empty!");
  Save().SetTutorialRead(cur_tutorial_id_);
  // Cleared first, since the screen that goes on may start the next tutorial.
  const Type type = cur_tutorial_type_;
  Init();
  switch (type) {
    case Type::Menu: {
      // The mails are picked only when one waits; without them the mailbox comes back as usual.
      StateMenuLevel2& map = Ui().GetState<StateMenuLevel2>();
      if (StoryRead(story::GOOD_CLOSING) && !StoryRead(story::GOOD_FAREWELL) && !map.LevelsToUnlock().empty()) {
        map.PickMails();
      } else if (DoubleS(level::FIRST)) {
        map.AnimateGod(GOD_ANIMATION);
      }
      break;
    }
    case Type::CloseMailbox: Ui().GetState<StateMenuLevel2>().AnimateGod(GOD_ANIMATION); break;
    case Type::Letter: Ui().GetState<StateLetter2>().AppendShowLine(); break;
    case Type::Ending: Ui().GetState<StateEnding>().OnDialogRead(); break;
    // Those screens go on by themselves once the dialog has closed.
    case Type::AllEndings:
    case Type::Play:
    case Type::Direct: break;
  }
}

void TutorialManager::OnDialogStarted(std::string_view dialog_id) {
  // The other dialog takes this one's place, and its close never comes.
  if (!cur_tutorial_id_.empty() && dialog_id != cur_tutorial_id_) Init();
}
