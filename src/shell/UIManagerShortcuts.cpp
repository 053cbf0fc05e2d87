// Kept apart from the rest of the screen manager: these reach into the letter and story screens, and so are linked
// only into a program that calls them.
#include "dialog/DialogManager.h"
#include "dialog/StateStory.h"
#include "letter/StateLetter2.h"
#include "services/SoundManager.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

namespace {

constexpr float MUSIC_FADE_TIME = 0.5f;

}  // namespace

void UIManager::SelectLetter(const std::string& level_id, const std::string& name_code) {
  GetState<StateLetter2>().SetLevelID(level_id, name_code);
  if (!Utility::IsGodsMail(level_id)) Sound().StopMU(MUSIC_FADE_TIME);
  ChangeState(STATE_LETTER);
}

void UIManager::ReadStory(const std::string& story_id, std::function<void()> callback, bool in_album) {
  auto& story = GetState<StateStory>();
  story.SetStoryID(story_id);
  story.SetCallback(std::move(callback));
  story.SetInAlbum(in_album);
  Dialogs().EnableQuitButton(in_album);
}
