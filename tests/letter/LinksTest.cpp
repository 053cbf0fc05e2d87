/*
 * Follows keywords in letters from input to opened document, with mouse, touch and pad, and then
 * checks the geometry of their underlines. The first tests run a whole game: a letter is opened
 * and read to its end or part of the way, a keyword is chosen, and the documents screen is
 * compared with what was expected before going back to the letter. The later ones lay one line of
 * markup on a bare canvas, where wrapping makes one row per line of text the keyword crosses.
 */
#include <gmock/gmock.h>

#include "dialog/DialogManager.h"
#include "dialog/MessageManager.h"
#include "dialog/TutorialManager.h"
#include "driver/LetterReader.h"
#include "engine/platform/Gamepad.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "extras/StateDocuments.h"
#include "letter/LetterLine.h"
#include "letter/LineColumn.h"
#include "markup/LetterParser.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"

using testing::ElementsAre;

namespace {

constexpr const char* LINK_AREA = "HyperlinkArea: [TIDE_CLOCK]";

// Each test here runs once per kind of control, so its body must not assume a pointer or a pad;
// OpenKeyword hides the difference.
class Links : public testing::TestWithParam<Controls> {
 protected:
  // The keyword of the fixture's first letter, on its second line.
  LetterLine& KeywordLine() const { return *reader.Letter().Column().At(1).letter_line; }
  // Asks for activity in the scene, so an underline under an inactive parent counts as hidden too.
  bool UnderlineShows() const { return KeywordLine().GetHyperlinkRows().at(0).underline->GetNode().IsActiveInScene(); }

  // A pad has to select the keyword before confirm can open it, and the selection is what makes
  // the underline show. A pointer clicks the keyword's first hit area directly. Either way the
  // call returns once the documents are the current state, having noted the item with Mode1 when
  // browsing and Mode2 otherwise.
  void OpenKeyword() {
    if (game.UsesPad()) {
      game.Press(engine::PadButton::DpadDown);
      EXPECT_TRUE(UnderlineShows());
      game.Confirm();
    } else {
      game.UseTouch(game.GetControls() == Controls::Touch);
      game.Click(*KeywordLine().GetHyperlinkRows().at(0).area);
    }
    game.WaitForState(StateIds::STATE_DOCUMENTS);
    const auto& documents = Ui().GetState<StateDocuments>();
    opened.push_back(documents.ItemId() + (documents.IsBrowsing() ? " Mode1" : " Mode2"));
  }

