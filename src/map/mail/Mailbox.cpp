/*
 * Holds the letters that wait in queue_, shows them on the mailbox and announces a picked letter
 * row by row. UpdateLevelsToUnlock sorts the saved ids and the newly unlockable ones into the
 * queue; a click then opens the box through Load or hands the pick to the map. Pick starts
 * EnableNextMessage, which sends one message and is called again by that message's callback until
 * no row is left, when the letter's lock and its entry in the save's waiting list are cleared. The
 * queue, that saved list and is_open_ carry the state between these calls.
 */
#include "map/mail/Mailbox.h"

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "dialog/Message.h"
#include "dialog/MessageManager.h"
#include "dialog/TutorialManager.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/StateMenuLevel2.h"
#include "map/cursor/MapCursor.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/lines/MapLines.h"
#include "map/view/MapCamera.h"
#include "map/windows/RowWindows.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "services/TweenManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "text/LocalizationUtil.h"
#include "text/Localize.h"

using namespace engine;

namespace {

constexpr float SUBTITLE_FADE = 1;

std::string ClosedSprite() {
  return LocalizationUtil::IsLocalChina() ? "ui-menulevel/levelmenu200@mailbox_closed_cn"
                                          : "ui-menulevel/levelmenu200@mailbox_closed";
}

}  // namespace

Mailbox::Mailbox(StateMenuLevel2& map, Node& canvas_child) : map_(map) {
  mailbox_ = &canvas_child.Require<Image>("Mailbox");
  mark_ = &canvas_child.Require("MailboxNew");
  button_ = &canvas_child.Require("ScrollView/GodButton");
  subtitle_ = &canvas_child.Require("SubtitleHelp");
  // The slot number in the node names is the queue's slot number, so mails_[slot] and lines_[slot]
  // belong to the same envelope.
  for (int slot = 0; slot < MailQueue::ENVELOPES; ++slot) {
    mails_[slot] = &canvas_child.Require<Image>(fmt::format("Mailbox/Mail{}", slot));
    lines_[slot] = &canvas_child.Require<Image>(fmt::format("Mailbox/Mail{}/Line", slot));
  }
}

// The ids found are returned in every style. NO_UNLOCK refreshes the columns with an empty set,
// PARTIALLY_UNLOCK passes the ids to the columns, and FULLY_UNLOCK also runs UnlockLevels on them.
UnlockIds Mailbox::CheckNewUnlock(LevelUnlockStyle style) {
  const UnlockIds unlockable = Data().CheckUnlock(style == FULLY_UNLOCK);
  map_.RefreshColumns(style == NO_UNLOCK ? UnlockIds{} : unlockable);
  map_.RecalculateCharacterAreaPositions();
  if (style == FULLY_UNLOCK && !unlockable.empty()) UnlockLevels(unlockable);
  return unlockable;
}

void Mailbox::UnlockLevels(const UnlockIds& ids) {
  if (ids.empty()) return;
  map_.RecalculateCharacterAreaPositions();
  std::vector<LevelBlockLogicV5*> blocks;
  for (const std::string& id : ids) {
    for (int side = 0; side < Data().GetRowCount(id); ++side) {
      // A side without a block on the map is left out; the letter's other sides still go ahead.
      if (LevelBlockLogicV5* block = map_.GetLevelBlockLogic(Data().GetPersonNameCode(id, side), id)) {
        blocks.push_back(block);
      }
    }
  }
  for (LevelBlockLogicV5* block : blocks) map_.UpdateConnectingLinesFor(*block, ids);
  for (LevelBlockLogicV5* block : blocks) map_.ResetUnlockLevelAnimation(*block);
}

void Mailbox::UpdateLevelsToUnlock() {
  const UnlockIds saved = Save().GetLevelsToUnlock();
  const MailQueue::Arrival arrival = MailQueue::Arrive(saved, CheckNewUnlock(PARTIALLY_UNLOCK));
  // Emptied before the switch, so the first two cases leave nothing waiting; the other two fill
  // the queue again.
  queue_.SetWaiting({});
  switch (arrival.kind) {
    case MailQueue::Arrival::EMPTY: Load(false, false); break;
    case MailQueue::Arrival::FIRST_LETTER:
      CheckNewUnlock(FULLY_UNLOCK);
      Load(false, false);
      break;
    case MailQueue::Arrival::MAILBOX:
      queue_.SetWaiting(arrival.waiting);
      Load(false, true);
      if (arrival.new_letters) Sound().PlaySE("newletter");
      Save().SetLevelsToUnlock(arrival.waiting);
      break;
    case MailQueue::Arrival::GODS_MAILS:
      queue_.SetWaiting(arrival.waiting);
      // front() needs at least one id, so this kind of arrival must not carry an empty list.
      Save().SetLastLevelId(arrival.waiting.front());
      Save().SetLastNameCode(person::HERON);
      Save().SetLevelsToUnlock(arrival.waiting);
      break;
  }
  // Lines to letters already delivered show drawn in full.
  for (LevelBlockLogicV5* block : map_.AllLevels()) {
    if (block->IsLocked() || Holds(queue_.Waiting(), block->level_id_)) continue;
    map_.Lines().FinishConnectingLinesAnimation(*block);
  }
  is_open_ = false;
  map_.Refresh();
}

