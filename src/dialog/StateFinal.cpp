/*
 * Shows one line of text over music and leaves by itself for the staff film. Both timers start on
 * entry and are cancelled on leaving.
 */
#include "dialog/StateFinal.h"

#include "engine/core/Timer.h"
#include "engine/ui/Text.h"
#include "front/StateVideoPlayback.h"
#include "services/CursorManager.h"
#include "services/SoundManager.h"
#include "services/TweenManager.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr float TEXT_DELAY = 1.0f;
constexpr float TEXT_FADE_IN = 0.1f;
constexpr float TEXT_FADE_OUT = 0.5f;
// From the entry: the line goes, and then the card.
constexpr double FADE_OUT_AT = 14.0;
// The text's fade starts at 14.0 s and takes 0.5 s, so it has just ended.
constexpr double LEAVE_AT = 14.5;
constexpr char MUSIC[] = "chains_final";
constexpr char STAFF_FILM[] = "staff_a";

}  // namespace

void StateFinal::Init() {
  StateBase::Init();
  txt_final_ = &Find<Text>("Text");
  Hide(true, EFFECT_NONE);
}

void StateFinal::EnterState() {
  StateBase::EnterState();
  txt_final_->SetColor(WHITE.WithAlpha(0));
  LocalizedText::SafeRefresh(txt_final_->GetNode().Get<LocalizedText>());
  // Set after the refresh, so that this line is the one that stays.
  txt_final_->SetText(Localize("UI", "common", "PRESENT_BY"));
  Hide(false, EFFECT_FADELONGER);
  Tweens().AddTweenAlpha(txt_final_, 1, TEXT_FADE_IN, TEXT_DELAY);
  Sound().PlayMU(MUSIC, false, 0, 0, false);
  fade_out_timer_.Start(FADE_OUT_AT, [this] { FadeOut(); });
  leave_timer_.Start(LEAVE_AT, [this] { Leave(); });
}

float StateFinal::LeaveState() {
  StateBase::LeaveState();
  // Without the cancels, leaving early would let Leave() change the screen later from somewhere
  // else.
  fade_out_timer_.Cancel();
  leave_timer_.Cancel();
  Hide(true, EFFECT_FADELONG);
  return FADELONG_TIME;
}

void StateFinal::FadeOut() { Tweens().AddTweenAlpha(txt_final_, 0, TEXT_FADE_OUT); }

void StateFinal::Leave() {
  // The film is named before the change, so that the video screen has it on entry.
  Ui().GetState<StateVideoPlayback>().SetMovieName(STAFF_FILM);
  Cursor().ShowCustomCursor(false);
  Ui().ChangeState(STATE_VIDEOPLAYBACK);
}
