/*
 * Drives the screen that shows a letter's endings inside a running game, by mouse, finger and pad.
 * A test puts a submission into the save with Reach, then Open goes by way of the board into the
 * browser, so whatever the browser should find in the save is written before Open. From there
 * Choose or single buttons act on the tags, and the tests check the visible text, the tag states,
 * the cursor and the chosen ending. EndingsBrowser holds the game and these shared steps, and the
 * fixtures built on it differ in controls and window size.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataManager.h"
#include "dialog/DialogWatch.h"
#include "driver/GameDriver.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Gamepad.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "letter/LetterRankTag.h"
#include "letter/LineColumn.h"
#include "letter/StateAllEndings.h"
#include "play/StatePlay.h"
#include "save/SaveData.h"
#include "shell/UIManager.h"
#include "support/StoryFiles.h"

namespace {

constexpr const char* CONTROLS = "CanvasAllEndings/CanvasChild/GeneralPlatformControls/";
// The endings of the left side of 0006, in the order of its tags.
constexpr int S1 = 0;
constexpr int A1 = 1;
constexpr int BAD1 = 2;

// The left side of 0006 has reached S1 with this arrangement; A1 is still to come.
class EndingsBrowser {
 protected:
  explicit EndingsBrowser(GameSetup setup) : game(setup) {}

  StateAllEndings& Browser() const { return Ui().GetState<StateAllEndings>(); }

  void Reach(const std::string& ending, Arrangement sentences, const std::string& level_id = "0006") {
    game.Settle();
    // Only sides that hold sentences count: the arrangements used for 0006 fill two, the one for
    // 0039 a single side.
    const auto sides =
        static_cast<int>(std::ranges::count_if(sentences, [](const auto& side) { return !side.empty(); }));
    // The ending passed in belongs to the left side; the right side is recorded with BAD1 whatever
    // the test asks for.
    LiveSave().AddToHistory(level_id, SequenceSave::ConvertToSequenceSave(sentences, {ending, "BAD1"}, sides));
  }

  // As the board does, which then stays underneath.
  void Open(const std::string& name_code, const std::string& level_id = "0006") {
    game.Settle();
    Ui().GetState<StatePlay>().SetLevelID(level_id);
    game.GoTo(StateIds::STATE_PLAY);
    DialogWatch::SkipAll(game);
    // Marks only the left side as read. The way to the other side stays shut unless a test marks
    // side 1 itself.
    LiveSave().SetLetterRead(level_id, 0);
    // The browser has to know its letter before the change of state brings it up.
    Browser().SetLevelID(level_id, name_code);
    Ui().ChangeState(StateIds::STATE_ALLENDINGS);
    game.WaitForState(StateIds::STATE_ALLENDINGS);
    game.Frames(2);
    // The writers' headers are not in the fixture.
    game.log.Take("ui-headers.bundle");
    game.log.Take("Missing picture: header_");
  }

  // Joins the lines that show, each followed by a space. Hidden lines are left out, so a sentence
  // that is not found here is one the player does not see.
  std::string Text() const {
    std::string text;
    const LineColumn& column = Browser().Column();
    for (int i = 0; i < column.Count(); ++i) {
      if (column.IsShown(i)) text += column.At(i).text->GetText() + " ";
    }
    return text;
  }

  // Takes the way a player has with the controls under test. The pad walks one press at a time,
  // counting from where the cursor stood at the start: from tag 0 to tag 2 the first loop does
  // nothing and the second presses right twice, then confirm opens the tag. From no tag, which is
  // -1, tag 0 is one press to the right.
  void Choose(int tag) {
    if (game.UsesPad()) {
      for (int cursor = Browser().CursorIndex(); cursor > tag; --cursor) game.Press(engine::PadButton::DpadLeft);
      for (int cursor = Browser().CursorIndex(); cursor < tag; ++cursor) game.Press(engine::PadButton::DpadRight);
      game.Confirm();
    } else {
      // Settles whether the click that follows is made by a finger or by the mouse.
      game.UseTouch(game.GetControls() == Controls::Touch);
      game.Click(Browser().Tag(tag).GetNode());
    }
    game.Frames(2);
  }

  GameDriver game;
};

class AllEndings : public EndingsBrowser, public testing::TestWithParam<Controls> {
 protected:
  AllEndings() : EndingsBrowser({.controls = GetParam()}) {}
};

TEST_P(AllEndings, OnlyTheReachedEndingsOpenAndEachShowsItsOwnEnding) {
  Reach("S1", {{{"L1", "L2", "L4", "L5_1"}, {"R1", "R2", "R3", "R4"}}});
  Open("lw");
  ASSERT_EQ(Browser().EndingIds(), (std::vector<std::string>{"S1", "A1", "BAD1"}));
  EXPECT_EQ(Browser().SelectedEndingIndex(), S1) << "the ending just reached is the one chosen";
  EXPECT_NE(Text().find("I arrived with breakfast."), std::string::npos) << Text();
  EXPECT_EQ(Text().find("I had an umbrella."), std::string::npos) << "the arrangement that reached it";
  EXPECT_EQ(Text().find("Dear Mother"), std::string::npos) << "only the part that endings change";
  EXPECT_EQ(Browser().Tag(S1).ShownRank(), "S");
  EXPECT_EQ(Browser().Tag(S1).TagStatus(), LetterRankTagStatus::Selected);
  EXPECT_EQ(Browser().Tag(A1).ShownRank(), "") << "an ending not reached keeps its rank to itself";
  EXPECT_EQ(Browser().Tag(A1).TagStatus(), LetterRankTagStatus::Uncompleted);
  // Reach gave the left side S1 alone, yet BAD1 is open as well: the default ending needs no
  // submission of its own.
  EXPECT_EQ(Browser().Tag(BAD1).TagStatus(), LetterRankTagStatus::Completed);

  // With the pad this passes over the locked A1, which must not stop the cursor on its way.
  Choose(BAD1);
  EXPECT_EQ(Browser().SelectedEndingIndex(), BAD1);
  EXPECT_NE(Text().find("I arrived hungry and cross."), std::string::npos) << Text();
  EXPECT_NE(Text().find("I had an umbrella."), std::string::npos) << Text();

  // BAD1 is chosen by now and not S1, so a refusal that leaves the choice alone can be told from
  // one that resets it.
  Choose(A1);
  EXPECT_EQ(Browser().SelectedEndingIndex(), BAD1) << "a locked ending does not open";

  if (game.UsesPad()) {
    game.Cancel();
  } else {
    game.Click(std::string(CONTROLS) + "Back");
  }
  game.WaitForState(StateIds::STATE_PLAY);
}

TEST_P(AllEndings, TheOtherSideIsAtHandOnceItsLetterHasBeenRead) {
  Reach("S1", {{{"L1", "L2", "L4", "L5_1"}, {"R1", "R2", "R3", "R4"}}});
  // Reach records an arrangement for the right side but does not mark its letter as read, and the
  // link needs that mark.
  LiveSave().SetLetterRead("0006", 1);
  Open("lw");
  if (game.UsesPad()) {
    game.Press(engine::PadButton::RightShoulder);
  } else {
    game.Click(std::string(CONTROLS) + "Link");
  }
  // The red line needs a moment to appear. Without these frames the wait below could hold before
  // the line has started.
  game.Frames(2);
  game.WaitUntil("the red line gone", [] { return !Ui().IsRedLineShowing(); });
  game.Settle();
  // Changing sides asks for the header pictures again, so their messages are taken a second time
  // after Open has taken the first.
  game.log.Take("ui-headers.bundle");
  game.log.Take("Missing picture: header_");
  EXPECT_EQ(Browser().Side(), 1);
  EXPECT_EQ(Browser().EndingIds(), (std::vector<std::string>{"S1", "BAD1"}));
  EXPECT_NE(Text().find("Everything got wet."), std::string::npos) << Text();
  EXPECT_FALSE(Browser().Tag(2).GetNode().IsActive()) << "the third tag is not needed here";
}

INSTANTIATE_TEST_SUITE_P(Controls, AllEndings, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

// A suite of its own, so that its tests run with the pad alone while they share the fixture above.
class AllEndingsByPad : public AllEndings {};

TEST_P(AllEndingsByPad, WithoutAnotherReadSideTheTriggersRefuse) {
  Reach("S1", {{{"L1", "L2", "L4", "L5_1"}, {"R1", "R2", "R3", "R4"}}});
  Open("lw");
  EXPECT_FALSE(Browser().IsLinkFeatureEnabled());
  game.Press(engine::PadButton::LeftShoulder);
  game.Press(engine::PadButton::RightShoulder);
  game.Frames(2);
  // The red line comes with a change of side, so its absence shows that neither press began one.
  EXPECT_FALSE(Ui().IsRedLineShowing());
  EXPECT_EQ(Browser().Side(), 0);
}

// The save keeps an arrangement that names a sentence the story no longer has.
TEST_P(AllEndingsByPad, AnEndingThatCannotBeShownFallsBackToTheFirstEnding) {
  Reach("A1", {{{"L1", "L2", "L9_9"}, {"R1", "R2", "R3", "R4"}}});
  // Makes the ending that cannot be shown the chosen one, so the browser tries it before falling
  // back.
  LiveSave().SetSelectedEndingId("0006", 0, "A1");
  Open("lw");
  EXPECT_EQ(game.log.Take("0006_L9_9"), 1);
  // The board underneath starts that letter afresh.
  EXPECT_EQ(game.log.Take("names the sentence L9_9, which the letter lacks"), 1);
  EXPECT_EQ(game.log.Take("The stored board of 0006 does not fit the letter"), 1);
  // The index is that of the ending shown, as the marker is.
  EXPECT_EQ(Browser().SelectedEndingIndex(), BAD1);
  // The fallback is BAD1, the last tag with index 2, and not whichever tag stands first. S1 has
  // not been reached here.
  EXPECT_NE(Text().find("I arrived hungry and cross."), std::string::npos) << Text();
}

INSTANTIATE_TEST_SUITE_P(Controls, AllEndingsByPad, testing::Values(Controls::Pad), testing::PrintToStringParamName());

// A side without the default ending, none of whose endings has been reached yet, opens the browser with the pad's
// cursor on no tag. From there the pad moves by the same rule as from a tag: left and up have nowhere to go, down goes
// a row on, right reaches the first tag.
class AllEndingsCursorOnNoTag : public EndingsBrowser, public testing::Test {
 protected:
  AllEndingsCursorOnNoTag() : EndingsBrowser({.controls = Controls::Pad}) {}
};

TEST_F(AllEndingsCursorOnNoTag, MovesByTheGridsRule) {
  struct Case {
    engine::PadButton press;
    int cursor;
    const char* sound;
  };
  // With three tags to a row, down adds three and right adds one: from -1 they lead to 2 and 0.
  // Left and up would lead below zero, so the cursor stays at -1 and the refusing sound plays.
  const Case CASES[] = {
      {engine::PadButton::DpadLeft, -1, "boop"},
      {engine::PadButton::DpadUp, -1, "boop"},
      {engine::PadButton::DpadDown, 2, "block_putdown"},
      {engine::PadButton::DpadRight, 0, "block_putdown"},
  };
  // Looks through all audio sources in the scene for one that is playing the named clip. A source
  // may have no clip, hence the check before its name is read.
  const auto playing = [](std::string_view sound) {
    return std::ranges::any_of(engine::Scene::Current().Root().GetAllInChildren<engine::AudioSource>(),
                               [sound](const engine::AudioSource* source) {
                                 return source->IsPlaying() && source->GetClip() && source->GetClip()->Name() == sound;
                               });
  };
  // The fixture's 0002 has four endings, a row of three and one below; here its bad one is not the default.
  StoryFiles files;
  // BAD2 takes the place of BAD1 and is reached by the fourth condition, so the side still has
  // four endings but none that is open from the start.
  files.Patch("0002", R"json({"LENDING": {"BAD1": null, "BAD2": {"ID": "BAD2", "RANK": "Bad", "REP": 0,
                                                               "CHANGE": [{"TYPE": "REPLACE", "DATA": "L5"}]}},
                          "CONDITION": [{"SIDE": "L", "ID": 1, "ENDING": "S1", "CONDITION": "SS(L4,L3,L2)"},
                                        {"SIDE": "L", "ID": 2, "ENDING": "A1", "CONDITION": "SS(L4,L2,L3)"},
                                        {"SIDE": "L", "ID": 3, "ENDING": "Z1", "CONDITION": "AT(L3,1)"},
                                        {"SIDE": "L", "ID": 4, "ENDING": "BAD2", "CONDITION": "L1"}]})json");
  const StorySource bundles = BundleStorySource();
  Data().Init([&files, bundles](std::string_view bundle, std::string_view asset) {
    // Only 0002 comes from the patched files; everything else is still read from the bundles.
    return asset == "0002" ? files(bundle, asset) : bundles(bundle, asset);
  });
  LiveSave().SetLock("0002", false);
  for (const auto& [press, cursor, sound] : CASES) {
    SCOPED_TRACE(testing::Message() << "d-pad button " << static_cast<int>(press));
    // Each case opens the browser afresh, so that every press starts from no tag and not from
    // where the last one led.
    Open("dh", "0002");
    ASSERT_EQ(Browser().EndingIds().size(), 4u);
    ASSERT_EQ(Browser().CursorIndex(), -1);
    // Neighbouring cases expect the same sound. One still ringing from the case before, or from
    // opening the screen, would let the check below pass without the press having made it.
    game.WaitUntil("quiet", [&] { return !playing("boop") && !playing("block_putdown"); });
    game.Press(press);
    game.Frames(1);
    EXPECT_EQ(Browser().CursorIndex(), cursor);
    EXPECT_TRUE(playing(sound)) << sound;
    game.GoTo(StateIds::STATE_PLAY);
  }
}

// The stick scrolls the letter at one speed whatever the shape of the window.
class AllEndingsScrolling : public EndingsBrowser, public testing::TestWithParam<engine::Resolution> {
 protected:
  AllEndingsScrolling() : EndingsBrowser({.controls = Controls::Pad, .size = GetParam()}) {}
};

TEST_P(AllEndingsScrolling, TheRightStickScrollsTheLetterAtAFixedSpeed) {
  // The ending of the fixture's 0039 runs on for nineteen lines.
  LiveSave().SetLock("0039", false);
  Reach("S1", {{{"L1", "L3", "L2", "L4_1"}}}, "0039");
  Open("pi", "0039");
  const engine::Node& area = game.Find("CanvasAllEndings/CanvasChild/Background/ScrollView/LetterArea");
  // The distance is measured from where the letter stands after opening, so its starting offset
  // does not matter.
  const float top = area.AnchoredPosition().y;
  game.Tilt(engine::PadAxis::RightY, -1);
  game.Frames(4, 0.025);
  // Four frames of 0.025 seconds make 0.1 seconds, and at 2160 units a second the letter moves 216
  // units, give or take one. The same figure has to hold for every window in the list below.
  EXPECT_NEAR(area.AnchoredPosition().y - top, 2160 * 0.1f, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, AllEndingsScrolling,
                         testing::Values(engine::Resolution{1920, 1080}, engine::Resolution{1440, 1080},
                                         engine::Resolution{2520, 1080}));

// One tag takes all the ranks in turn, so each has to replace the one before. The empty rank comes
// last, after A1, and shows that the tag is cleared; BAD shows that capitals are evened out to
// Bad.
TEST(RankTag, ReadsTheRankAndItsNumber) {
  GameDriver game;
  game.Settle();
  LetterRankTag& tag = Ui().GetState<StateAllEndings>().Tag(0);
  const std::pair<std::string, std::string> CASES[] = {
      {"Bad2", "Bad2"}, {"BAD", "Bad"}, {"S", "S"}, {"A1", "A1"}, {"", ""}};
  for (const auto& [rank, shown] : CASES) {
    tag.SetRank(rank);
    EXPECT_EQ(tag.ShownRank(), shown) << rank;
  }
}

}  // namespace
