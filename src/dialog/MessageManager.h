// Shows queued messages one at a time above every screen; beside them, achievement toasts and the kiosk's countdown.
#pragma once

#include <deque>
#include <memory>

#include "dialog/Message.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"

namespace engine {
class Node;
}

class AchievementToast;
class MessageBox;
class PadHandler;

// Texts are given already localised.
class MessageManager : public engine::Tracked {
 public:
  enum class Direction { Left, Right, Down, Up };

  MessageManager();
  ~MessageManager();

  void Init();
  void Update();

  // Current or queued.
  bool IsShowingMessage() const { return cur_msg_ || !messages_.empty(); }
  bool IsShowingAchievementMessage() const;
  // Null between messages.
  const Message* CurrentMessage() const { return cur_msg_ ? &*cur_msg_ : nullptr; }

  void AddMessage(Message message) { messages_.push_back(std::move(message)); }
  void AddMessage(MessageType type, std::string content, int line_count = 1);
  void AddConfirmMessage(std::string content, std::function<void()> callback, std::function<void()> callback_no = {});
  void AddOptionsMessage(std::vector<std::string> options, Message::ChoiceCallback callback, std::string flag_key = {});
  // Drops every list of options, showing or queued, without an answer.
  void CancelOptionsMessages();
  void ReleaseBlockingMessage();
  void AddAchievementMessage(std::string id);

  void ShowMessageForAutoReset(float seconds);
  void HideMessageForAutoReset();

  // Closes a notice or a veil that is fully shown, and answers whether it did.
  bool OnClick();
  void OnButtonDirection(Direction direction);
  void OnButtonConfirm();
  void OnButtonCancel();

  // For the map: an Unlock or Blocking message has come up with a block to reveal; or, block or none, was dismissed.
  engine::Signal<const Message&> reveal_started;
  engine::Signal<const Message&> reveal_dismissed;

 private:
  bool IsShown() const { return cur_msg_ && cur_msg_->state_ == Message::STATE_SHOWN; }
  bool AsksForAnAnswer() const;
  bool RevealsALetter() const;
  MessageBox* CurrentBox() const;
  void ShowMessage();
  void HandleMessage();
  void Answer();
  void DisappearMessage();
  void ReleaseMessage();
  void CallBack();

  std::deque<Message> messages_;
  std::optional<Message> cur_msg_;
  engine::Timer timer_;
  engine::Ref<engine::Node> mask_;
  engine::Ref<engine::Node> auto_reset_;
  std::unique_ptr<MessageBox> notice_;
  std::unique_ptr<MessageBox> confirm_;
  std::unique_ptr<MessageBox> options_;
  std::unique_ptr<AchievementToast> toast_;
  std::unique_ptr<PadHandler> handler_;
};
