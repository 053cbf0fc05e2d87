// What the screen manager does for the screens besides changing them: the picture layers, the overlay, the red line,
// the debug buttons.
#include "dialog/MessageManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/utility/Platform.h"
#include "shell/BusySigns.h"
#include "shell/CgCamera.h"
#include "shell/Game.h"
#include "shell/RedLine.h"
#include "shell/UIManager.h"
#include "text/LetterEvents.h"

using namespace engine;

namespace {

// The rumbles that the vibration test goes through; a zero one only stops the pad.
constexpr Vec2 VIBRATION_PRESETS[] = {{2, 4}, {5, 5}, {8, 8}, {8, 20}, {0, 0}, {1.5f, 1.5f}};
constexpr std::string_view TEST_ACHIEVEMENT = "EVENT_12";

}  // namespace

// Asks the current screen anew on each call where neither a console nor a phone is detected; on
// those two the first measurement serves every later screen as well. With no current screen it
// returns before touching canvas_scale_, so the negative x that marks it as unmeasured survives
// until a screen can be asked.
Vec2 UIManager::GetCanvasScale() {
  const StateBase* screen = GetState(state_);
  if (!screen) return {0, 0};
  if (!Utility::IsConsolePlatform() && !Utility::IsMobile()) return screen->GetCanvasScale();
  if (canvas_scale_.x < 0) canvas_scale_ = screen->GetCanvasScale();
  return canvas_scale_;
}

// The alpha in the argument is dropped, so ShakeCamera can pass BLACK without making a clear
// overlay visible.
void UIManager::SetOverlayColor(Color color) {
  img_overlay_background_->SetColor(color.WithAlpha(img_overlay_background_->Alpha()));
}

void UIManager::SetOverlayAlpha(float alpha) {
  img_overlay_background_->SetAlpha(alpha);
  img_overlay_background_->SetPointerTarget(alpha > 0);
}

bool UIManager::IsSavingInBlack() const { return save_animation_->IsSavingInBlack(); }

int UIManager::RedLineScreen(RedLineSource source) {
  switch (source) {
    case RedLineSource::Letter_Prev:
    case RedLineSource::Letter_Next: return STATE_LETTER;
    case RedLineSource::Ending_Prev:
    case RedLineSource::Ending_Next: return STATE_ENDING;
    case RedLineSource::AllEndings_Prev:
    case RedLineSource::AllEndings_Next: return STATE_ALLENDINGS;
    case RedLineSource::False: break;
  }
  return STATE_SMALLEST;
}

void UIManager::SetRedLineContinuation(RedLineSource source, RedLineContinuation continuation) {
  redline_continuations_[source] = std::move(continuation);
}

// The source is recorded only when the line actually starts, so a second request cannot redirect
// the one under way. Hiding leaves redline_source_ as it was. A line shown with the default source
// has nothing to go on with: ReadNextLetterContinue returns at once.
void UIManager::ShowRedLine(bool show, RedLineSource source) {
  if (show && !redline_->IsShowing()) {
    redline_source_ = source;
    redline_->Show();
  } else if (!show && redline_->IsShowing()) {
    redline_->Hide();
  }
}

bool UIManager::IsRedLineShowing() const { return redline_->IsShowing(); }

void UIManager::ReadNextLetterContinue() {
  if (redline_source_ == RedLineSource::False) return;
  // The player may have left the screen while the sheet came down.
  if (state_ != RedLineScreen(redline_source_)) {
    return LogError("ReadNextLetterContinue State Error: current {}", state_);
  }
  const auto continuation = redline_continuations_.find(redline_source_);
  if (continuation == redline_continuations_.end()) {
    return LogError("ReadNextLetterContinue: nothing follows the red line of screen {}", state_);
  }
  continuation->second(*GetState(state_));
}

void UIManager::TestAchievementMessage() { Messages().AddAchievementMessage(std::string(TEST_ACHIEVEMENT)); }

void UIManager::TestFinal() { ChangeState(STATE_FINAL); }

// Cancels first, so the zero preset amounts to a rest between two rumbles.
void UIManager::TestVibration() {
  LetterEventParamsCameraShake::CancelVibration();
  const Vec2 preset = VIBRATION_PRESETS[vib_state_count_];
  if (preset != Vec2{0, 0}) LetterEventParamsCameraShake::SetVibration(preset);
  // The count is static and so carries on from one manager to the next. With six presets, 5
  // becomes (5 + 1) % 6 = 0.
  vib_state_count_ = (vib_state_count_ + 1) % std::ssize(VIBRATION_PRESETS);
}

void UIManager::OnLetterClearLevelData() {
  if (const auto& game = Save().gameplay_save_) game->level_saves_.erase(GetLevelID());
  // The marking comes before the save attempt, and both run even when there is no gameplay save to
  // erase from.
  DataSaver::MarkGameDataModified();
  DataSaver::TryAutoSave();
}

void UIManager::StartLevel() {
  StateBase* board = GetState(STATE_PLAY);
  const StateBase* letter = GetState(STATE_LETTER);
  if (!board || !letter) return LogError("StartLevel: the letter and the board are not both there");
  // The board gets the letter's id before the change is requested, so the id is in place by the
  // time the board is entered.
  board->SetLevelID(letter->GetLevelID());
  ChangeState(STATE_PLAY);
}
