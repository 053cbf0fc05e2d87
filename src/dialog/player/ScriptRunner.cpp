/*
 * Holds the list of step ids of the running dialog and an index into it, and moves on by input, by
 * a delay or by the narration timer. Load fills the list, Begin shows the first step or leaves
 * that to a pending delay, and Update counts delays down. Choices either swap the list for another
 * dialog's or record a flag and go on. Callbacks that may come late are tied to a step token, so
 * that they do nothing once it has changed.
 */
#include "dialog/player/ScriptRunner.h"

#include "data/Catalogues.h"
#include "data/DataManager.h"
#include "dialog/MessageManager.h"
#include "dialog/player/ClickToPlay.h"
#include "dialog/player/SpeechBox.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "save/SaveData.h"
#include "services/CursorManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

constexpr std::string_view STORY_PREFIX = "STORY";

}  // namespace

bool ScriptRunner::IsStoryId(std::string_view id) { return id.starts_with(STORY_PREFIX); }
bool ScriptRunner::IsReplay() { return Ui().PreviousState() == UIManager::STATE_EVENTS; }

ScriptRunner::ScriptRunner(Parts parts) : parts_(std::move(parts)) {}
ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::Load(const std::string& dialog_id) {
  Clear();
  start_story_id_ = cur_story_id_ = dialog_id;
  if (!Data().HasDialog(dialog_id)) LogError("Dialog: there is no dialog \"{}\"", dialog_id);
  cur_dc_ids_ = Data().GetDialog(dialog_id);
  if (IsStoryId(dialog_id)) {
    // ShowNext adds one before it shows a step, so -1 makes the first step index 0 when the delay
    // ends. Other dialogs keep the 0 from Clear, as Begin shows that index directly.
    cur_dc_id_index_ = -1;
    Wait(STORY_PRE_DELAY);
  }
}

void ScriptRunner::Load(std::vector<std::string> dcids) {
  Clear();
  cur_dc_ids_ = std::move(dcids);
}

void ScriptRunner::Begin() {
  if (!delay_pending_) RefreshDialog();
}

void ScriptRunner::Clear() {
  if (options_shown_) Messages().CancelOptionsMessages();
  narration_timer_.Cancel();
  // Actions wrapped by WhileCurrent before this point no longer match the token and do nothing.
  ++step_token_;
  cur_dc_ids_.reset();
  cur_dc_id_index_ = 0;
  cur_dc_ = nullptr;
  start_story_id_.clear();
  cur_story_id_.clear();
  delay_time_ = 0;
  delay_pending_ = false;
  options_shown_ = false;
}

bool ScriptRunner::Update() {
  if (!delay_pending_) return false;
  delay_time_ -= Time::Delta();
  if (delay_time_ > 0) return true;
  delay_time_ = 0;
  // Cleared before ShowNext, since the next step may start a wait of its own, which clearing
  // afterwards would wipe out. The frame still counts as taken.
  delay_pending_ = false;
  ShowNext();
  return true;
}

void ScriptRunner::Wait(float seconds) {
  delay_time_ = seconds > 0 ? seconds : MINIMUM_DELAY;
  delay_pending_ = true;
}

void ScriptRunner::ShowNext() {
  ++cur_dc_id_index_;
  RefreshDialog();
}

void ScriptRunner::Advance() {
  if (!IsInDialog()) return parts_.close();
  ShowNext();
  // The step may have closed the dialog, and its callback started another, which must be left alone.
  if (IsInDialog() && Utility::IsFastSkipping()) parts_.box.ForceSkipDialog();
}

void ScriptRunner::OnConfirmGeneral() {
  if (parts_.box.IsRevealing()) return parts_.box.ForceSkipDialog();
  Advance();
}

bool ScriptRunner::IsNarration() const { return cur_dc_ && cur_dc_->param_1_ == "story"; }

std::optional<std::string> ScriptRunner::StepText() const {
  return LocalizeWithPlatformSupport("DIALOG", "content", cur_dc_->dc_id_);
}

// The token is copied when the wrapper is made. One made at token 7 does nothing after Clear has
// raised it to 8.
std::function<void()> ScriptRunner::WhileCurrent(std::function<void()> action) {
  return [this, token = step_token_, action = std::move(action)] {
    if (token == step_token_) action();
  };
}

void ScriptRunner::OnDialogEnded() {
  if (!IsNarration()) return parts_.box.ShowNextMarker(true);
  narration_timer_.Start(NARRATION_PAUSE, WhileCurrent([this] { OnConfirmGeneral(); }));
}

void ScriptRunner::ForceEndDialog() {
  parts_.box.ForceEndLine();
  if (cur_dc_ && !IsNarration()) parts_.box.ShowNextMarker(true);
}

// Has to run while cur_story_id_ still names the dialog being left, which is why ReplaceDialog
// calls it first.
void ScriptRunner::MarkRead() const {
  if (IsStoryId(cur_story_id_) && !IsReplay()) Save().SetStoryRead(cur_story_id_);
}

// Leaves the index at -1, so the caller has to follow with ShowNext or nothing of the new dialog
// appears. The start id stays as loaded, and only the current id changes.
void ScriptRunner::ReplaceDialog(const std::string& id) {
  MarkRead();
  parts_.box.ShowNextMarker(false);
  if (!Data().HasDialog(id)) LogError("Dialog {}: there is no dialog \"{}\" to go on with", cur_story_id_, id);
  cur_story_id_ = id;
  cur_dc_ids_ = Data().GetDialog(id);
  cur_dc_id_index_ = -1;
}

void ScriptRunner::SwitchDialog(int index) {
  // The option's letter is added to the current id: option 1 in "STORY_X" goes on with "STORY_XB",
  // and option 0 there leads to "STORY_XBA".
  ReplaceDialog(cur_story_id_ + static_cast<char>('A' + index));
  parts_.hotspots.End();
  Cursor().ShowCustomCursor(false);
  options_shown_ = false;
  ShowNext();
}

// Option 2 is stored as "C". The dialog itself stays the same, and its next step follows when the
// minimum delay has run out in Update.
void ScriptRunner::SetFlag(const std::string& flag_key, int index) {
  if (!IsReplay()) Save().SetFlagValue(flag_key, std::string(1, static_cast<char>('A' + index)));
  parts_.hotspots.End();
  Cursor().ShowCustomCursor(false);
  options_shown_ = false;
  Wait(MINIMUM_DELAY);
}

void ScriptRunner::OnConfirmClickToPlay(Vec2 point) { SwitchClickToPlay(parts_.hotspots.SpotAt(point)); }

void ScriptRunner::SwitchClickToPlay(int spot) {
  ReplaceDialog(parts_.hotspots.PickSpot(spot));
  parts_.hotspots.End();
  if (Cursor().UseCustomCursor()) Cursor().ShowCustomCursor(false);
  options_shown_ = false;
  ShowNext();
}
