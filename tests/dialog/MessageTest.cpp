/*
 * Queues message windows through Messages(), answers them with simulated mouse, touch, key or pad
 * input, and checks which callbacks ran. GameDriver moves time on, so a test waits for a window to
 * appear before answering it and then lets more frames pass. The callbacks write to local or
 * fixture variables, whose final value shows what ran and, where a string is built up, in which
 * order. The MessagesBy test runs once for each kind of control, while the plain tests each pick
 * the control their behaviour belongs to.
 */
#include <gmock/gmock.h>

#include "dialog/MessageManager.h"
#include "driver/GameDriver.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class MessagesBy : public testing::TestWithParam<Controls> {
 protected:
  MessagesBy() { game.Settle(); }
  // The callback holds its own copy of the text, since it runs many frames after the argument is
  // gone, but it reaches diary through the fixture and so must not outlive it.
  auto Note(std::string what) {
    return [this, what] { diary += what; };
  }

  GameDriver game{{.controls = GetParam()}};
  std::string diary;
};
INSTANTIATE_TEST_SUITE_P(, MessagesBy, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(MessagesBy, EachKindIsAnsweredInTurn) {
  Messages().AddMessage({.content_ = "Hello", .callback_ = Note("read ")});
  Messages().AddConfirmMessage("Sure?", Note("yes "), Note("no "));
  Messages().AddConfirmMessage("Really?", Note("yes "), Note("no "));
  // The callback gets the key given last and a zero-based index, so choosing option 2 means Ink
  // and writes DRINK2.
  Messages().AddOptionsMessage(
      {"Tea", "Rum", "Ink"}, [&](const std::string& key, int index) { diary += key + std::to_string(index); }, "DRINK");
  // Neither has a block on the map to reveal.
  Messages().AddMessage(MessageType::Unlock, "A letter");
  Messages().AddMessage(MessageType::Blocking, "");

  game.Frames();
  // After a single frame the window is not ready, so the click is refused and the message is still
  // there for DismissMessage to close.
  EXPECT_FALSE(Messages().OnClick()) << "while it is still appearing";
  game.DismissMessage();
  game.AnswerQuestion(true);
  game.AnswerQuestion(false);
  game.ChooseOption(2);
  game.DismissMessage();
  game.DismissMessage();
  // One entry per answered message, in the order they were queued. The last two messages have no
  // callback and add nothing.
  EXPECT_EQ(diary, "read yes no DRINK2");
  EXPECT_FALSE(Messages().IsShowingMessage());
}

TEST(Message, OneClickAnswersWhetherTheHandRestsFirstOrArrivesAsItPresses) {
  constexpr const char* YES = "CanvasMessage/BGMsgConfirm/YES";
  for (const bool rests : {true, false}) {
    GameDriver game;
    std::optional<bool> answer;
    Messages().AddConfirmMessage(
        "Sure?", [&] { answer = true; }, [&] { answer = false; });
    game.WaitForMessage();
    // Both passes start with the pointer away from the button, so only the resting pass has
    // hovered it before the click.
    game.MoveTo(Vec2{40, 40});
    if (rests) {
      game.GlideTo(YES);
      EXPECT_EQ(game.Find<Text>(std::string(YES) + "/Text").GetColor(), Color::FromBytes(40, 40, 40))
          << "the hovered answer looks armed";
      game.Wait(0.5);
    }
    game.Click(YES);
    game.Wait(0.5);
    // An empty optional differs from true, so a click that answered nothing fails here just as a
    // No would.
    EXPECT_EQ(answer, true) << (rests ? "resting first" : "arriving as it presses");
  }
}

TEST(Message, CancelAnswersNoEvenWithYesHighlighted) {
  GameDriver game({.controls = Controls::Pad});
  std::optional<bool> answer;
  Messages().AddConfirmMessage(
      "Sure?", [&] { answer = true; }, [&] { answer = false; });
  game.WaitForMessage();
  // This moves the highlight to Yes, so the No that follows can come only from Cancel.
  game.Press(PadButton::DpadRight);
  game.Cancel();
  game.Wait(0.5);
  EXPECT_EQ(answer, false);
}

// The pointer passes over an entry and off it again; then the pad confirms.
TEST(Message, APadConfirmTakesTheEntryThePointerLastLeft) {
  GameDriver game({.controls = Controls::Pad});
  std::string diary;
  Messages().AddConfirmMessage(
      "Sure?", [&] { diary += "yes "; }, [&] { diary += "no "; });
  Messages().AddOptionsMessage({"Tea", "Rum", "Ink"},
                               [&](const std::string&, int index) { diary += std::to_string(index); });
  const auto pass_over = [&](const Node& entry) {
    game.MoveTo(Vec2{40, 40});
    game.GlideTo(entry);
    game.Wait(0.3);
    game.GlideTo(Vec2{40, 40});
    game.Wait(0.3);
  };

  game.WaitForMessage();
  pass_over(game.Find("CanvasMessage/BGMsgConfirm/YES"));
  game.Confirm();
  game.WaitForMessage();
  EXPECT_EQ(diary, "no ") << "Yes is no longer armed";

  const Node& first_row = game.Find("CanvasMessage/BGMsgOptions/Button");
  // Two siblings after the first row is the third option, index 2. Unlike the Yes above, it stays
  // armed once the pointer has left, hence "no 2".
  pass_over(first_row.Parent()->Child(first_row.SiblingIndex() + 2));
  game.Confirm();
  game.Wait(1);
  EXPECT_EQ(diary, "no 2");
}

TEST(Message, AVeilIgnoresTheSpaceKeyButNotAClick) {
  GameDriver game;
  int closed = 0;
  // Both callbacks raise the same counter: Space leaves it at 0, the click on the background
  // closes the veil and makes it 1, and Space then closes the ordinary message and makes it 2.
  Messages().AddMessage({.type_ = MessageType::Blocking, .callback_ = [&] { ++closed; }});
  Messages().AddMessage({.content_ = "After", .callback_ = [&] { ++closed; }});
  game.WaitForMessage();
  game.Press(Key::Space);
  game.Frames(2);
  EXPECT_EQ(closed, 0);
  game.Click("CanvasMessage/BG");
  game.WaitForMessage();
  EXPECT_EQ(closed, 1);
  game.Press(Key::Space);
  game.Wait(0.5);
  EXPECT_EQ(closed, 2);
}

TEST(Message, OnAPadTheFirstDownPressOnlyHighlightsTheFirstOption) {
  GameDriver game({.controls = Controls::Pad});
  std::optional<int> chosen;
  Messages().AddOptionsMessage({"One", "Two", "Three"}, [&](const std::string&, int index) { chosen = index; });
  game.WaitForMessage();
  game.Confirm();
  game.Frames(2);
  EXPECT_TRUE(Messages().IsShowingMessage()) << "nothing is highlighted yet";
  game.Press(PadButton::DpadDown);
  game.Confirm();
  game.Wait(1);
  // The first press down lands on index 0; had something been highlighted already, it would have
  // moved on to another row.
  EXPECT_EQ(chosen, 0);
}

TEST(Message, CancelledOptionsNeverCallBack) {
  GameDriver game;
  // One question is on screen and the other still queued, so cancelling has to drop both.
  for (int i = 0; i < 2; ++i) Messages().AddOptionsMessage({"One"}, [](const std::string&, int) { FAIL(); });
  game.WaitForMessage();
  Messages().CancelOptionsMessages();
  game.Wait(1);
  EXPECT_FALSE(Messages().IsShowingMessage());
  EXPECT_FALSE(game.IsShown("CanvasMessage/BG"));
}

TEST(Message, ToastsComeOneAfterAnother) {
  GameDriver game({.fixture = ""});
  Messages().AddAchievementMessage("FIRST_STEP");
  Messages().AddAchievementMessage("ALL_DONE");
  // At 1 second the first toast is in place, at 3 seconds the title has changed to the second, and
  // by 5 seconds both are gone.
  game.Wait(1);
  const std::string first = game.Find<Text>("BGMsgAchievement/Title").GetText();
  EXPECT_EQ(game.Find("BGMsgAchievement").AnchoredPosition(), Vec2(0, 0));
  game.Wait(2);
  EXPECT_NE(game.Find<Text>("BGMsgAchievement/Title").GetText(), first);
  game.Wait(2);
  EXPECT_FALSE(Messages().IsShowingAchievementMessage());
}

}  // namespace
