/*
 * Runs a queue of messages through a single slot, cur_msg_. Update fills the slot when it is
 * empty, ShowMessage hands the message to the box for its type, and timer_ carries it from
 * appearing to shown and from disappearing to release. Input counts only in the shown state: a
 * notice closes through OnClick, a question through Answer, and both end in ReleaseMessage, which
 * runs the callback and empties the slot. A veil has no box, so it skips both waits. Init must
 * come before Update. Toasts run beside the queue and take no part in it.
 */
#include "dialog/MessageManager.h"

#include <fmt/format.h>

#include "dialog/messages/AchievementToast.h"
#include "dialog/messages/ConfirmBox.h"
#include "dialog/messages/NoticeBox.h"
#include "dialog/messages/OptionsBox.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "input/PadHandler.h"
#include "services/SoundManager.h"
#include "shell/Game.h"

using namespace engine;

namespace {

class ConsoleInputHandlerMessageManager : public PadHandler {
 public:
  explicit ConsoleInputHandlerMessageManager(MessageManager& manager) : PadHandler(TableFor(manager)) {}

 private:
  // Static, because it runs for the base's constructor argument, before this object exists.
  static PadTable TableFor(MessageManager& manager) {
    using enum ConsoleInputAbstractButton;
    using enum MessageManager::Direction;
    // The inner lambda copies way, which is gone once go returns, but refers to the manager, which
    // must outlive the handler.
    const auto go = [&](MessageManager::Direction way) { return [&manager, way] { manager.OnButtonDirection(way); }; };
    return {.presses = {{DPL, go(Left)},
                        {LSL, go(Left)},
                        {DPR, go(Right)},
                        {LSR, go(Right)},
                        {DPD, go(Down)},
                        {LSD, go(Down)},
                        {DPU, go(Up)},
                        {LSU, go(Up)},
                        {ABR, [&] { manager.OnButtonConfirm(); }},
                        {ABD, [&] { manager.OnButtonCancel(); }}}};
  }
};

}  // namespace

// Defaulted here, where the boxes and the pad handler are complete types, as unique_ptr needs to
// delete them; the header only declares them.
MessageManager::MessageManager() = default;
MessageManager::~MessageManager() = default;

void MessageManager::Init() {
  const Node& canvas = Scene::Current().Require("CanvasMessage");
  mask_ = &canvas.Require("BG");
  auto_reset_ = &canvas.Require("BGMsgForAutoReset");
  notice_ = std::make_unique<NoticeBox>(canvas.Require("BGMsg"));
  // The two boxes that ask get Answer as their way back; the notice gets none, since OnClick
  // closes it.
  confirm_ = std::make_unique<ConfirmBox>(canvas.Require("BGMsgConfirm"), [this] { Answer(); });
  options_ = std::make_unique<OptionsBox>(canvas.Require("BGMsgOptions"), [this] { Answer(); });
  toast_ = std::make_unique<AchievementToast>(canvas.Require("BGMsgAchievement"));
  handler_ = std::make_unique<ConsoleInputHandlerMessageManager>(*this);
  mask_->SetActive(false);
  HideMessageForAutoReset();
}

void MessageManager::Update() {
  // The only place that brings up a message, so one queued by a callback waits for the next
  // Update.
  if (!cur_msg_ && !messages_.empty()) ShowMessage();
  if (IsShown() && CurrentBox()) {
    if (AsksForAnAnswer()) {
      CurrentBox()->FollowPointer();
    } else if (Input::KeyPressed(Key::Space)) {
      OnClick();
    }
  }
  toast_->Update();
}

bool MessageManager::IsShowingAchievementMessage() const { return toast_->IsBusy(); }
void MessageManager::AddAchievementMessage(std::string id) { toast_->Add(std::move(id)); }

void MessageManager::AddMessage(MessageType type, std::string content, int line_count) {
  AddMessage({.type_ = type, .content_ = std::move(content), .line_count_ = line_count});
}

void MessageManager::AddConfirmMessage(std::string content, std::function<void()> callback,
                                       std::function<void()> callback_no) {
  // callback_ stands for Yes. With callback_no_ empty, No just closes the box.
  AddMessage({.type_ = MessageType::Confirm,
              .content_ = std::move(content),
              .callback_ = std::move(callback),
              .callback_no_ = std::move(callback_no)});
}

void MessageManager::AddOptionsMessage(std::vector<std::string> options, Message::ChoiceCallback callback,
                                       std::string flag_key) {
  AddMessage({.type_ = MessageType::Options,
              .options_contents_ = std::move(options),
              .flag_key_ = std::move(flag_key),
              .arg_callback_ = std::move(callback)});
}

void MessageManager::CancelOptionsMessages() {
  std::erase_if(messages_, [](const Message& message) { return message.type_ == MessageType::Options; });
  // One that is calling back has been answered, and is on its way out already.
  if (!cur_msg_ || cur_msg_->type_ != MessageType::Options || !cur_msg_->arg_callback_) return;
  // With the callback gone, the release has nothing to call, so the list ends unanswered.
  cur_msg_->arg_callback_ = nullptr;
  ReleaseMessage();
}

// A veil still waiting in the queue is left there and comes up later.
void MessageManager::ReleaseBlockingMessage() {
  if (IsShown() && cur_msg_->type_ == MessageType::Blocking) ReleaseMessage();
}