void Mailbox::Load(bool open, bool filled) {
  if (Image* mailbox = mailbox_.Get()) {
    mailbox->SetSprite(AssetLink<Sprite>::At(open ? "ui-menulevel/levelmenu200@mailbox_open" : ClosedSprite()));
  }
  // The mark depends on the mailbox node being active already. Loading while the mailbox is hidden
  // leaves the mark off, and AnimateGod sets it when the mailbox comes up.
  if (Node* mark = mark_.Get()) mark->SetActive(filled && map_.Camera().ZoomLevel() == 0 && IsShown());
  // Every envelope goes off first, so a slot that the queue no longer fills does not keep its old
  // picture.
  for (int slot = 0; slot < MailQueue::ENVELOPES; ++slot) {
    if (Image* mail = mails_[slot].Get()) mail->GetNode().SetActive(false);
  }
  if (!open) return;
  queue_.LoadEnvelopes();
  for (const auto& [row, slot] : queue_.Envelopes()) {
    Image* mail = mails_[slot].Get();
    Image* line = lines_[slot].Get();
    if (!mail || !line) continue;
    mail->GetNode().SetActive(true);
    // EnableNextMessage fades a taken envelope and its line to alpha 0, so both need full alpha
    // again before the slot is reused.
    mail->SetAlpha(1);
    line->SetColor(Data().GetPersonFigColor(Data().GetPersonNameCode(row.level_id, row.side)).WithAlpha(1));
  }
}

void Mailbox::AnimateGod(float duration) {
  for (Node* node : {&mailbox_.Get()->GetNode(), mark_.Get(), button_.Get()}) {
    if (node) node->SetActive(true);
  }
  // The loop above switched the mark on with the rest; this leaves it on only if letters wait.
  if (Node* mark = mark_.Get()) mark->SetActive(queue_.HasWaiting());
  // The mark rides on the mailbox as it slides in.
  Node& mailbox = mailbox_.Get()->GetNode();
  Node* mark = mark_.Get();
  const Vec2 resting_place{MAILBOX_X, MAILBOX_Y};
  const Vec2 mark_place = resting_place + MARK_OFFSET;
  // With a duration the mailbox starts at x = 148 - 200 = -52 and slides to 148, while the mark
  // goes from 18 to 218. Equal distance and duration keep them together. Zero or less puts both in
  // place at once.
  if (duration > 0) {
    mailbox.SetAnchoredPosition(resting_place - Vec2(SLIDE_FROM, 0));
    Tweens().AddTweenPosition(&mailbox, resting_place, duration);
    if (mark) {
      mark->SetAnchoredPosition(mark_place - Vec2(SLIDE_FROM, 0));
      Tweens().AddTweenPosition(mark, mark_place, duration);
    }
  } else {
    mailbox.SetAnchoredPosition(resting_place);
    if (mark) mark->SetAnchoredPosition(mark_place);
  }
}

void Mailbox::HideAll() {
  for (Node* node : {&mailbox_.Get()->GetNode(), mark_.Get(), button_.Get()}) {
    if (node) node->SetActive(false);
  }
}

bool Mailbox::IsShown() const {
  const Image* mailbox = mailbox_.Get();
  return mailbox && mailbox->GetNode().IsActive();
}

void Mailbox::OnClicked() {
  if (map_.IsFading() || map_.IsInEndingSwitchingMode() || map_.Camera().Scale() < 1) return;
  // A letter on show is dismissed first, and the same click then goes on to act on the mailbox.
  if (map_.Windows().HoldsLetter()) {
    // Windows on their way finish first.
    if (map_.Windows().IsBusy()) return;
    map_.ShowLevelInformation(nullptr, true);
  }
  // Tested before is_open_, so without waiting letters a click gives the empty notice whether the
  // box is open or closed.
  if (!queue_.HasWaiting()) {
    Sound().PlayButtonClick1();
    NoNewMail();
  } else if (is_open_) {
    map_.PickMails();
  } else {
    OpenMailbox();
  }
}

void Mailbox::OpenMailbox() {
  is_open_ = true;
  Sound().PlaySE("mailbox_open");
  Load(true, true);
  // The pad picks the mail now, not a letter.
  map_.Cursor().ShowFrame(false);
  map_.Refresh();
}

