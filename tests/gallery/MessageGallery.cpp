#include "dialog/MessageManager.h"
#include "gallery/Gallery.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"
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
  // The same, where the auto-save alone holds a game.
  Messages().AddMessage({.type_ = MessageType::Confirm,
                         .content_ = Localize("UI", "start", "START_WARNING_AUTOSAVE_ONLY"),
                         .line_count_ = 2});
  game.WaitForMessage();
  game.Shoot("message-new-game-over-the-auto-save-alone");
  game.MoveTo(engine::Vec2{40, 40});
  game.AnswerQuestion(false);

  // The notices that a failed write leaves, the longest of the two-line ones.
  for (const std::string key : {"AUTOSAVE_FAILED", "SYSTEMSAVE_FAILED", "SAVE_FAILED_SLOT_KEPT",
                                "SAVE_FAILED_SLOT_SET_ASIDE", "SAVE_FAILED_SLOT_SET_ASIDE_OPTIONS_KEPT"}) {
    Messages().AddMessage(MessageType::Normal, Localize("UI", "common", key), 2);
    game.WaitForMessage();
    game.Shoot("message-" + key);
    game.DismissMessage();
  }

  Messages().AddOptionsMessage({"Ask about the leg", "Say nothing, and sort", "Put the kettle on"}, {});
  game.WaitForMessage();
  game.Shoot("message-options");
}

namespace {

// The band of the first screen that holds its title, where the words of one language differ from another's.
engine::Picture TitleBand(Gallery& game) {
  const engine::Picture shot = game.Capture();
  const int left = shot.Width() / 4, top = shot.Height() * 44 / 100;
  engine::Picture band(shot.Width() / 2, shot.Height() / 10);
  for (int y = 0; y < band.Height(); ++y) {
    for (int x = 0; x < band.Width(); ++x) band.At(x, y) = shot.At(left + x, top + y);
  }
  return band;
}

}  // namespace

// The messages are shot over the first screen, which must speak the gallery's language from the start as it does when
// it is entered again.
TEST(GalleryLanguage, TheFirstScreenSpeaksTheGallerysLanguage) {
  const auto band = [](const std::string& language, bool enter_again) {
    Gallery game(GameSetup{.fixture = "", .language = language});
    if (enter_again) {
      game.GoTo(UIManager::STATE_LOGO);
      game.GoTo(UIManager::STATE_OPENING);
    }
    game.Settle();
    EXPECT_EQ(game.State(), UIManager::STATE_OPENING);
    return TitleBand(game);
  };
  const engine::Picture entered_again = band("jpn-Jpan-JP", true);
  ASSERT_NE(entered_again, band("eng-Latn-US", true));
  EXPECT_EQ(band("jpn-Jpan-JP", false), entered_again);
}
