/*
 * Decides which scene of the frame story is due by testing an ordered table of rules against the
 * progress, and hands it to the story screen. cur_story_id_ is set as a scene starts and cleared
 * by StoryEnd when that screen is left. The good closing is not in the table: it has its own test
 * and its own start. The clock is set to FINAL_CD_TIME after the countdown scene and to zero by
 * either closing.
 */
#include "dialog/StoryManager.h"

#include "data/StoryIds.h"
#include "dialog/StateStory.h"
#include "engine/core/Log.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

// Letters with double S after which the third story and the interlude come at the latest.
constexpr int MIDPOINT_LETTERS = 19;
constexpr int INTERLUDE_LETTERS = 43;
constexpr int SIDE_L = 0;

// One row of the table. The conditions are plain function pointers, so they can capture nothing
// and judge only by the progress and the clock flag passed in.
struct StoryRule {
  const char* story;
  bool (*is_due)(const ProgressView& progress, bool rest_time_over);
  // Runs just before the story is handed to the story screen.
  void (*before)() = nullptr;
};

bool ClosingRead(const ProgressView& save) {
  return save.GetStoryRead(story::GOOD_CLOSING) || save.GetStoryRead(story::BAD_CLOSING);
}

bool GoodClosingEarned(const ProgressView& save) {
  // Both A and B need double S, but one of the two history entries is enough: A, B and OR pass,
  // while A with both entries does not.
  return save.GetDoubleS(level::GOOD_CLOSING_A) && save.GetDoubleS(level::GOOD_CLOSING_B) &&
         (save.HasHistory(level::GOOD_CLOSING_EITHER) || save.HasHistory(level::GOOD_CLOSING_OR));
}

// Between letters: the first rule whose story is unread and whose moment has come.
constexpr StoryRule STORY_RULES[] = {
    {story::OPENING, [](const ProgressView& p, bool) { return p.GetDoubleS(level::THIRD); }, DataSaver::TryAutoSave},
    {story::SECOND, [](const ProgressView& p, bool) { return p.GetDoubleS(level::BEFORE_SECOND_STORY); }},
    {story::MIDPOINT, [](const ProgressView& p, bool) { return p.GetDoubleSCount() >= MIDPOINT_LETTERS; }},
    {story::FOURTH,
     [](const ProgressView& p, bool) {
       return p.GetDoubleS(level::BEFORE_FOURTH_STORY_A) && p.GetDoubleS(level::BEFORE_FOURTH_STORY_B);
     }},
    {story::SWITCHING,
     [](const ProgressView& p, bool) {
       // Asks for one particular ending on this side of the letter, where most conditions here ask
       // for double S.
       return p.GetRankState(level::BEFORE_SWITCHING_A, SIDE_L, ending::BEFORE_SWITCHING) ==
                  ProgressView::ENDING_ACHIEVED &&
              p.GetDoubleS(level::BEFORE_SWITCHING_B);
     }},
    {story::INTERLUDE,
     [](const ProgressView& p, bool) {
       // With 43 double S letters the count alone is enough; with 42 the named letter must be
       // among them.
       return p.GetDoubleS(level::BEFORE_INTERLUDE) || p.GetDoubleSCount() >= INTERLUDE_LETTERS;
     }},
    {story::COUNTDOWN,
     [](const ProgressView& p, bool) {
       return p.GetDoubleS(level::BEFORE_COUNTDOWN_A) && p.GetDoubleS(level::BEFORE_COUNTDOWN_B);
     }},
    // The countdown has run out without the good closing: the bad one. Either closing read stops it.
    {story::BAD_CLOSING,
     [](const ProgressView& p, bool rest_time_over) {
       // While the good closing is earned but unread this stays false and SatisfyBestFinalEnding
       // is true, so the two closings are never due together.
       return rest_time_over && !ClosingRead(p) && !GoodClosingEarned(p);
     },
     [] { Save().SetRestTime(0); }},
};

// Table order is priority. If two scenes are due at once, the earlier row wins and the other waits
// for a later check, when the first has been read.
const StoryRule* FindDueRule(const ProgressView& progress, bool rest_time_over) {
  for (const StoryRule& rule : STORY_RULES) {
    if (!progress.GetStoryRead(rule.story) && rule.is_due(progress, rest_time_over)) return &rule;
  }
  return nullptr;
}

}  // namespace

const char* StoryManager::DueStory(const ProgressView& progress, bool rest_time_over) {
  const StoryRule* rule = FindDueRule(progress, rest_time_over);
  return rule ? rule->story : nullptr;
}

bool StoryManager::CheckEnterMenu() {
  if (!cur_story_id_.empty()) LogError("Story is already On!");
  const SaveData& save = Save();
  if (save.GetEnding() > ENDING_BAD) return false;
  const StoryRule* rule = FindDueRule(save, save.RestTimeZero());
  if (!rule) return false;
  // Runs while the scene is still unread, so the autosave tried before OPENING comes ahead of its
  // read mark.
  if (rule->before) rule->before();
  StartStoryDirectly(rule->story);
  return true;
}

bool StoryManager::SatisfyBestFinalEnding() const {
  const SaveData& save = Save();
  return !ClosingRead(save) && GoodClosingEarned(save);
}

void StoryManager::StartBestFinalEndingDirectly() {
  StartStoryDirectly(story::GOOD_CLOSING);
  Ui().ChangeState(UIManager::STATE_STORY);
  Save().SetRestTime(0);
}

void StoryManager::StartStoryDirectly(const std::string& story_id) {
  // Set before the hand-over, because StoryEnd treats an empty id as an error and compares it to
  // recognise the countdown.
  cur_story_id_ = story_id;
  Ui().ReadStory(
      story_id, [this] { StoryEnd(); }, false);
}

void StoryManager::StoryEnd() {
  if (cur_story_id_.empty()) return LogError("StoryEnd Error, story_id is empty!");
  // The 5400 seconds, or 90 minutes, are set only when the countdown scene's screen is left, and
  // the id must be compared before it is cleared.
  if (cur_story_id_ == story::COUNTDOWN) Save().SetRestTime(FINAL_CD_TIME);
  cur_story_id_.clear();
}