  // The reader is built on the game, so the game has to be declared first; it is then also
  // destroyed last.
  GameDriver game{{.controls = GetParam()}};
  LetterReader reader{game};
  std::vector<std::string> opened;
};

// Once the letter is read, the documents open for browsing. Coming back must restore text mode and
// clear the clicked flag.
TEST_P(Links, AKeywordOfAReadLetterOpensTheDocumentsAndTheLetterWaitsAsItWas) {
  reader.Open("0001", "lw");
  reader.ReadToTheEnd();
  OpenKeyword();
  EXPECT_THAT(opened, ElementsAre("TIDE_CLOCK Mode1"));

  Ui().ChangeState(StateIds::STATE_LETTER);
  game.WaitForState(StateIds::STATE_LETTER);
  EXPECT_EQ(reader.Letter().GetReadingMode(), StateLetter2::MODE_TEXT);
  EXPECT_FALSE(reader.Letter().IsHyperLinkClicked());
  EXPECT_NE(reader.ShownText().find("The galley was cold."), std::string::npos);
}

// During a performance the keyword opens its one document instead of browsing, and the save must
// then hold it as unlocked.
TEST_P(Links, AKeywordOpensDuringAPerformanceOnceItsLineIsRead) {
  reader.Open("0001", "lw");
  game.Wait(2);
  reader.ReadOn();
  game.Wait(3);
  // Dialogs that came with the line are read away first, so that the keyword gets the input.
  reader.ReadDialogs();
  OpenKeyword();
  EXPECT_THAT(opened, ElementsAre("TIDE_CLOCK Mode2"));
  EXPECT_TRUE(LiveSave().CheckDocumentsItemUnlocked("TIDE_CLOCK"));

  // The letter stayed on screen under the documents, so it comes back without a fade through black.
  float darkest = 0;
  Ui().ChangeState(StateIds::STATE_LETTER);
  // The predicate doubles as a sampler: each poll keeps the highest alpha seen on the overlay, so
  // even a brief darkening would leave the maximum above 0.
  game.WaitUntil("the letter again", [&] {
    darkest = std::max(darkest, game.Find("CanvasOverlay/Background").Require<engine::Image>().GetColor().a);
    return game.State() == StateIds::STATE_LETTER && !Ui().IsChangingState() && !reader.Letter().IsFading();
  });
  EXPECT_EQ(darkest, 0);
  EXPECT_EQ(reader.ShownText(), "Dear Mother, I made the tea today, by the tide clock.") << "the reading goes on";
  // The keyword stays selected, and confirm would open it again.
  if (game.UsesPad()) game.Cancel();
  reader.ReadToTheEnd();
}

// Leaving under the tip would carry it to the map, which would find a tutorial still running and start its own.
TEST(KeywordTip, ThatCameUnderTheQuestionToLeaveKeepsTheLetterOpenUntilItHasBeenRead) {
  GameDriver game;
  LetterReader reader{game};
  reader.Open("0001", "lw");
  game.Wait(2);
  reader.ReadOn();
  constexpr char BACK[] = "CanvasLetter2/BaseAnchor/CanvasChild/GeneralPlatformControls/Back";
  game.Click(BACK);
  game.WaitForMessage();
  // An empty id means that no tutorial runs, so this waits until the tip has started while the
  // question is still open.
  game.WaitUntil("the tip", [] { return !Tutorials().CurrentTutorialId().empty(); });
  // Agreeing to leave has no effect while the tip is unread; the same answer after ReadDialogs
  // reaches the menu.
  game.AnswerQuestion(true);
  game.Wait(1);
  EXPECT_EQ(game.State(), StateIds::STATE_LETTER);

  reader.ReadDialogs();
  game.Click(BACK);
  game.AnswerQuestion(true);
  game.WaitForState(StateIds::STATE_MENULEVEL);
}

INSTANTIATE_TEST_SUITE_P(Controls, Links, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

// Index 0 is the first link and -1 means none selected. A second press down stays at 0, because
// the end of the list does not wrap round.
TEST(LinksByPad, CancelDropsTheSelectionAndOnlyThenLeaves) {
  GameDriver game{{.controls = Controls::Pad}};
  LetterReader reader{game};
  reader.Open("0001", "lw");
  game.Wait(2);
  reader.ReadOn();
  game.Wait(3);
  reader.ReadDialogs();
  game.Press(engine::PadButton::DpadDown);
  ASSERT_EQ(reader.Letter().Links().Index(), 0);
  game.Press(engine::PadButton::DpadDown);
  EXPECT_EQ(reader.Letter().Links().Index(), 0) << "the last link stays selected";
  game.Cancel();
  EXPECT_EQ(reader.Letter().Links().Index(), -1);
  EXPECT_EQ(game.State(), StateIds::STATE_LETTER) << "a performance only drops the selection";
}

// No letter has been opened, so the click must be turned down with exactly one log message.
TEST(LinksByMouse, AClickOnAKeywordWhileNoReadingScreenIsCurrentIsRefused) {
  GameDriver game;
  game.Settle();
  ReadingScreen::ClickHyperLink("TIDE_CLOCK");
  EXPECT_EQ(game.log.Take("ClickHyperLink at invalid time."), 1);
}

TEST(LinksByMouse, AKeywordRefusedDuringAFadeLeavesThePageClickable) {
  GameDriver game;
  LetterReader reader{game};
  reader.Open("0001", "lw");
  reader.ReadToTheEnd();
  reader.Letter().OnSwitchReadingMode(false);
  // Without a running fade the click below would be an ordinary one and the test would prove
  // nothing.
  ASSERT_TRUE(reader.Letter().IsFading());
  ReadingScreen::ClickHyperLink("TIDE_CLOCK");
  EXPECT_FALSE(reader.Letter().IsHyperLinkClicked());
  game.Settle();
  EXPECT_EQ(game.State(), StateIds::STATE_LETTER);
}

// A line alone on a canvas, as narrow as a column of a newspaper.
class LinkLayout : public testing::Test {
 protected:
  LinkLayout() {
    game.Settle();
    engine::Scene::Current().Root().Adopt(engine::BuildNode("LinkLayout", R"(
      <Canvas name="LinkLayout"><Text name="Line" size="260,40" font-size="32">
        <LetterLine underlines="Underlines" areas="Areas"/>
        <Node name="Underlines" anchor="fill"><Image name="Underline" active="false"/></Node>
        <Node name="Areas" anchor="fill"><HitArea name="Area" active="false"/></Node>
      </Text></Canvas>)"));
    text = &game.Find<engine::Text>("LinkLayout/Line");
    line = text->GetNode().Get<LetterLine>();
  }

  // Wrapping comes before the rows are laid, since they follow the line breaks. The result refers
  // to the line's own rows, so take what is needed from it before laying another text.
  const std::vector<LetterLine::LinkRow>& Lay(std::string_view markup) {
    cd = Utility::ParseLetterContent(markup, {.use_advanced_mode = true, .show_other_colors = true}).front();
    cd.content_->WrapForText(*text);
    line->SetDictionaryItems(cd);
    return line->GetHyperlinkRows();
  }

  GameDriver game;
  engine::Text* text = nullptr;
  LetterLine* line = nullptr;
  ContentDisplay cd;
};

TEST_F(LinkLayout, AWrappedKeywordHasARowOnEachLineItCrosses) {
  const auto& rows = Lay("By the [dic:TIDE_CLOCK]tide clock of the harbour master[/dic] at six.");
  ASSERT_GE(rows.size(), 2u);
  // The y axis points up, so a row further down has the smaller top edge.
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].target, "TIDE_CLOCK");
    EXPECT_GT(rows[i - 1].box.max.y, rows[i].box.max.y) << "each row lies below the one before";
  }
  EXPECT_EQ(rows[0].underline->GetNode().Name(), "HyperlinkUnderline: [TIDE_CLOCK]");
}