void Mailbox::Close() {
  map_.Cursor().ShowFrame(Utility::UseConsolePlatformControls());
  // Must come before is_open_ is cleared. Ending switching calls Close whether or not the box is
  // open, and a closed one stays silent.
  if (is_open_) Sound().PlaySE("mailbox_close");
  Load(false, queue_.HasWaiting());
  is_open_ = false;
  map_.Refresh();
}

void Mailbox::NoNewMail() {
  Messages().AddMessage(MessageType::Normal, Localize("UI", "levels", "LETTER_MAILBOX_EMPTY"));
}

void Mailbox::Pick() {
  if (!queue_.Pick()) return;
  EnableNextMessage();
}

// One step of the chain: Pick makes the first call and each message's callback the next. A letter
// with two rows takes three calls, one for each row and a last one that finds no row and finishes
// the letter.
void Mailbox::EnableNextMessage() {
  const std::string id = queue_.Picked();
  if (id.empty()) return;
  const int rows = Data().GetRowCount(id);
  const std::optional<int> row = queue_.NextRow(rows);
  if (!row) {
    // What is left of the last side's subtitle lies under whatever comes over the map next, a lesson for one.
    LiftSubtitle(false);
    // The lock and the waiting list are updated before CheckNewUnlock, so that the check runs with
    // this letter already delivered.
    Save().SetLock(id, false);
    Save().RemoveLevelFromLevelsToUnlock(id);
    CheckNewUnlock(PARTIALLY_UNLOCK);
    if (queue_.Delivered()) {
      // The god's mails come one after the other; there is no mailbox to pick the next from.
      Pick();
      return;
    }
    // While other letters wait the box stays open for the next pick.
    if (!queue_.HasWaiting()) {
      Close();
      if (Tutorials().CheckCloseMailbox()) HideAll();
    }
    map_.Refresh();
    return;
  }
  // UnlockLevels covers all sides of the letter by itself, so it runs with the first row only.
  if (*row == 0) UnlockLevels({id});
  const std::string title = Data().GetTitle(id, *row);
  LevelBlockLogicV5* block = map_.GetLevelBlockLogic(Data().GetPersonNameCode(id, *row), id);
  Message message;
  message.lbl_ = block;
  // The callback holds a plain this, so the mailbox has to exist for as long as the message can
  // call it.
  message.callback_ = [this] { EnableNextMessage(); };
  if (Utility::IsGodsMail(id)) {
    if (!block) {
      // A veil put up for a block that is not there would wait for it for ever: the next row follows at once.
      engine::LogError("The god's mail {} has no block for its row {}", id, *row);
      EnableNextMessage();
      return;
    }
    UnlockingLevelWithBlockingMessage = block;
    map_.Cursor().ShowFrame(false);
    message.type_ = MessageType::Blocking;
  } else {
    // A negative slot means that this row has no envelope on show, and there is nothing to fade.
    if (const int slot = queue_.TakeEnvelope({id, *row}); slot >= 0) {
      Tweens().AddTweenAlpha(mails_[slot], 0, ENVELOPE_FADE);
      Tweens().AddTweenAlpha(lines_[slot], 0, ENVELOPE_FADE);
    }
    if (const std::string& voice = Data().GetHelpVoice(id, *row); !voice.empty()) PlayVoice(voice);
    // Each row is announced on its own, but the letter's sides are joined once.
    if (block && !map_.HasInLevelConnectingLines(id) && Data().CheckUnlock(id) && !Holds(map_.LevelsToUnlock(), id)) {
      map_.DrawInLevelConnectingLinesFor(*block);
    }
    message.type_ = MessageType::Unlock;
    message.content_ = ReplaceAll(Localize("UI", "levels", "LETTER_NEW_COMING"), "[[[title]]]", title);
  }
  Messages().AddMessage(std::move(message));
}

// The voice's length sets how long the subtitle stays: after a voice of 3 seconds the fade begins
// and takes 1 more. A length of zero or less shows no subtitle.
void Mailbox::PlayVoice(const std::string& voice) {
  const float length = Sound().PlayVoice(voice);
  Node* subtitle = subtitle_.Get();
  if (length <= 0 || !subtitle) return;
  if (Text* text = subtitle->Get<Text>()) {
    LiftSubtitle(true);
    text->SetText(Localize("UI", "levels", "SUBTITLE_" + ToUpper(voice)));
    // The fade of the side before may still be waiting to begin; left alone it would take this one away mid-phrase.
    Tweens().RemoveTweens(text);
    text->SetAlpha(1);
    Tweens().AddTweenAlpha(text, 0, SUBTITLE_FADE, length);
  }
}

// Only the subtitle's own Canvas is switched. The node stays active and a fade under way is not
// removed.
void Mailbox::LiftSubtitle(bool above_messages) {
  if (Node* subtitle = subtitle_.Get()) {
    if (Canvas* canvas = subtitle->Get<Canvas>()) canvas->SetEnabled(above_messages);
  }
}
