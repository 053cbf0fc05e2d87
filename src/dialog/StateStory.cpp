/*
 * Plays the scene named by story_id_ through the dialog player and, once its dialog closes,
 * records it and picks the next screen. The id has to be set before the screen is entered, because
 * EnterState reads it for both the music and the dialog. StoryEnd does the recording and routing,
 * and Update calls it again when the dialog closed during the fade-in.
 */
#include "dialog/StateStory.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "dialog/DialogManager.h"
#include "dialog/MessageManager.h"
#include "dialog/SaveLoadListManager.h"
#include "front/StateVideoPlayback.h"
#include "input/PadHandler.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/CursorManager.h"
#include "services/SoundManager.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

constexpr float MUSIC_FADE = 0.5f;
constexpr float EFFECTS_FADE = 1.0f;
// The music that the prologue keeps if it is already playing.
constexpr char PROLOGUE_MUSIC[] = "STORY";
constexpr int FAREWELL_TITLE_MUSIC = 3;

// Scenes that go on under the music of the scene before them.
bool KeepsTheMusic(const std::string& story_id) {
  constexpr const char* KEEPERS[] = {story::SEARCH, story::SEARCH_FOUND, story::SECOND_THOUGHTS};
  return std::ranges::any_of(KEEPERS, [&](const char* id) { return story_id == id; });
}

void PlayFilm(const char* movie) {
  Sound().StopMU(MUSIC_FADE);
  Ui().GetState<StateVideoPlayback>().SetMovieName(movie);
  Cursor().ShowCustomCursor(false);
  Ui().ChangeState(UIManager::STATE_VIDEOPLAYBACK);
}

// After either game ending: the achievements of that ending, and a question whether to keep the game.
void AskToSaveTheEnding(AchievementCategory category, EEnding ending, const char* question, SaveThumbnailMode mode) {
  // No screen is changed here directly: the story screen stays up under the question until one of
  // its two callbacks runs, the first opening the save list and the second going to the start
  // screen.
  Data().RetestAchievements(category);
  Save().SetEnding(ending);
  Cursor().ShowCustomCursor(true);
  Messages().AddConfirmMessage(
      Localize("UI", "common", question), [mode] { SaveLoadList().OpenSaveList(mode); },
      [] { Ui().ChangeState(UIManager::STATE_START); });
}

class ConsoleInputHandlerStateStory : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateStory(StateStory& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABR, [&state] { state.OnCanvasClick(); }}}}) {}
};

}  // namespace

StateStory::StateStory(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
StateStory::~StateStory() = default;

void StateStory::Init() {
  StateBase::Init();
  pad_ = std::make_unique<ConsoleInputHandlerStateStory>(*this);
  Hide(true, EFFECT_NONE);
}

void StateStory::EnterState() {
  StateBase::EnterState();
  pad_->Push();
  // Cleared on entry, so that an ending put off during an earlier visit cannot cut the new scene
  // short.
  ends_after_fade_ = false;
  if (story_id_ == story::PROLOGUE) {
    if (Sound().CurMUName() != PROLOGUE_MUSIC) Sound().StopMU(MUSIC_FADE);
  } else if (!KeepsTheMusic(story_id_)) {
    Sound().StopMU(MUSIC_FADE);
  }
  const Ref<StateStory> self = this;
  Dialogs().StartDialog(story_id_, [self] {
    if (self) self->StoryEnd();
  });
  Hide(false, EFFECT_FADELONGER);
}

float StateStory::LeaveState() {
  StateBase::LeaveState();
  // Runs on every exit, whichever route StoryEnd took. For a scene started by StoryManager this is
  // where its StoryEnd clears the running story.
  if (callback_) callback_();
  pad_->Remove();
  Hide(true, EFFECT_FADELONG);
  return FADELONG_TIME;
}

void StateStory::Update() {
  StateBase::Update();
  // The screen cannot be left while it fades in, so a scene skipped that soon is routed on once the fade is over.
  if (IsActive() && ends_after_fade_ && !IsFading()) {
    ends_after_fade_ = false;
    StoryEnd();
  }
}

void StateStory::StoryEnd() {
  // An ending reported while the screen is not active is dropped, so nothing is recorded or routed
  // twice from outside it.
  if (!IsActive()) return;
  if (FadeFlag() == FADING_IN) {
    ends_after_fade_ = true;
    return;
  }
  Sound().StopAllSE(EFFECTS_FADE);
  // A replay leaves before the recording below, so it marks nothing as read, unlocks no album
  // entry and never reaches the films or ending questions.
  if (in_album_) {
    Ui().ChangeState(STATE_EVENTS);
    Dialogs().EnableQuitButton(false);
    return;
  }

  // StoryManager starts only unread scenes from its rules, so without this mark the same scene
  // would come due again at the next check.
  Save().SetStoryRead(story_id_);
  // Not every scene belongs to the album: only ids found in the events list are unlocked there.
  const auto events = Data().GetEventsItems();
  if (std::ranges::find(events, story_id_) != events.end()) Save().UnlockAlbumEvent(story_id_);

  if (story_id_ == story::OPENING) {
    PlayFilm("opening");
  } else if (story_id_ == story::GOOD_FAREWELL) {
    Sound().StopMU(MUSIC_FADE);
    Save().SetTitleScreenBackgroundMusic(FAREWELL_TITLE_MUSIC);
    Cursor().ShowCustomCursor(false);
    Ui().ChangeState(STATE_FINAL);
  } else if (story_id_ == story::BAD_CLOSING) {
    PlayFilm("staff_b");
  } else if (story_id_ == story::GOOD_EPILOGUE) {
    AskToSaveTheEnding(AchievementCategory::TrueEnding, ENDING_GOOD, "SAVE_GOOD_ENDING", SaveThumbnailMode::TrueEnding);
  } else if (story_id_ == story::BAD_EPILOGUE) {
    AskToSaveTheEnding(AchievementCategory::CommonEnding, ENDING_BAD, "SAVE_BAD_ENDING",
                       SaveThumbnailMode::CommonEnding);
  } else if (story_id_ == story::QUIT_WITH_SAVE || story_id_ == story::QUIT_WITHOUT_SAVE) {
    // The change to the start screen sits in the callback of the save, not after the call, so it
    // waits for the save to report back.
    DataSaver::SaveSystemData([] { Ui().ChangeState(STATE_START); });
  } else if (story_id_ == story::SECOND_THOUGHTS) {
    Save().SetFlagValue(story_flag::MASTER_NAME, "B");
    Ui().ChangeState(STATE_MENULEVEL);
  } else {
    Ui().ChangeState(STATE_MENULEVEL);
  }
}