bool MessageManager::AsksForAnAnswer() const {
  return cur_msg_->type_ == MessageType::Confirm || cur_msg_->type_ == MessageType::Options;
}

bool MessageManager::RevealsALetter() const {
  return cur_msg_->type_ == MessageType::Unlock || cur_msg_->type_ == MessageType::Blocking;
}

// Needs a current message. Null for a veil, so callers must check; Normal and Unlock share the
// notice box.
MessageBox* MessageManager::CurrentBox() const {
  switch (cur_msg_->type_) {
    case MessageType::Confirm: return confirm_.get();
    case MessageType::Options: return options_.get();
    case MessageType::Blocking: return nullptr;
    default: return notice_.get();
  }
}

void MessageManager::ShowMessage() {
  cur_msg_ = std::move(messages_.front());
  messages_.pop_front();
  handler_->Push();
  mask_->SetActive(true);
  if (MessageBox* box = CurrentBox()) {
    cur_msg_->state_ = Message::STATE_APPEARING;
    timer_.Start(box->Appear(*cur_msg_), [this] { HandleMessage(); });
  } else {
    HandleMessage();
  }
  // A veil is already in the shown state when this goes out, while an Unlock notice is still
  // appearing.
  if (RevealsALetter() && cur_msg_->lbl_) reveal_started.Emit(*cur_msg_);
}

void MessageManager::HandleMessage() {
  cur_msg_->state_ = Message::STATE_SHOWN;
  if (MessageBox* box = CurrentBox()) box->OnShown();
}

bool MessageManager::OnClick() {
  if (!IsShown() || AsksForAnAnswer()) return false;
  if (RevealsALetter()) reveal_dismissed.Emit(*cur_msg_);
  // A listener of reveal_dismissed may have released the message, which leaves cur_msg_ empty.
  if (IsShown()) DisappearMessage();
  return true;
}

// Left and Right work on a question, Down and Up on a list; the other pair is ignored.
void MessageManager::OnButtonDirection(Direction direction) {
  if (!IsShown()) return;
  const bool sideways = direction == Direction::Left || direction == Direction::Right;
  if (cur_msg_->type_ != (sideways ? MessageType::Confirm : MessageType::Options)) return;
  CurrentBox()->Step(direction == Direction::Right || direction == Direction::Down ? 1 : -1);
}

void MessageManager::OnButtonConfirm() {
  if (!IsShown()) return;
  if (!AsksForAnAnswer()) {
    OnClick();
  } else if (CurrentBox()->EntryIndex() >= 0) {
    // Also when the pointer has left that entry: a question then takes it as No, a list as its last entry.
    Answer();
  }
}

void MessageManager::OnButtonCancel() {
  if (!IsShown()) return;
  if (cur_msg_->type_ == MessageType::Confirm) {
    // No must be armed before the answer, because CallBack reads the armed entry once the box has
    // faded.
    static_cast<ConfirmBox&>(*confirm_).ArmNoUnseen();
    Answer();
  } else if (cur_msg_->type_ != MessageType::Blocking) {
    // OnClick turns down a list of options, so Cancel leaves one open.
    OnClick();
  }
}

void MessageManager::Answer() {
  Sound().PlayButtonClick1();
  DisappearMessage();
}

void MessageManager::DisappearMessage() {
  MessageBox* box = CurrentBox();
  if (!box) return ReleaseMessage();
  cur_msg_->state_ = Message::STATE_DISAPPEARING;
  timer_.Start(box->Disappear(), [this] { ReleaseMessage(); });
}

void MessageManager::ReleaseMessage() {
  // A cancelled list may still be appearing. Its pending HandleMessage would otherwise meet an
  // empty cur_msg_, or the next message.
  timer_.Cancel();
  // So that a callback cannot release the same message again.
  cur_msg_->state_ = Message::STATE_DISAPPEARING;
  handler_->Remove();
  CallBack();
  // Comes after CallBack, which reads the answer from the box; the message does not store it.
  if (MessageBox* box = CurrentBox()) box->Hide();
  cur_msg_.reset();
  mask_->SetActive(false);
}

void MessageManager::CallBack() {
  Message& message = *cur_msg_;
  if (message.type_ == MessageType::Options) {
    // Taken out before the call, so that CancelOptionsMessages, if the callback uses it, finds the
    // list answered and does not release it a second time.
    const auto callback = std::exchange(message.arg_callback_, nullptr);
    // An index of -1 is reported as 0.
    if (callback) callback(message.flag_key_, std::max(options_->EntryIndex(), 0));
    return;
  }
  const bool refused = message.type_ == MessageType::Confirm && confirm_->Armed() != ConfirmBox::YES;
  if (const auto& callback = refused ? message.callback_no_ : message.callback_) callback();
}

void MessageManager::ShowMessageForAutoReset(float seconds) {
  auto_reset_->SetActive(true);
  // The cast drops the fraction: 4.9 seconds show as 4, and anything under one second as 0.
  auto_reset_->Require<Text>("Text").SetText(
      fmt::format("{0} second(s) before auto-reset\n距离自动重启还有：{0}s", static_cast<int>(seconds)));
}

void MessageManager::HideMessageForAutoReset() { auto_reset_->SetActive(false); }
