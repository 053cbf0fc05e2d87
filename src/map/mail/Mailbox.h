// The mailbox over the map: the letters that have become playable wait in it until the player picks them, and each
// side is then announced, its line drawn to it, and the letter unlocked.
#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "map/mail/MailQueue.h"

namespace engine {
class Image;
}

class LevelBlockLogicV5;
class StateMenuLevel2;

class Mailbox {
 public:
  enum LevelUnlockStyle { NO_UNLOCK, PARTIALLY_UNLOCK, FULLY_UNLOCK };
  // Where it rests, from the bottom left.
  static constexpr float MAILBOX_X = 148;
  static constexpr float MAILBOX_Y = 170;
  static constexpr float SLIDE_FROM = 200;
  static constexpr engine::Vec2 MARK_OFFSET{70, 80};  // the new-mail mark, at the mailbox's flag
  static constexpr float ENVELOPE_FADE = 0.1f;

  Mailbox(StateMenuLevel2& map, engine::Node& canvas_child);

  // On entering the map: gathers what waits, opens the first letter of a new game at once, and delivers the god's
  // mails without the mailbox.
  void UpdateLevelsToUnlock();
  UnlockIds CheckNewUnlock(LevelUnlockStyle style);
  void UnlockLevels(const UnlockIds& ids);

  void Load(bool open, bool filled);
  void AnimateGod(float duration);
  void HideAll();
  bool IsShown() const;
  bool IsOpen() const { return is_open_; }

  void OnClicked();
  void OpenMailbox();
  void Close();
  void NoNewMail();
  void Pick();

  MailQueue& Queue() { return queue_; }
  const MailQueue& Queue() const { return queue_; }
  // A god's mail whose veil waits until its block is on the map.
  engine::Ref<LevelBlockLogicV5> UnlockingLevelWithBlockingMessage;

 private:
  void EnableNextMessage();
  void PlayVoice(const std::string& voice);
  // While a side is announced, its subtitle reads above the messages' backdrop that dims the map.
  void LiftSubtitle(bool above_messages);

  StateMenuLevel2& map_;
  MailQueue queue_;
  engine::Ref<engine::Image> mailbox_;
  engine::Ref<engine::Node> mark_;
  engine::Ref<engine::Node> button_;
  std::array<engine::Ref<engine::Image>, MailQueue::ENVELOPES> mails_;
  std::array<engine::Ref<engine::Image>, MailQueue::ENVELOPES> lines_;
  engine::Ref<engine::Node> subtitle_;
  bool is_open_ = false;
};
