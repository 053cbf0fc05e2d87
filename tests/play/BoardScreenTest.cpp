#include "PlayDriver.h"
#include "engine/core/Time.h"
#include "play/PadCursor.h"
#include "save/SaveData.h"
#include "services/SoundManager.h"
#include "support/StoryFiles.h"

namespace {

using engine::PadButton;

class BoardScreen : public testing::TestWithParam<Controls> {
 protected:
  PlayDriver game{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(, BoardScreen, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(BoardScreen, TheFirstLetterIsSolvedThroughItsCoolDownToTheEndingScreen) {
  game.OpenBoard("0001");
  EXPECT_EQ(game.Columns(), "L1 L2 L3 L4");
  if (game.UsesPad()) {
    game.Confirm();  // the hand starts on L2
    game.Press(PadButton::DpadDown);
    game.Confirm();
    game.Wait(0.5);
    EXPECT_EQ(game.Columns(), "L1 L3 L2 L4");
    game.Press(PadButton::FaceUp);
  } else {
    game.DragBlock("L2", game.At("L3", -40));
    EXPECT_EQ(game.Columns(), "L1 L3 L2 L4");
    game.Click("CanvasPlay/CanvasChild/GeneralPlatformControls/Submit");
  }
  game.Frames(2);
  EXPECT_EQ(game.Board().GetStage(), StatePlay::STAGE_CD);
  EXPECT_TRUE(game.AutoSaved());
  game.WaitForState(UIManager::STATE_ENDING, 12);
  EXPECT_EQ(game.Board().EndingIds->at(0), "S1");
  EXPECT_EQ(Save().GetLastHistory("0001")->se_sequence_[0], (Column{"L1", "L3", "L2", "L4_1", "aL1_1"}));
}

}  // namespace

namespace {

// L3 across to the right pushes R2 back into its place; R3 then goes left. Both sides reach S1.
TEST_P(BoardScreen, ALetterOfTwoSidesIsSolvedAcrossItsColumns) {
  game.OpenBoard("0006");
  if (game.UsesPad()) {
    game.PadCarry("L3", {PadButton::DpadRight});
    EXPECT_EQ(game.Board().GetBoard().Find(*game.Block("R2"))->side, 0) << game.Columns();
    game.PadCarry("R3", {PadButton::DpadLeft});
  } else {
    game.DragBlock("L3", game.InColumn(1, "R2", 40));
    EXPECT_EQ(game.Columns(), "L1 L2 R2 L4 L5 / R1 L3 R3 R4");
    game.DragBlock("R3", game.InColumn(0, "L4", 40));
    EXPECT_EQ(game.Columns(), "L1 L2 R2 R3 L4 L5 / R1 L3 R4");
  }
  game.Submit();
  ASSERT_TRUE(game.Board().EndingIds);
  EXPECT_EQ(*game.Board().EndingIds, (std::array<std::string, 3>{"S1", "S1", ""})) << game.Columns();
  game.WaitForState(UIManager::STATE_ENDING, 12);
  EXPECT_TRUE(game.AutoSaved());
}

// Each side's S1 needs a sentence of the next side: L2 to R, R2 to M, M2 to L.
TEST_P(BoardScreen, ALetterOfThreeSidesIsSolvedAcrossItsColumns) {
  game.OpenBoard("0048");
  if (game.UsesPad()) {
    game.PadCarry("L2", {PadButton::DpadRight, PadButton::DpadRight});  // L, M, then R
    game.PadCarry("R2", {PadButton::DpadLeft});
    game.PadCarry("M2", {PadButton::DpadLeft});
  } else {
    game.DragBlock("L2", game.InColumn(1, "R2", 40));
    game.DragBlock("R2", game.InColumn(2, "M2", 40));
    game.DragBlock("M2", game.InColumn(0, "L3", 40));
    EXPECT_EQ(game.Columns(), "L1 M2 L3 / R1 L2 R3 / M1 R2 M3");
  }
  game.Submit();
  ASSERT_TRUE(game.Board().EndingIds);
  EXPECT_EQ(*game.Board().EndingIds, (std::array<std::string, 3>{"S1", "S1", "S1"})) << game.Columns();
  game.WaitForState(UIManager::STATE_ENDING, 12);
  EXPECT_TRUE(game.AutoSaved());
}

}  // namespace

namespace {

// The second and third letters want the same order: L2 down one place, then L4 up two.
TEST_P(BoardScreen, TheSecondAndThirdLettersAreSolved) {
  for (const char* level : {"0002", "0003"}) {
    game.OpenBoard(level);
    if (game.UsesPad()) {
      game.PadCarry("L2", {PadButton::DpadDown});
      game.PadCarry("L4", {PadButton::DpadUp, PadButton::DpadUp});
    } else {
      game.DragBlock("L2", game.At("L3", -40));
      game.DragBlock("L4", game.At("L3", 40));
    }
    EXPECT_EQ(game.Columns(), "L1 L4 L3 L2 L5") << level;
    game.Submit();
    EXPECT_EQ(game.Board().EndingIds->at(0), "S1") << level;
    game.WaitForState(UIManager::STATE_ENDING, 12);
  }
}

}  // namespace

namespace {

// The yard's letter runs longer than the screen: the hand keeps itself in view and the right stick scrolls.
TEST(BoardPadScrolling, TheHandStaysInViewAndTheRightStickScrollsWithinTheLetter) {
  PlayDriver game(Controls::Pad);
  game.OpenBoard("0047");
  const BoardView& view = game.Board().View();
  const float limit = view.AreaHeight() - view.ViewHeight();
  ASSERT_GT(limit, 0) << "the letter fits on the screen";
  for (int i = 0; i < 8; ++i) game.Press(PadButton::DpadDown);
  game.Wait(0.5);
  EXPECT_EQ(game.Block("L9"), game.Board().Hand().Block());
  EXPECT_GT(view.AreaY(), 0);
  game.Tilt(engine::PadAxis::RightY, 1);  // up: back to the top, and no further
  game.Wait(2);
  game.Tilt(engine::PadAxis::RightY, 0);
  EXPECT_EQ(view.AreaY(), 0);
  game.Tilt(engine::PadAxis::RightY, -1);
  game.Wait(2);
  game.Tilt(engine::PadAxis::RightY, 0);
  EXPECT_FLOAT_EQ(view.AreaY(), limit);
}

}  // namespace

namespace {

TEST(BoardEdgeScrolling, ASlipHeldAtTheBottomEdgeScrollsTheLetterAndStaysUnderThePointer) {
  PlayDriver game;
  game.OpenBoard("0047");
  const BoardView& view = game.Board().View();
  ASSERT_GT(view.AreaHeight(), view.ViewHeight());
  const engine::Vec2 bottom{game.At("L2").x, 20};  // window pixels, from the bottom
  game.Down(Driver::Target(game.At("L2")));
  game.GlideTo(Driver::Target(bottom), 20);
  game.Wait(1.5);
  EXPECT_GT(view.AreaY(), 0);
  // Taken by its middle, the slip is still held there, however far the letter has scrolled under it.
  EXPECT_NEAR(game.ViewOf("L2").WorldRect().Center().y, bottom.y, 2);
  game.Up();
  game.Wait(0.5);
  EXPECT_NE(game.Board().GetBoard().Find(*game.Block("L2"))->index, 1) << game.Columns();
}

}  // namespace

namespace {

// The music of a side's selected ending, where the ending has one of its own, else of the side.
std::string SideMusic(const std::string& level, int side) {
  const std::string id = Save().GetSelectedEndingId(level, side, true);
  const std::string* specific = Data().GetEndingSpecificMusic(level, side, id.empty() ? "BAD1" : id);
  return specific ? *specific : Data().GetMusic(level, side, false);
}

}  // namespace

// The board plays the double S music once every side is solved; otherwise the music of a side still to solve.
TEST(BoardMusic, FollowsTheSelectedEndingsOfTheSides) {
  PlayDriver game;
  struct Case {
    const char* level;
    const char* l;
    const char* r;
    int expected;  // the side whose music plays, or -1 for double S
  };
  for (const Case& c : {Case{"0001", "BAD1", "", 0}, Case{"0001", "S1", "", -1}, Case{"0006", "S1", "S1", -1},
                        Case{"0006", "S1", "BAD1", 1}, Case{"0006", "BAD1", "S1", 0}}) {
    // An ending is selected once it has been reached.
    auto entry = std::make_shared<SequenceSave>();
    entry->Init();
    entry->rowcount_ = Data().GetRowCount(c.level);
    entry->se_sequence_ = entry->rowcount_ == 1
                              ? Arrangement{Column{"L1", "L2", "L3", "L4"}}
                              : Arrangement{Column{"L1", "L2", "L3", "L4", "L5"}, Column{"R1", "R2", "R3", "R4"}};
    entry->rank_id_ = {c.l, c.r, ""};
    Save().AddToHistory(c.level, entry);
    Save().SetSelectedEndingId(c.level, 0, c.l);
    if (*c.r) Save().SetSelectedEndingId(c.level, 1, c.r);
    ASSERT_EQ(Save().GetSelectedEndingId(c.level, 0, true), c.l);
    game.OpenBoard(c.level);
    const std::string expected = c.expected < 0 ? Data().GetSSMusic(c.level) : SideMusic(c.level, c.expected);
    EXPECT_EQ(Sound().CurMUName(), expected) << c.level << " " << c.l << " " << c.r;
  }
  EXPECT_NE(Data().GetSSMusic("0006"), SideMusic("0006", 1));
}

// A held direction steps at the press, again a quarter of a second later, and then sixteen times a second.
TEST(BoardPadRepeat, AHeldDirectionStepsAtThePressThenAfterTheDelayThenSteadily) {
  PlayDriver game(Controls::Pad);
  game.OpenBoard("0022");
  std::vector<double> steps;
  Board::Place last = game.Board().Hand().Cursor();
  const double start = engine::Time::Now();
  game.after_frame = [&] {
    if (game.Board().Hand().Cursor() == last) return;
    last = game.Board().Hand().Cursor();
    steps.push_back(engine::Time::Now() - start);
  };
  game.Hold(PadButton::DpadDown);
  game.Wait(0.4);
  game.Hold(PadButton::DpadDown, false);
  game.after_frame = {};
  ASSERT_GE(steps.size(), 3u) << game.Columns();
  EXPECT_LT(steps[0], 0.05);
  EXPECT_NEAR(steps[1] - steps[0], 0.25, 0.02);
  EXPECT_NEAR(steps[2] - steps[1], 0.0625, 0.02);
}

namespace {

// The shipped story, with one letter's data changed as `patch` says, for as long as `files` lives.
void PatchLetter(StoryFiles& files, const std::string& level_id, std::string_view patch) {
  files.Patch(level_id, patch);
  const StorySource bundles = BundleStorySource();
  Data().Init([&files, bundles, level_id](std::string_view bundle, std::string_view asset) {
    return asset == level_id ? files(bundle, asset) : bundles(bundle, asset);
  });
}

// In a letter of one column a slip dropped beside the one it may not stand by sends that one to its own old place,
// also when that is the first place of the letter: here a quick throw from the top to beside its partner.
TEST(BoardConflict, ASlipThrownFromTheTopSendsItsPartnerToTheTop) {
  PlayDriver game;
  StoryFiles files;
  PatchLetter(files, "0022",
              R"({"SENTENCE": {"L1": {"TYPE": 1}}, "LIMIT": [{"TYPE": "CONFLICT", "DATA": ["L1", "L5"]}]})");
  game.OpenBoard("0022");
  ASSERT_EQ(game.Columns(), "L1 L2 L3 L4 L5 L6 L7");
  game.Drag(game.At("L1"), game.At("L5", 40), 1);
  game.Wait(0.5);
  EXPECT_EQ(game.Columns(), "L5 L2 L3 L4 L1 L6 L7");
  EXPECT_FALSE(game.Board().View().IsShadowShown()) << "a legal drop";
  EXPECT_EQ(game.ViewOf("L5").AnchoredPosition(), game.Block("L5")->FixedPos()) << "at rest at the top";
}

// In a letter of two columns a slip dropped in the column of the one it may not share a column with sends that one
// to its own old place, also when that is the first place of its column.
TEST(BoardConflict, ASlipFromTheTopOfItsColumnSendsItsPartnerToTheTopOfIt) {
  PlayDriver game;
  StoryFiles files;
  PatchLetter(files, "0006",
              R"({"SENTENCE": {"L1": {"TYPE": 1}}, "LIMIT": [{"TYPE": "CONFLICT", "DATA": ["L1", "R2"]}]})");
  game.OpenBoard("0006");
  ASSERT_EQ(game.Columns(), "L1 L2 L3 L4 L5 / R1 R2 R3 R4");
  game.DragBlock("L1", game.InColumn(1, "R2", 40));
  EXPECT_EQ(game.Columns(), "R2 L2 L3 L4 L5 / R1 L1 R3 R4");
  EXPECT_FALSE(game.Board().View().IsShadowShown()) << "a legal drop";
  EXPECT_EQ(game.ViewOf("R2").AnchoredPosition(), game.Block("R2")->FixedPos()) << "at rest at the top";
}

}  // namespace
