// Kept apart from the rest of the screen manager: this reaches into the letter screen, and so is linked only into a
// program that calls it.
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