// Both widths are copied out as numbers, because the second layout reuses the same line.
TEST_F(LinkLayout, BlanksAtTheEndOfAKeywordDoNotWidenItsUnderline) {
  const float bare = Lay("[dic:A]tide[/dic] clock").at(0).box.Width();
  const float spaced = Lay("[dic:A]tide   [/dic]clock").at(0).box.Width();
  EXPECT_FLOAT_EQ(spaced, bare);
}

TEST_F(LinkLayout, KeywordsLaterInTheLineAreNotShiftedByEarlierBreaks) {
  const auto& rows = Lay("One[ac]two [dic:A]three[/dic]");
  ASSERT_EQ(rows.size(), 1u);
  const auto& characters = text->Characters();
  const std::string shown = text->GetText();
  // The shown text is plain ASCII, so the byte offset of the word serves as its character index.
  const float three_x = characters.at(shown.find("three")).position.x;
  EXPECT_FLOAT_EQ(rows[0].box.min.x, three_x);
}

TEST_F(LinkLayout, ANewLineCopiedFromOneWithKeywordsCarriesNoneOfItsUnderlines) {
  LineColumn column(text->GetNode(), {}, 0);
  // The keyword is laid before Load, so the line has a live underline beside its template at the
  // moment the new lines are made from it.
  Lay("By the [dic:TIDE_CLOCK]tide clock[/dic].");
  line->EnableHyperlinkAreas();
  column.Load(Utility::ParseLetterContent("One[br]two[br]three", {.use_advanced_mode = true}), false);
  ASSERT_EQ(column.Count(), 3);
  for (int i = 1; i < column.Count(); ++i) {
    EXPECT_EQ(column.At(i).node->Require("Underlines").ChildCount(), 1) << "only the hidden template";
  }
}

// With no characters between the tags there is nothing to put a box around, so callers must expect
// an empty list.
TEST_F(LinkLayout, AnEmptyKeywordHasNoRow) { EXPECT_TRUE(Lay("[dic:A][/dic]Nothing here.").empty()); }

}  // namespace
