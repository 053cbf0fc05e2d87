#include "dialog/MessageManager.h"
#include "gallery/Gallery.h"
#include "shell/GameManager.h"
#include "text/Localize.h"

TEST(MessageGallery, EveryKind) {
  Gallery game;
  game.Settle();
  Messages().AddMessage(MessageType::Normal, Localize("UI", "levels", "MESSAGE_RETURN_TO_TITLE"));
  Messages().AddAchievementMessage("FIRST_STEP");
  Messages().ShowMessageForAutoReset(9);
  game.WaitForMessage();
  game.Shoot("message-notice-and-toast");
  Messages().HideMessageForAutoReset();
  game.DismissMessage();

  Game().ReturnToTitleEx();
  game.WaitForMessage();
  game.Shoot("message-question");
  game.AnswerQuestion(false);

  Messages().AddMessage({.type_ = MessageType::Confirm,
                         .content_ = Localize("UI", "common", "SAVELOADLIST_CONFIRM_AUTOLOAD"),
                         .line_count_ = 2});
  game.WaitForMessage();
  game.Shoot("message-question-in-two-lines");
  // A question waits for the pointer to move, and it rests where the last answer was.
  game.MoveTo(engine::Vec2{40, 40});
  game.AnswerQuestion(false);

  // The longest question, over a new game.
  Messages().AddMessage(
      {.type_ = MessageType::Confirm, .content_ = Localize("UI", "start", "START_WARNING"), .line_count_ = 2});
  game.WaitForMessage();
  game.Shoot("message-new-game-question");
  game.MoveTo(engine::Vec2{60, 60});
  game.AnswerQuestion(false);

  // The notices that a failed write leaves, the longest of the two-line ones.
  for (const std::string key : {"AUTOSAVE_FAILED", "SYSTEMSAVE_FAILED", "SAVE_FAILED_SLOT_KEPT"}) {
    Messages().AddMessage(MessageType::Normal, Localize("UI", "common", key), 2);
    game.WaitForMessage();
    game.Shoot("message-" + key);
    game.DismissMessage();
  }

  Messages().AddOptionsMessage({"Ask about the leg", "Say nothing, and sort", "Put the kettle on"}, {});
  game.WaitForMessage();
  game.Shoot("message-options");
}
