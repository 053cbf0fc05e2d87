/*
 * Plays the map screen through a simulated player and checks what the player would see and what
 * the save then holds. Most tests first shape the save (locks, endings, letters waiting for
 * delivery), then call Enter, which goes by the load screen to the map and waits until it is
 * built. After that they act by input through the driver or by direct calls on the map, let game
 * time pass, and read the scene, the map's objects or the save. Most fixtures take the kind of
 * controls as parameter, so one body runs for several kinds. Waits matter, because windows, zooms,
 * drawn lines and deliveries take time, and some of them refuse requests while under way.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "data/DataManager.h"
#include "dialog/Message.h"
#include "dialog/MessageManager.h"
#include "dialog/StateLoadGameData.h"
#include "driver/GameDriver.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/ResourceManager.h"
#include "map/StateMenuLevel2.h"
#include "map/cursor/MapCursor.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/grid/LevelCharacterLogicV6.h"
#include "map/lines/MapLines.h"
#include "map/mail/Mailbox.h"
#include "map/rules/Cell.h"
#include "map/switching/EndingSwitcher.h"
#include "map/view/MapCamera.h"
#include "map/windows/RowWindows.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "services/utility/Screen.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"
#include "text/FontTable.h"
#include "text/Localize.h"

namespace {

// The node that holds the map's content. Tests build the paths of its children from it, click it
// to shut an open mailbox, and read its position to see where the view stands.
constexpr char AREA[] = "CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter";

class MapScreen : public testing::TestWithParam<Controls> {
 protected:
  // `game` is declared further down but, as a member, is built before this body runs, so the new
  // game starts with the driver already in place.
  MapScreen() { Save().StartNewGame(); }

  StateMenuLevel2& Map() { return Ui().GetState<StateMenuLevel2>(); }

  // Locks, endings and waiting letters are set before this call, so that the map is built from
  // them. Reaching the map's state is not enough: the tests look up blocks and lines straight
  // afterwards, so the call also waits until the map is built and then lets the game settle.
  void Enter() {
    // The tutorials that the map starts are not what these look at.
    for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04", "TUTORIAL11", "TUTORIAL16", "TUTORIAL17", "TUTORIAL21",
                                 "TUTORIAL22", "TUTORIAL24", "TUTORIAL25", "TUTORIAL27", "TUTORIAL30", "TUTORIAL70"}) {
      Save().SetTutorialRead(tutorial);
    }
    game.GoTo(UIManager::STATE_LOADGAMEDATA);
    game.GoTo(UIManager::STATE_MENULEVEL);
    game.WaitUntil("the map", [&] { return Map().IsBuilt(); });
    game.Settle();
  }

  // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be
  // read in this initializer. Each test gets a driver of its own with the controls it runs for.
  GameDriver game{GameSetup{.controls = GetParam()}};
};
// The suite's prefix is empty, and each instance is named by printing its Controls value, so that
// printed form has to be valid in a test name: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, MapScreen, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(MapScreen, ANewGameOpensTheFirstLetterAndDrawsItsLine) {
  Enter();
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  ASSERT_TRUE(first);
  // A block can exist before it can be seen. The map is built at this point, but the letter's
  // appearance has to be waited for before its line is judged.
  game.WaitUntil("the first letter", [&] { return first->IsShown(); });
  EXPECT_FALSE(Save().GetLock("0001"));
  ASSERT_TRUE(first->FromPreviousBlock);
  // Even the first letter has a line leading into it, held by the block that the line ends at.
  const LevelConnectingLineV5& line = *first->FromPreviousBlock;
  EXPECT_GT(line.PieceCount(), 0u);
  EXPECT_TRUE(line.GetNode().IsActiveInScene());
  const engine::Node& piece = line.GetNode().Child(0);
  EXPECT_TRUE(piece.IsActiveInScene());
  EXPECT_GT(piece.Require<engine::Image>().Alpha(), 0.9f);
  const engine::Rect block = first->Widget().WorldRect();
  // The pieces are children of the line's node in drawing order, so the last is at PieceCount() -
  // 1. Its centre has to meet the block's centre within 2 in both directions, which shows that the
  // line really arrives at the letter.
  const engine::Rect end = line.GetNode().Child(static_cast<int>(line.PieceCount()) - 1).WorldRect();
  EXPECT_NEAR(end.Center().x, block.Center().x, 2);
  EXPECT_NEAR(end.Center().y, block.Center().y, 2);
}

}  // namespace

namespace {

// A dashed stub under a letter says that more will follow it; under the last letter of a story line there is none.
TEST_P(MapScreen, AStubHangsUnderALetterWhoseFollowersHaveNotCome) {
  // The first letter is open and the letters that follow it are left locked, which is the case in
  // which the stub has to be there.
  Save().SetLock("0001", false);
  Enter();
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->ToBeContinued);
}

TEST_P(MapScreen, OnceEveryLetterHasComeNoStubIsLeft) {
  // Every id in the data is unlocked before the map is built, so no letter has a follower still to
  // come. The check then goes over all blocks, and its message names the letter and the column of
  // a stub left behind.
  for (const std::string& id : Data().GetLevelIDs()) Save().SetLock(id, false);
  Enter();
  for (LevelBlockLogicV5* block : Map().AllLevels()) {
    EXPECT_FALSE(block->ToBeContinued) << "a stub under " << block->level_id_ << "/" << block->name_code_;
  }
}

// A turn is drawn in eight frames of a sixtieth of a second, each showing an eighth more of it.
TEST_P(MapScreen, ATurnIsDrawnFrameByFrame) {
  Enter();
  // A line made for this test is drawn from a known start to a known end, so the pieces do not
  // depend on where the map's own letters stand.
  LevelConnectingLineV5& line = Map().Lines().Create(MapLines::DYNAMIC, "a turn");
  // Going across first, the way from (0, 0) to (3, 2) comes to five pieces: the start at (0, 0),
  // one run over the two cells (1, 0) and (2, 0), the turn at (3, 0), one run over the single cell
  // (3, 1), and the end at (3, 2). The turn is therefore child 2 and the runs are children 1 and
  // 3.
  line.DrawLine({0, 0}, {3, 2}, LevelConnectingLineSegmentEndType::End, LevelConnectingLineSegmentEndType::End,
                LevelConnectingLineHint::HorizontalFirst, false);
  ASSERT_EQ(line.PieceCount(), 5u);
  const engine::Image& turn = line.GetNode().Child(2).Require<engine::Image>();  // left to down, at (3, 0)
  // After a reset each piece waits to be drawn again. The turn's sprite at this stage differs from
  // the one it ends with, so the two checks on its name tell the states apart.
  line.Drawing().ResetAnimation();
  game.Frames(1);
  ASSERT_TRUE(turn.GetSprite());
  EXPECT_EQ(turn.GetSprite()->Name(), "connecting_lines_6") << "still to be drawn";
  line.Drawing().StartAnimation(engine::Time::Now());
  game.WaitUntil("the turn", [&] { return line.Drawing().Index() == 2; });
  std::vector<std::string> frames;
  // The turn's eight frames are sampled one step of 1/60 s at a time for as long as the drawing is
  // at piece 2. The limit of ten steps ends the loop even if the drawing never moves on.
  for (int frame = 0; frame < 10 && line.Drawing().Index() == 2; ++frame) {
    frames.push_back(turn.GetSprite() ? turn.GetSprite()->Name() : "");
    game.Frames(1, 1.0 / 60);
  }
  // The first, a middle and the last frame have to turn up among the samples. Asking for a
  // superset leaves room for the others without listing them.
  EXPECT_THAT(frames, testing::IsSupersetOf({"l_to_d_0", "l_to_d_3", "l_to_d_7"}));
  // One second covers what is left of the line, a run of one cell and the end piece, so the turn
  // is read when the drawing is over.
  game.Wait(1);
  ASSERT_TRUE(turn.GetSprite());
  EXPECT_EQ(turn.GetSprite()->Name(), "connecting_lines_1") << "drawn, the turn is one piece again";
}

// A straight run is uncovered whole from the edge it enters by, in 2/15 s a cell, and then shows its plain picture.
TEST_P(MapScreen, AStraightRunIsUncoveredInItsDirectionOfTravel) {
  Enter();
  LevelConnectingLineV5& line = Map().Lines().Create(MapLines::DYNAMIC, "two runs");
  line.DrawLine({0, 0}, {3, 2}, LevelConnectingLineSegmentEndType::End, LevelConnectingLineSegmentEndType::End,
                LevelConnectingLineHint::HorizontalFirst, false);
  ASSERT_EQ(line.PieceCount(), 5u);
  // What is expected of one straight run. `cells` is a float so that cells * 2 / 15 is not cut to
  // a whole number: two cells take 4/15 s, about 0.267, and one cell takes 2/15 s, about 0.133.
  struct Run {
    size_t piece;
    const char* material;
    float angle;
    float cells;
    const char* sprite;
  };
  // The order has to be that of the drawing, because the loop below waits for each piece's index
  // in turn and the drawing moves on from piece 1 to piece 3. The pieces are those of a line
  // across three cells and down two: piece 1 covers two cells, piece 3 one.
  const Run runs[] = {{1, "connecting_animation_l_to_r_mat", 0, 2, "connecting_lines_9"},
                      {3, "connecting_animation_u_to_d_mat", 270, 1, "connecting_lines_7"}};
  line.Drawing().ResetAnimation();
  line.Drawing().StartAnimation(engine::Time::Now());
  for (const Run& run : runs) {
    const engine::Image& image = line.GetNode().Child(static_cast<int>(run.piece)).Require<engine::Image>();
    game.WaitUntil(run.material, [&] { return line.Drawing().Index() == static_cast<int>(run.piece); });
    game.Frames(1);
    // The reveal is done by a material put on the picture while the run is being drawn. Its name,
    // angle and duration depend on the direction and the length of the run, and the sprite beneath
    // is the plain one from the beginning.
    const engine::Material* material = image.GetMaterial();
    ASSERT_TRUE(material) << run.material;
    EXPECT_EQ(material->ShaderName(), "Custom/Line Reveal");
    EXPECT_FLOAT_EQ(material->GetFloat("_Angle"), run.angle) << run.material;
    EXPECT_FLOAT_EQ(material->GetFloat("_T"), run.cells * 2 / 15) << run.material;
    EXPECT_EQ(image.GetSprite()->Name(), run.sprite);
    EXPECT_EQ(image.GetNode().Scale(), engine::Vec2(1, 1)) << "uncovered, not stretched";
  }
  game.Wait(1);
  ASSERT_FALSE(line.Drawing().IsPlaying());
  // The materials have to come off again once the drawing is over, so this loop expects none on
  // either run.
  for (const Run& run : runs) {
    EXPECT_EQ(line.GetNode().Child(static_cast<int>(run.piece)).Require<engine::Image>().GetMaterial(), nullptr)
        << "drawn, " << run.sprite << " is a plain picture again";
  }
}

TEST_P(MapScreen, ALetterOfThreeSidesOpensAWindowUnderEachAndLightsTheirColumns) {
  for (const char* id : {"0001", "0039", "0048"}) Save().SetLock(id, false);
  Enter();
  LevelBlockLogicV5* left = Map().GetLevelBlockLogic("pi", "0048");
  ASSERT_TRUE(left);
  // Asking for one side opens a window for each side of the letter. The side that was asked for
  // takes window 1, and the others take further numbers.
  Map().ShowLevelInformation(left, false);
  for (const char* person : {"pi", "jz", "alicia"}) {
    LevelBlockLogicV5* row = Map().GetLevelBlockLogic(person, "0048");
    ASSERT_TRUE(row) << person;
    // WindowOf gives the number by which Window is asked, counted from 1, so a number above 0
    // means that the row has a window.
    EXPECT_GT(Map().Windows().WindowOf(row), 0) << person;
    EXPECT_TRUE(row->IsLit()) << person;
  }
  EXPECT_EQ(Map().Windows().WindowOf(left), 1);
  // An open letter outside the three columns has to stay dark, otherwise lighting the whole map
  // would pass the loop above.
  EXPECT_FALSE(Map().GetLevelBlockLogic("lw", "0001")->IsLit());
}

// A window hangs centred under its block, a cell and a half below the block's middle; the side chosen last comes in
// front of the other windows, and the names stay in front of them all.
TEST_P(MapScreen, AWindowHangsUnderItsBlockAndTheChosenSideComesToTheFront) {
  for (const char* id : {"0001", "0039", "0048"}) Save().SetLock(id, false);
  Enter();
  LevelBlockLogicV5* left = Map().GetLevelBlockLogic("pi", "0048");
  ASSERT_TRUE(left);
  Map().ShowLevelInformation(left, false);
  game.Wait(0.3);
  for (const char* person : {"pi", "jz", "alicia"}) {
    LevelBlockLogicV5* row = Map().GetLevelBlockLogic(person, "0048");
    const engine::Node& window = Map().Windows().Window(Map().Windows().WindowOf(row)).GetNode();
    // The block's middle is half a cell into its column and its row, so x is m + 0.5 cells, and a
    // cell and a half further down makes n + 2. Down is negative: for the cell (2, 3) the window
    // hangs at 2.5 and -5 times GRID.
    const Cell cell = row->WorldPosition();
    EXPECT_FLOAT_EQ(window.AnchoredPosition().x, (cell.m + 0.5f) * GRID) << person;
    EXPECT_FLOAT_EQ(window.AnchoredPosition().y, -(cell.n + 2.0f) * GRID) << person;
  }
  const engine::Node& headers = game.Find(std::string(AREA) + "/LevelCharacters");
  // Later siblings are drawn in front, so a window's depth is read from the place of its parent
  // among its siblings, and the row of names is compared by the same measure. The window number is
  // looked up on each call, because choosing another side can change which window a row has.
  const auto order = [&](LevelBlockLogicV5* row) {
    return Map().Windows().Window(Map().Windows().WindowOf(row)).GetNode().Parent()->SiblingIndex();
  };
  // Each side is chosen once, after another one was in front, so each has to be brought forward by
  // its own choice. The wait after each choice lets the windows finish, since they take no request
  // while they are moving.
  for (const char* person : {"alicia", "jz", "pi"}) {
    LevelBlockLogicV5* chosen = Map().GetLevelBlockLogic(person, "0048");
    Map().ShowLevelInformation(chosen, false);
    game.Wait(0.3);
    for (const char* other : {"pi", "jz", "alicia"}) {
      // Turning one side into a string_view compares the letters of the names; two plain char
      // pointers would be compared by address.
      if (other != std::string_view(person)) {
        EXPECT_GT(order(chosen), order(Map().GetLevelBlockLogic(other, "0048"))) << person << " over " << other;
      }
    }
    EXPECT_GT(headers.SiblingIndex(), order(chosen));
  }
}

// A letter not played yet has no endings to show: its window holds the title alone, which its slip does not repeat.
TEST_P(MapScreen, AWindowOfALetterNotPlayedYetShowsItsTitleAlone) {
  Enter();
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  Map().ShowLevelInformation(first, false);
  game.Wait(0.3);
  std::vector<std::string> texts;
  // Gathers the non-empty texts that can be seen under a node, parents before their children, and
  // leaves out a hidden node with everything beneath it. It is a std::function because a lambda
  // has no name of its own by which to call itself.
  const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
    if (!node.IsActiveInScene()) return;
    if (const engine::Text* text = node.Get<engine::Text>(); text && !text->GetText().empty())
      texts.push_back(text->GetText());
    for (int i = 0; i < node.ChildCount(); ++i) walk(node.Child(i));
  };
  walk(Map().Windows().Window(1).GetNode());
  // ElementsAre asks for exactly this one text, so any rank or other label beside the title fails
  // the check.
  EXPECT_THAT(texts, testing::ElementsAre(first->GetDecoratedTitle()));
  texts.clear();
  walk(first->Widget());
  EXPECT_THAT(texts, testing::IsEmpty());
}

// A window is as wide as its title or its row of slots needs, whichever is wider, with its margins: a short title
// makes a narrow window.
TEST_P(MapScreen, AWindowIsAsWideAsItsTitleOrItsSlotsNeed) {
  // Two letters are compared: 0001, which has not been played and has no slots, and 0006, which
  // has reached an ending and has some. Both windows have to follow the same rule of width.
  Save().SetLock("0006", false);
  Save().SetNewEnding("0006", {{{"L1"}, {}, {}}}, {"S1", "", ""});
  Enter();
  for (LevelBlockLogicV5* block : {Map().GetLevelBlockLogic("lw", "0001"), Map().GetLevelBlockLogic("lw", "0006")}) {
    Map().ShowLevelInformation(block, false);
    game.Wait(0.3);
    const LevelInformationV5& window = Map().Windows().Window(1);
    engine::Text& title = window.GetNode().Require<engine::Text>("OuterAnchor/Inner/Title");
    // A row of n slots needs 42n - 10 units, so two slots need 74 and three need 116. Without
    // slots the formula would give -10, so that case is set to 0.
    const float slots = window.EndingIds().empty() ? 0 : 42 * static_cast<float>(window.EndingIds().size()) - 10;
    // The title's width is rounded to the nearest whole unit before it is compared: a title of
    // 151.4 counts as 151 and, if that is more than the slots need, makes a window of 263.
    const float wanted = std::max(std::floor(title.PreferredWidth() + 0.5f), slots) + 112;
    EXPECT_EQ(window.GetNode().Size().x, wanted) << block->level_id_;
    EXPECT_EQ(window.GetNode().Require("OuterAnchor").Size().x, wanted) << "once it has opened";
    // Makes sure that the narrow case is really met: below 300 the title itself takes fewer than
    // 188 units, so a window with a fixed generous width would not pass.
    if (window.EndingIds().empty()) {
      EXPECT_LT(wanted, 300) << "a short title, and nothing else to show";
    }
    // The letter is put away before the next one is asked for, so that each window opens anew as
    // window 1.
    Map().ShowLevelInformation(nullptr, false);
  }
}

TEST_P(MapScreen, WindowsTakeNoRequestWhileTheyOpenOrFoldAway) {
  for (const char* id : {"0001", "0002"}) Save().SetLock(id, false);
  Enter();
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  LevelBlockLogicV5* second = Map().GetLevelBlockLogic("dh", "0002");
  // Requests are dropped while the windows move, not kept for later. The test tries this both
  // ways: a second letter asked for during the opening leaves the first in place, and one asked
  // for during the folding leaves the window without a letter.
  Map().ShowLevelInformation(first, false);
  ASSERT_TRUE(Map().Windows().IsBusy());
  Map().ShowLevelInformation(second, false);
  EXPECT_EQ(Map().Windows().Window(1).LevelBlockLogic(), first) << "ignored while the first opens";
  game.Wait(0.1);
  EXPECT_FALSE(Map().Windows().IsBusy());
  // Asking for no letter closes the windows, and with true they fold away over some time. The
  // letter is let go at once while the node stays active until the folding is over, so HoldsLetter
  // and IsActive disagree in between.
  Map().ShowLevelInformation(nullptr, true);
  const engine::Node& window = Map().Windows().Window(1).GetNode();
  EXPECT_TRUE(window.IsActive()) << "it folds away first";
  EXPECT_FALSE(Map().Windows().HoldsLetter());
  Map().ShowLevelInformation(second, false);
  EXPECT_EQ(Map().Windows().Window(1).LevelBlockLogic(), nullptr);
  game.Wait(0.2);
  EXPECT_FALSE(window.IsActive());
  // The same request that was dropped twice is now taken, which shows that the refusals came from
  // the movement and not from the letter.
  Map().ShowLevelInformation(second, false);
  EXPECT_EQ(Map().Windows().Window(1).LevelBlockLogic(), second);
}

TEST_P(MapScreen, ASideThatCannotBeReadYetShowsDottedLinesFromTheLettersItWaitsOn) {
  for (const char* id : {"0001", "0002", "0003", "0006", "0016"}) Save().SetLock(id, false);
  Enter();
  LevelBlockLogicV5* waiting = Map().GetLevelBlockLogic("lw", "0016");
  ASSERT_TRUE(waiting);
  ASSERT_FALSE(waiting->IsEnabled()) << "0002 has not come to the ending that 0016 waits on";
  // Lists the letters that dotted lines into the waiting block come from. It is read anew after
  // each step, because showing or closing a letter changes the lines of the map. Both ends are
  // checked since a line need not have them.
  const auto hints = [&] {
    std::vector<std::string> from;
    for (const auto& line : Map().Lines().All()) {
      if (line->Drawing().Dotted() && line->target == waiting && line->source) from.push_back(line->source->level_id_);
    }
    return from;
  };
  // ElementsAre holds the list to a single entry. The second click is there to show that the hint
  // is not added again: a second line from 0002 would make the list two long.
  Map().ShowLevelInformation(waiting, false);
  EXPECT_THAT(hints(), testing::ElementsAre("0002")) << "not from 0006, whose own line leads there already";
  game.Wait(0.2);
  Map().ShowLevelInformation(waiting, false);  // clicked again
  EXPECT_THAT(hints(), testing::ElementsAre("0002"));
  game.Wait(0.2);
  // Closing takes the hints away within the call itself, so no time passes before the check.
  Map().ShowLevelInformation(nullptr, false);
  EXPECT_THAT(hints(), testing::IsEmpty());
}

TEST_P(MapScreen, TheSidesOfALetterAreJoinedLeftToMiddleToRightWhicheverIsChosen) {
  for (const char* id : {"0001", "0039", "0048"}) Save().SetLock(id, false);
  Enter();
  const auto row = [&](int side) { return Map().GetLevelBlockLogic(Data().GetPersonNameCode("0048", side), "0048"); };
  // Side 2 stands in the middle and side 1 on the right, so from left to right the sides run 0, 2,
  // 1. The joins expected are 0 to 2 and 2 to 1, whichever side was chosen.
  const std::vector<std::pair<LevelBlockLogicV5*, LevelBlockLogicV5*>> expected = {{row(0), row(2)}, {row(2), row(1)}};
  for (int side : {0, 1, 2}) {
    // Each turn starts with no letter shown, so that the joins found belong to the side chosen in
    // this turn.
    Map().ShowLevelInformation(nullptr, false);
    game.Settle();
    Map().ShowLevelInformation(row(side), false);
    std::vector<std::pair<LevelBlockLogicV5*, LevelBlockLogicV5*>> joined;
    for (const auto& line : Map().Lines().All()) {
      // A join is a line with both of its ends at this letter. Lines from or to other letters, and
      // lines lacking an end, are passed over. The list is compared with its order, so the left
      // join has to come first.
      if (line->source && line->target && line->source->level_id_ == "0048" && line->target->level_id_ == "0048") {
        joined.emplace_back(line->source.Get(), line->target.Get());
        EXPECT_FALSE(line->Drawing().Dotted()) << "side " << side;
      }
    }
    EXPECT_EQ(joined, expected) << "side " << side;
  }
}

}  // namespace

namespace {

// With a pointer this button does two jobs: a click opens the mailbox, and a click while it is
// open picks the waiting mail.
constexpr char MAILBOX_BUTTON[] = "CanvasMenuLevel2/CanvasChild/ScrollView/GodButton";

// A fixture for letters that arrive by mail. Tests written for a derived fixture belong to a suite
// of their own, so this one needs its own instantiation and does not run the tests of MapScreen
// again.
class Delivery : public MapScreen {
 protected:
  // Answers a letter so that the map counts it as played. The new ending has a cool-down, so game
  // time has to pass before UpdateLevel is called. Only side 0 is given an ending, S1; the other
  // two places stay empty. The letter is unlocked beforehand and the map entered afterwards.
  void Achieve(const char* level_id) {
    Save().SetNewEnding(level_id, {{{"L1"}, {}, {}}}, {"S1", "", ""});
    game.Wait(20);
    Save().UpdateLevel(level_id);
  }

  // Asks for the mailbox by whichever input the controls have and gives the game two frames to
  // take it. The map may refuse, while windows are opening or when nothing waits, so callers check
  // for themselves whether the mailbox is open.
  void OpenMailbox() {
    if (game.UsesPad()) {
      game.Press(engine::PadButton::TouchPad);  // with a DualShock on a computer, not Select
    } else {
      game.Click(MAILBOX_BUTTON);
    }
    game.Frames(2);
  }
};
INSTANTIATE_TEST_SUITE_P(, Delivery, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

// A side's help voice keeps its subtitle for as long as it speaks: the fade of the side before, still waiting its turn,
// is dropped rather than left to take the new subtitle away mid-phrase.
TEST_P(Delivery, EachSidesSubtitleStaysForTheWholeOfItsVoice) {
  const std::string first_voice = Data().GetHelpVoice("0006", 0);
  const std::string second_voice = Data().GetHelpVoice("0006", 1);
  ASSERT_FALSE(first_voice.empty() || second_voice.empty());
  // Playing a voice returns its length. Both lengths are taken here, before the map is entered,
  // because the times of the checks further down are worked out from them.
  const double first_length = Sound().PlayVoice(first_voice);
  const double second_length = Sound().PlayVoice(second_voice);
  Save().SetLock("0001", false);
  Achieve("0001");
  Save().SetLevelsToUnlock(std::vector<std::string>{"0006"});
  Enter();
  OpenMailbox();
  // The mailbox is open by now, so the same button, or the pad's confirm, picks the letter.
  game.UsesPad() ? game.Confirm() : game.Click(MAILBOX_BUTTON);
  game.WaitForMessage();
  // The moment a side's message appears stands for the moment its voice begins, and the fades are
  // timed from there.
  const double first = engine::Time::Now();
  const auto& subtitle = game.Find<engine::Text>("CanvasMenuLevel2/CanvasChild/SubtitleHelp");
  EXPECT_EQ(subtitle.GetText(), Localize("UI", "levels", "SUBTITLE_" + engine::ToUpper(first_voice)));
  // Light on the map that the delivery dims.
  const engine::Color colour = subtitle.GetColor();
  // The weights are those of relative luminance and add up to 1, so white gives 1 and black 0. A
  // limit of 0.7 lets only a light colour through, whatever its tint.
  EXPECT_GT(0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b, 0.7f);

  // The first side is dismissed early, so that its fade may still be waiting when the second
  // side's subtitle takes over the same text node.
  game.Wait(1.5);
  game.DismissMessage();
  game.WaitForMessage();
  const double second = engine::Time::Now();
  EXPECT_EQ(subtitle.GetText(), Localize("UI", "levels", "SUBTITLE_" + engine::ToUpper(second_voice)));
  // Past the end of the first side's fade, with the second voice still speaking.
  const double check = first + first_length + 1.2;
  // The check means something only while the second voice speaks. With a first voice of 3 s
  // starting at 0 it falls at 4.2; a second voice of 5 s starting at 1.5 lasts until 6.5, so the
  // check lies inside it. Voices whose lengths do not allow this stop the test here.
  ASSERT_LT(check, second + second_length - 0.1);
  game.Wait(check - engine::Time::Now());
  EXPECT_FLOAT_EQ(subtitle.Alpha(), 1);
  game.Wait(second + second_length + 1.2 - engine::Time::Now());
  EXPECT_FLOAT_EQ(subtitle.Alpha(), 0) << "it fades once its own voice has ended";
  game.DismissMessage();
}

// The message that announces a side dims the map; the side's subtitle is drawn above it, as light as its paper.
TEST_P(Delivery, TheSubtitleReadsOverTheDimmedMap) {
  // This test reads real pixels, so the renderer is started before the map is entered.
  game.App().StartRenderer();
  Save().SetLock("0001", false);
  Achieve("0001");
  Save().SetLevelsToUnlock(std::vector<std::string>{"0006"});
  Enter();
  OpenMailbox();
  game.UsesPad() ? game.Confirm() : game.Click(MAILBOX_BUTTON);
  game.WaitForMessage();
  const auto& subtitle = game.Find<engine::Text>("CanvasMenuLevel2/CanvasChild/SubtitleHelp");
  // Both conditions have to hold before the picture is taken: the subtitle is fully there, and the
  // message's backdrop is up. Without the backdrop the picture could not show that the subtitle is
  // drawn above it.
  ASSERT_FLOAT_EQ(subtitle.Alpha(), 1);
  ASSERT_TRUE(game.IsShown("CanvasMessage/BG"));

  const engine::Picture shown = game.Capture();
  const engine::Rect box = subtitle.GetNode().WorldRect();
  int lightest = 0;
  for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y) {
    for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
      // World y counts up from the bottom while the picture's rows count down from the top, so the
      // row is flipped: in a picture 1080 high, y 0 is row 1079.
      const engine::Pixel pixel = shown.At(x, shown.Height() - 1 - y);
      // A pixel is judged by its darkest channel, so a strong colour does not count as light. The
      // lightest pixel found is the core of a stroke, where no edge blends it with the backdrop.
      lightest = std::max(lightest, static_cast<int>(std::min({pixel.r, pixel.g, pixel.b})));
    }
  }
  // The paper is #f3ead8: the strokes' cores keep its darkest channel, not the half of it that the backdrop leaves.
  EXPECT_GE(lightest, 0xd8 - 8);
  game.DismissMessage();
}

TEST_P(Delivery, AWaitingLetterIsPickedFromTheMailboxAnnouncedAndUnlocked) {
  Save().SetLock("0001", false);
  Achieve("0001");
  Save().SetLevelsToUnlock(std::vector<std::string>{"0002"});
  Enter();
  ASSERT_TRUE(game.IsShown(MAILBOX_BUTTON));
  // A letter that has been listed for unlocking stands in the mailbox's queue from the time the
  // map is entered.
  ASSERT_TRUE(Map().Mail().Queue().HasWaiting());

  OpenMailbox();
  ASSERT_TRUE(Map().Mail().IsOpen());
  EXPECT_EQ(Map().Mail().Queue().Envelopes().size(), 1u);
  if (game.UsesPad()) {
    game.Confirm();
  } else {
    game.Click(MAILBOX_BUTTON);
  }
  game.WaitForMessage();
  // The letter stays locked while its message is up. It is dismissing the message that unlocks it,
  // empties the queue and shuts the mailbox, so the lock is read on both sides of that step.
  EXPECT_TRUE(Save().GetLock("0002"));
  ASSERT_TRUE(Messages().CurrentMessage());
  EXPECT_THAT(Messages().CurrentMessage()->content_, testing::HasSubstr(Data().GetTitle("0002", 0)))
      << "the message names the letter that has come";
  game.DismissMessage();
  EXPECT_FALSE(Save().GetLock("0002"));
  EXPECT_FALSE(Map().Mail().Queue().HasWaiting());
  EXPECT_FALSE(Map().Mail().IsOpen());
  LevelBlockLogicV5* arrived = Map().GetLevelBlockLogic("dh", "0002");
  ASSERT_TRUE(arrived);
  EXPECT_TRUE(arrived->IsShown());
  // The map was entered from the load screen, an entry that does not save, and the delivery has
  // not written to a slot either.
  EXPECT_TRUE(Save().GetOccupiedSlots().empty());

  // Nothing more waits: the mailbox says so and stays shut.
  OpenMailbox();
  EXPECT_FALSE(Map().Mail().IsOpen());
  game.WaitForMessage();
  game.DismissMessage();
}

// The tests of this suite click buttons on the screen, so it runs with mouse and touch and leaves
// the pad out.
class PointerDelivery : public Delivery {};
INSTANTIATE_TEST_SUITE_P(, PointerDelivery, testing::Values(Controls::Mouse, Controls::Touch),
                         testing::PrintToStringParamName());

// Its block is on the grid already, hidden and readable by its rules, but the letter has not come yet.
TEST_P(PointerDelivery, QuickFindPassesOverALetterStillInTheMailbox) {
  Save().SetLock("0001", false);
  Achieve("0001");
  Save().SetLevelsToUnlock(std::vector<std::string>{"0002"});
  Enter();
  // The block can already be had from the map although it is not shown, so quick find could come
  // upon it. Without this check the test could pass merely because there was nothing to find.
  ASSERT_FALSE(Map().GetLevelBlockLogic("dh", "0002")->IsShown());
  // Two presses give a search that goes on from 0001 the chance to reach 0002 as well.
  for (int i = 0; i < 2; ++i) {
    game.Click("CanvasMenuLevel2/CanvasChild/GeneralPlatformControls/QuickFind");
    game.Wait(1);
    ASSERT_TRUE(Map().LastInteractedLevel());
    EXPECT_EQ(Map().LastInteractedLevel()->level_id_, "0001");
  }
}

TEST_P(PointerDelivery, TheMailboxComesBackOnceTheMapIsCloseUpAgain) {
  Save().SetLock("0001", false);
  Achieve("0001");
  Enter();
  // The button is shown even though nothing waits, so its coming and going here depends on the
  // zoom alone.
  ASSERT_TRUE(game.IsShown(MAILBOX_BUTTON));
  game.Click("CanvasMenuLevel2/CanvasChild/ButtonZoomOut");
  game.Wait(1);
  EXPECT_FALSE(game.IsShown(MAILBOX_BUTTON));
  game.Click("CanvasMenuLevel2/CanvasChild/ButtonZoomIn");
  // Two frames are few enough to catch the zoom still running, and the assertion after them makes
  // sure of it. The button has to stay away until the zoom is over, not just until zooming in was
  // asked for.
  game.Frames(2);
  ASSERT_TRUE(Map().Camera().IsZooming());
  EXPECT_FALSE(game.IsShown(MAILBOX_BUTTON)) << "not while the map still grows";
  game.Wait(1);
  EXPECT_TRUE(game.IsShown(MAILBOX_BUTTON));
}

TEST_P(Delivery, ALetterOfThreeSidesIsAnnouncedSideBySideAndItsSidesAreJoinedOnce) {
  for (const char* id : {"0001", "0039"}) Save().SetLock(id, false);
  Achieve("0001");
  Achieve("0039");
  Save().SetLevelsToUnlock(std::vector<std::string>{"0048"});
  Enter();
  // The frame that marks the selected letter belongs to the pad. An open mailbox hides it, and
  // closing brings it back only when a pad is in use, which is why its state is compared with
  // UsesPad at the end.
  const engine::Node& frame = game.Find("CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter/SelectedFrame");
  OpenMailbox();
  ASSERT_TRUE(Map().Mail().IsOpen());
  EXPECT_FALSE(frame.IsActive()) << "the pad picks the mail, not a letter";
  Map().PickMails();
  // There is one message for each side, and the letter's lock covers all of them: it stays on
  // through the three messages and comes off after the last.
  for (int side = 0; side < 3; ++side) {
    game.WaitForMessage();
    EXPECT_TRUE(Save().GetLock("0048")) << "unlocked only after its last side";
    game.DismissMessage();
  }
  game.Frames(3);
  EXPECT_FALSE(Save().GetLock("0048"));
  Map().Mail().Close();
  EXPECT_EQ(frame.IsActive(), game.UsesPad());
  // Counts the plain lines from one side of the letter to another. Three sides need two joins, so
  // a count of 4 would mean that they were drawn twice; dotted hints are left out.
  int joins = 0;
  for (const auto& line : Map().Lines().All()) {
    if (line->source && line->target && line->source->level_id_ == "0048" && line->target->level_id_ == "0048" &&
        !line->Drawing().Dotted()) {
      ++joins;
    }
  }
  EXPECT_EQ(joins, 2) << "left to middle to right, drawn once";
}

// Each side of a letter comes in its turn: its block shows when the line drawn into it arrives, not before.
TEST_P(Delivery, TheOtherSidesOfALetterShowOnlyWhenTheirLinesArrive) {
  for (const char* id : {"0001", "0039"}) Save().SetLock(id, false);
  Achieve("0001");
  Achieve("0039");
  Save().SetLevelsToUnlock(std::vector<std::string>{"0048"});
  Enter();
  OpenMailbox();
  ASSERT_TRUE(Map().Mail().IsOpen());
  Map().PickMails();
  std::vector<LevelBlockLogicV5*> sides;
  // The blocks of all three sides already exist while they are hidden, so they can be gathered
  // before the first message is answered.
  for (int side = 0; side < 3; ++side) {
    sides.push_back(Map().GetLevelBlockLogic(Data().GetPersonNameCode("0048", side), "0048"));
    ASSERT_TRUE(sides.back()) << side;
  }
  for (int side = 0; side < 3; ++side) {
    game.WaitForMessage();
    // Looks at the sides whose turn is still to come. While side 0 is announced, sides 1 and 2
    // have to be hidden; while side 1 is, only side 2; for the last side there is nothing left to
    // check.
    for (int later = side + 1; later < 3; ++later) {
      EXPECT_FALSE(sides[static_cast<size_t>(later)]->IsShown())
          << "side " << later << " while side " << side << " is announced";
    }
    game.DismissMessage();
    EXPECT_TRUE(sides[static_cast<size_t>(side)]->IsShown()) << side;
  }
}

// Zoomed out, every letter's sides are joined: those of a letter that has just come as well, not only once the map has
// been entered again.
TEST_P(Delivery, ALetterJustDeliveredHasItsSidesJoinedOnceZoomedOut) {
  for (const char* id : {"0001", "0002", "0003", "0039"}) Save().SetLock(id, false);
  for (const char* id : {"0001", "0003", "0039"}) Achieve(id);
  Save().SetStoryRead("STORY01_0");  // due once the third letter is answered
  Save().SetLevelsToUnlock(std::vector<std::string>{"0006", "0048"});
  Enter();
  OpenMailbox();
  ASSERT_TRUE(Map().Mail().IsOpen());
  // The letters are picked one after the other, in the order in which they wait. Each takes as
  // many dismissals as it has sides, two for 0006 and three for 0048, before it is unlocked.
  for (const char* id : {"0006", "0048"}) {
    game.UsesPad() ? game.Confirm() : game.Click(MAILBOX_BUTTON);
    for (int side = 0; side < Data().GetRowCount(id); ++side) game.DismissMessage();
    game.Frames(3);
    ASSERT_FALSE(Save().GetLock(id)) << id;
  }
  // The mailbox may have shut with the last letter, so it is closed by hand only if it is still
  // open. The zoom below is asked for with the mailbox shut.
  if (Map().Mail().IsOpen()) {
    game.UsesPad() ? game.Cancel() : game.Click(AREA);
    game.Frames(2);
  }
  ASSERT_FALSE(Map().Mail().IsOpen());
  game.UsesPad() ? game.Press(engine::PadButton::RightTrigger)
                 : game.Click("CanvasMenuLevel2/CanvasChild/ButtonZoomOut");
  game.Wait(1);
  ASSERT_EQ(Map().Camera().ZoomLevel(), 1);
  std::map<std::string, int> joins;
  for (const auto& line : Map().Lines().All()) {
    // The joins of the zoomed-out map are told from other lines by the name of their parent node,
    // and they are counted by the letter they start from. A letter of n sides needs n - 1 of them,
    // and a letter without any would count as 0, because reading a missing key of the map makes
    // one.
    const engine::Node* parent = line->GetNode().Parent();
    if (!parent || parent->Name() != "InLevelConnectingLines" || !line->source) continue;
    const std::string& id = line->source->level_id_;
    EXPECT_TRUE(line->GetNode().IsActiveInScene()) << id;
    ++joins[id];
  }
  EXPECT_EQ(joins["0006"], 1) << "two sides, one join";
  EXPECT_EQ(joins["0048"], 2) << "three sides, two joins";
}

TEST_P(Delivery, PickingDuringADeliveryOrWithNothingWaitingDoesNothing) {
  Save().SetLock("0001", false);
  Achieve("0001");
  Save().SetLevelsToUnlock(std::vector<std::string>{"0002", "0003"});
  Enter();
  // The first call takes 0002 off the list and sets out to deliver it; the second comes too early
  // and must take nothing. If it were counted, 0003 would be gone from the list as well. The locks
  // show the same: one dismissal unlocks 0002 and leaves 0003 locked.
  Map().PickMails();
  Map().PickMails();  // the first is still on its way
  game.WaitForMessage();
  EXPECT_THAT(Map().LevelsToUnlock(), testing::ElementsAre("0003"));
  game.DismissMessage();
  EXPECT_FALSE(Save().GetLock("0002"));
  EXPECT_TRUE(Save().GetLock("0003"));
  Map().PickMails();
  game.WaitForMessage();
  game.DismissMessage();
  EXPECT_FALSE(Save().GetLock("0003"));
  // With the list empty, picking must not bring up a message. Three frames are given so that one
  // could appear before the check.
  Map().PickMails();
  game.Frames(3);
  EXPECT_FALSE(Messages().IsShowingMessage());
}

TEST_P(Delivery, TheMailboxWaitsForWindowsOnTheirWayAndClosesThemOnceOpen) {
  Save().SetLock("0001", false);
  Achieve("0001");
  Save().SetLevelsToUnlock(std::vector<std::string>{"0002"});
  Enter();
  Map().ShowLevelInformation(Map().GetLevelBlockLogic("lw", "0001"), false);
  // OpenMailbox lets only two frames pass, so the windows are still unfolding when the first check
  // is made. After the wait the same call is taken, and opening the mailbox puts the letter away.
  OpenMailbox();
  EXPECT_FALSE(Map().Mail().IsOpen()) << "not while the windows unfold";
  game.Wait(0.2);
  OpenMailbox();
  EXPECT_TRUE(Map().Mail().IsOpen());
  EXPECT_FALSE(Map().Windows().HoldsLetter());
  if (!game.UsesPad()) {
    // A letter clicked meanwhile opens, and the mailbox shuts.
    game.Wait(0.2);
    game.Click(Map().GetLevelBlockLogic("lw", "0001")->Widget());
    EXPECT_EQ(Map().Windows().WindowOf(Map().GetLevelBlockLogic("lw", "0001")), 1);
    EXPECT_FALSE(Map().Mail().IsOpen());
  }
}

// The tests below use a pad or a pointer but not both, so each kind has a suite of its own. Both
// take over Enter and the new game from MapScreen.
class PadScreen : public MapScreen {};
INSTANTIATE_TEST_SUITE_P(, PadScreen, testing::Values(Controls::Pad), testing::PrintToStringParamName());
class PointerScreen : public MapScreen {};
INSTANTIATE_TEST_SUITE_P(, PointerScreen, testing::Values(Controls::Mouse, Controls::Touch),
                         testing::PrintToStringParamName());

TEST_P(PadScreen, AHeldDirectionIsLetGoWhenAnOverlayCoversTheMap) {
  for (const char* id : {"0001", "0002", "0003"}) Save().SetLock(id, false);
  Enter();
  game.Hold(engine::PadButton::DpadRight);
  game.Frames(2);
  ASSERT_TRUE(Map().Cursor().IsHeld(Direction::RIGHT));
  // The button stays down in the driver while the menu opens, so the cursor has to let the
  // direction go because of the overlay and not because the button came up. The button itself is
  // released at the end of the test.
  Map().OpenSideMenu();
  game.Frames(2);
  EXPECT_FALSE(Map().Cursor().IsHeld(Direction::RIGHT));
  game.Hold(engine::PadButton::DpadRight, false);
}

TEST_P(PadScreen, TheDPadWalksTheLettersAndConfirmOpensTheirWindows) {
  for (const char* id : {"0001", "0002", "0003"}) Save().SetLock(id, false);
  Enter();
  ASSERT_EQ(Map().LastInteractedLevel(), Map().GetLevelBlockLogic("lw", "0001"));
  game.Press(engine::PadButton::DpadRight);
  EXPECT_EQ(Map().LastInteractedLevel(), Map().GetLevelBlockLogic("dh", "0002"));
  // The first press goes back from 0002 to 0001. The second finds no open letter further left and
  // has to leave the selection where it is.
  game.Press(engine::PadButton::DpadLeft);
  game.Press(engine::PadButton::DpadLeft);
  EXPECT_EQ(Map().LastInteractedLevel(), Map().GetLevelBlockLogic("lw", "0001")) << "nothing further left is open";
  game.Confirm();
  EXPECT_EQ(Map().Windows().WindowOf(Map().GetLevelBlockLogic("lw", "0001")), 1);
  game.Wait(0.1);  // while the windows open they take nothing
  game.Cancel();
  EXPECT_FALSE(Map().Windows().HoldsLetter());
}

// A quick press after opening a letter must not strand its windows half open.
TEST_P(PadScreen, TheDPadWaitsWhileTheWindowsOpen) {
  for (const char* id : {"0001", "0002", "0003"}) Save().SetLock(id, false);
  Enter();
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  game.Confirm();
  ASSERT_EQ(Map().Windows().WindowOf(first), 1);
  ASSERT_TRUE(Map().Windows().IsBusy());
  game.Press(engine::PadButton::DpadRight);
  EXPECT_EQ(Map().LastInteractedLevel(), first) << "the cursor stays while the windows unfold";
  EXPECT_EQ(Map().Windows().WindowOf(first), 1);
  // Once the windows are at rest the same inputs work again: cancel closes them, and after they
  // have folded away the pad moves on to 0002.
  game.Wait(0.2);
  ASSERT_FALSE(Map().Windows().IsBusy());
  game.Cancel();
  EXPECT_FALSE(Map().Windows().HoldsLetter()) << "cancel closes them once open";
  game.Wait(0.2);
  game.Press(engine::PadButton::DpadRight);
  EXPECT_EQ(Map().LastInteractedLevel(), Map().GetLevelBlockLogic("dh", "0002"));
}

// Opening, a window unfolds from three quarters of its width as its body fades in, and its title and slots fade in
// once it is at its width; closing, the title and slots fade out first, then the window folds back as its body fades.
TEST_P(PadScreen, AWindowUnfoldsAndFoldsAwayInSteps) {
  Save().SetLock("0001", false);
  Save().SetNewEnding("0001", {{{"L1"}, {}, {}}}, {"S1", "", ""});
  Enter();
  const LevelInformationV5& window = Map().Windows().Window(1);
  const engine::Node& node = window.GetNode();
  const engine::Node& outer = node.Require("OuterAnchor");
  const engine::Node& inner = node.Require("OuterAnchor/Inner");
  const engine::Image& body = node.Require<engine::Image>("OuterAnchor/ImageWindow");
  const engine::Text& title = node.Require<engine::Text>("OuterAnchor/Inner/Title");
  const engine::Image& slot = node.Require<engine::Image>("OuterAnchor/Inner/Ranks/GoRank");
  const engine::Text& rank = node.Require<engine::Text>("OuterAnchor/Inner/Ranks/GoRank/Text");
  // Rises from 0 to 1 over `duration` after waiting for `delay`, and stays at 0 before and at 1
  // after. With a delay of 0.05 and a duration of 0.1, a time of 0.1 gives 0.5.
  const auto ramp = [](double t, double delay, double duration) {
    return std::clamp((t - delay) / duration, 0.0, 1.0);
  };
  // Each frame from the one that starts the animation: the widths as shares of the full width, and the alphas.
  double start = -1;
  int samples = 0;
  float width = 0;
  // Sets up a check that runs after each frame, timed from the first frame in which `begun` holds.
  // The two functions are copied into the hook because it outlives this call; the counters and the
  // width are shared with the test by reference, so the hook has to be cleared before they go out
  // of scope.
  const auto watch = [&](const std::function<bool()>& begun, const std::function<void(double)>& check) {
    start = -1;
    samples = 0;
    game.after_frame = [&, begun, check] {
      // The comma puts both assignments under the one condition, so the full width is taken once,
      // in the frame that starts the animation. The parts inside are then measured against it.
      if (start < 0 && begun()) start = engine::Time::Now(), width = node.Size().x;
      if (start < 0 || !node.IsActive()) return;
      ++samples;
      check(engine::Time::Now() - start);
    };
  };
  const auto expect = [&](double t, double share, double body_alpha, double content_alpha) {
    SCOPED_TRACE(fmt::format("{:.3f} s in", t));
    EXPECT_NEAR(outer.Size().x / width, share, 0.01);
    EXPECT_NEAR(inner.Size().x / width, share, 0.01);
    EXPECT_NEAR(body.Alpha(), body_alpha, 0.02);
    for (const float alpha : {title.GetColor().a, slot.Alpha(), rank.GetColor().a})
      EXPECT_NEAR(alpha, content_alpha, 0.02);
  };

  // While opening, the window and its body take the first 0.05 s and the title and slots the 0.1 s
  // after that. At 0.025 s the width is 0.75 + 0.25 * 0.5 = 0.875 of the whole, the body is at 0.5
  // and the contents at 0. The hook is set before the button is pressed, so that the first frame
  // is not missed.
  watch([&] { return window.IsShowing(); },
        [&](double t) { expect(t, 0.75 + 0.25 * ramp(t, 0, 0.05), ramp(t, 0, 0.05), ramp(t, 0.05, 0.1)); });
  game.Confirm();
  game.Wait(0.3);
  // The checks sit in a hook, so a hook that never ran would fail nothing. The least number of
  // samples makes sure that the animation was really watched.
  EXPECT_GE(samples, 15);
  EXPECT_FALSE(window.IsBusy());

  // While closing, the order is turned round: the contents fade in the first 0.05 s, then the
  // window folds and its body fades over the next 0.1 s. At 0.1 s the contents are at 0, the width
  // at 0.875 and the body at 0.5. Sampling ends when the node goes inactive, so fewer samples are
  // asked for than above.
  watch([&] { return window.IsHiding(); },
        [&](double t) { expect(t, 1 - 0.25 * ramp(t, 0.05, 0.1), 1 - ramp(t, 0.05, 0.1), 1 - ramp(t, 0, 0.05)); });
  game.Cancel();
  game.Wait(0.3);
  game.after_frame = {};
  EXPECT_GE(samples, 8);
  EXPECT_FALSE(node.IsActive()) << "gone once its body has faded";
}

TEST_P(PointerScreen, ClickingALetterOpensItsWindowAndTheWindowOpensTheLetter) {
  Enter();
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  game.Click(first->Widget());
  game.Wait(0.2);  // the window has opened
  ASSERT_EQ(Map().Windows().WindowOf(first), 1);
  // The first click, on the letter, only opens its window. It takes a click on the open window to
  // go to the letter's own screen, and the windows have to be at rest for it.
  game.Click(Map().Windows().Window(1).GetNode());
  game.Frames(2);
  game.WaitForState(UIManager::STATE_LETTER);
  game.log.Take("ui-letter.bundle");  // the letter's own pictures are not the map's
  EXPECT_TRUE(Bundles().IsBundleLoaded("ui-sidemenu.bundle")) << "the letter screen shares the side menu's";
  EXPECT_EQ(Save().GetLastLevelId(), "0001");
  EXPECT_EQ(Ui().GetState(UIManager::STATE_LETTER)->GetLevelID(), "0001");

  // Back on the map, the letter just read is the selected one.
  game.GoTo(UIManager::STATE_MENULEVEL);
  // The block found before the letter was opened is compared by its pointer, so going to the
  // letter screen and back has to leave the map's blocks in place.
  EXPECT_EQ(Map().LastInteractedLevel(), first);
  EXPECT_TRUE(first->IsShown());
  EXPECT_EQ(Save().GetLastNameCode(), "lw");
  game.GoTo(UIManager::STATE_OPTIONS);
  EXPECT_FALSE(Bundles().IsBundleLoaded("ui-sidemenu.bundle")) << "any other screen leaves it behind";
}

TEST_P(PointerScreen, ZoomingOutAndBackInByTheButtons) {
  for (const char* id : {"0001", "0002", "0003", "0006", "0016", "0022", "0039", "0047", "0048"}) {
    Save().SetLock(id, false);
  }
  Enter();
  const engine::Vec2 close_up = Map().Camera().AreaPosition();
  game.Click("CanvasMenuLevel2/CanvasChild/ButtonZoomOut");
  game.Wait(1);
  EXPECT_EQ(Map().Camera().ZoomLevel(), 1);
  // The margins before the first column and after the last are alike, so their names stand about the middle.
  const engine::Node& names = game.Find("CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter/LevelCharacters");
  // The two limits start far outside the map, so the first name found replaces both. Hidden names
  // and the other children of the row, such as its borders, are passed over by state and by name.
  float left = 1e9f, right = -1e9f;
  for (int i = 0; i < names.ChildCount(); ++i) {
    const engine::Node& name = names.Child(i);
    if (!name.IsActiveInScene() || name.Name().find("V6: [") == std::string::npos) continue;
    left = std::min(left, name.WorldRect().Center().x);
    right = std::max(right, name.WorldRect().Center().x);
  }
  // The midpoint of the outermost names is compared with the middle of the screen: names at 300
  // and 1620 would give 960 exactly.
  EXPECT_NEAR((left + right) / 2, 960, 40) << "the map in the middle across";
  // A second step out reaches level 2, and it then takes two steps in to return to level 0. The
  // position is compared exactly, so the view has to come back to where it stood before the first
  // step.
  game.Click("CanvasMenuLevel2/CanvasChild/ButtonZoomOut");
  game.Wait(1);
  EXPECT_EQ(Map().Camera().ZoomLevel(), 2);
  game.Click("CanvasMenuLevel2/CanvasChild/ButtonZoomIn");
  game.Wait(1);
  game.Click("CanvasMenuLevel2/CanvasChild/ButtonZoomIn");
  game.Wait(1);
  EXPECT_EQ(Map().Camera().ZoomLevel(), 0);
  EXPECT_FLOAT_EQ(Map().Camera().Scale(), 1);
  EXPECT_EQ(Map().Camera().AreaPosition(), close_up) << "back where it was before zooming out";
}

}  // namespace

namespace {

class Switching : public MapScreen {
 protected:
  // Two submissions of 0006, so that its left side has two endings to choose from.
  void PlaySixTwice() { PlaySix({{"A1", "S1", ""}, {"S1", "S1", ""}}); }
  // Submits one set of endings after the other, with the place in each set giving the side. Each
  // submission has its wait and its UpdateLevel before the next is made, so that it counts as
  // played by itself. The map is entered afterwards.
  void PlaySix(std::initializer_list<PerSide<std::string>> submissions) {
    for (const char* id : {"0001", "0002", "0006"}) Save().SetLock(id, false);
    Save().SetStoryRead("STORY05");
    for (const PerSide<std::string>& endings : submissions) {
      Save().SetNewEnding("0006", {{{endings[0]}, {endings[1]}, {}}}, endings);
      game.Wait(20);
      Save().UpdateLevel("0006");
    }
  }
  // The first letter played once: its default ending and the one reached make two to switch between.
  void PlayFirst() {
    for (const char* id : {"0001", "0002"}) Save().SetLock(id, false);
    Save().SetStoryRead("STORY05");
    Save().SetNewEnding("0001", {{{"L1"}, {}, {}}}, {"S1", "", ""});
    game.Wait(20);
    Save().UpdateLevel("0001");
  }
};
// These tests enter and steer the switching by pad buttons, so they run with the pad alone.
INSTANTIATE_TEST_SUITE_P(, Switching, testing::Values(Controls::Pad), testing::PrintToStringParamName());

class PointerSwitching : public Switching {};
// A computer keeps its mouse with a pad plugged in, and the mouse works the enlarged window under either controls.
INSTANTIATE_TEST_SUITE_P(, PointerSwitching, testing::Values(Controls::Mouse, Controls::Pad),
                         testing::PrintToStringParamName());

// The slots are the children of the window's row in the order of EndingIds, so one index serves
// for the slot, its ending id and IsSelectable.
const engine::Node& SlotOf(const LevelInformationV5& window, int slot) {
  return window.GetNode().Find("OuterAnchor/Inner/Ranks")->Child(static_cast<size_t>(slot));
}

// A slot without a picture gives an empty name, so a comparison fails with a readable message
// where the test would otherwise stop on a null pointer.
std::string PictureOf(const engine::Node& slot) {
  const engine::Image* image = slot.Get<engine::Image>();
  return image && image->GetSprite() ? image->GetSprite()->Name() : "";
}

// Switches the first letter by its window's switch, the pointer then resting far from the window.
void SwitchFirstLetter(GameDriver& game, StateMenuLevel2& map) {
  map.ShowLevelInformation(map.GetLevelBlockLogic("lw", "0001"), false);
  game.Wait(0.1);
  game.Click(*map.Windows().Window(1).GetNode().Find("OuterAnchor/ButtonEnterEndingSwitchingMode"));
  ASSERT_TRUE(map.IsInEndingSwitchingMode());
  // The pointer is parked in a corner so that it does not lie on a slot when the window has grown,
  // which would change the choice before the test begins.
  game.MoveTo(engine::Vec2{20, 1060});
  game.Wait(LevelInformationV5::SWITCHING_OPEN_TIME + 0.05);
}

TEST_P(PointerSwitching, ThePointerComingOntoTheWindowAwayFromTheSlotsTakesTheFirst) {
  PlayFirst();
  Enter();
  SwitchFirstLetter(game, Map());
  const LevelInformationV5& window = Map().Switcher().Window();
  ASSERT_FALSE(window.IsBusy());
  // Looks for a slot other than the first that can be chosen, keeping the last one found. It stays
  // at -1 when there is none, which the assertion below catches.
  int other = -1;
  for (size_t i = 1; i < window.EndingIds().size(); ++i) {
    if (window.IsSelectable(i)) other = static_cast<int>(i);
  }
  ASSERT_GT(other, 0);
  ASSERT_TRUE(window.IsSelectable(0));
  game.MoveTo(SlotOf(window, other));
  game.Frames(2);
  ASSERT_EQ(window.Chosen(), other);
  // What counts is the pointer's way in. From outside the window onto a part without a slot, it
  // takes slot 0; from a slot onto that same part, it leaves the choice alone. The test goes both
  // ways to the same title to tell the two apart.
  game.MoveTo(engine::Vec2{20, 1060});
  game.Frames(2);
  EXPECT_EQ(window.Chosen(), other) << "leaving the window keeps the choice";
  game.MoveTo(*window.GetNode().Find("OuterAnchor/Inner/Title"));
  game.Frames(2);
  EXPECT_EQ(window.Chosen(), 0) << "on the window but over no slot";
  game.MoveTo(SlotOf(window, other));
  game.Frames(2);
  game.MoveTo(*window.GetNode().Find("OuterAnchor/Inner/Title"));
  game.Frames(2);
  EXPECT_EQ(window.Chosen(), other) << "moving about inside the window, off a slot takes nothing";
}

TEST_P(PointerSwitching, ThePointerChoosesTheSlotItRestsOnAndAClickConfirms) {
  PlaySixTwice();
  Enter();
  LevelBlockLogicV5* left = Map().GetLevelBlockLogic("lw", "0006");
  ASSERT_TRUE(left);
  Map().MoveTo(left, 0, true, true);
  Map().ShowLevelInformation(left, false);
  game.Wait(0.1);
  Map().Switcher().OnEnterEndingSwitchingMode();
  game.Wait(0.2);
  const LevelInformationV5& window = Map().Switcher().Window();
  int other = -1;
  // The slot to try has to be open to choice and different from the current one, or resting on it
  // would prove nothing.
  for (size_t i = 0; i < window.EndingIds().size(); ++i) {
    if (window.IsSelectable(i) && static_cast<int>(i) != window.Chosen()) other = static_cast<int>(i);
  }
  ASSERT_GE(other, 0);
  game.MoveTo(window.GetNode().Find("OuterAnchor/Inner/Ranks")->Child(static_cast<size_t>(other)));
  game.Frames(2);
  EXPECT_EQ(window.Chosen(), other);
  // Asked with true, the save gives the choice being tried; asked with false, it gives the one
  // that is saved. Resting on a slot changes only what is being tried.
  EXPECT_EQ(Save().GetSelectedEndingId("0006", 0, true), window.EndingIds()[static_cast<size_t>(other)]);
  game.Click(window.GetNode().Find("OuterAnchor/Inner/Ranks")->Child(other));
  // The confirmed side lingers for this long before the run goes on, so the stage is read just
  // after that time has passed.
  game.Wait(EndingSwitcher::CONFIRM_SWITCHING_ENDING + 0.05);
  EXPECT_EQ(Map().Switcher().Slots().TempCurrentStage(), 1) << "the click confirmed the side";
  game.Wait(0.2);
  // Away from the slots a click takes the first.
  Map().Switcher().OnBackOrCancelEndingSwitchingMode();
  game.WaitUntil("the row to come back", [&] { return !Map().Switcher().IsBusy(); });
  ASSERT_TRUE(window.IsSelectable(0));
  game.Click(*window.GetNode().Find("OuterAnchor/Inner/Title"));
  EXPECT_EQ(window.Chosen(), 0);
}

TEST_P(PointerSwitching, TheChosenSideOffersItsSwitchOnceOpenAndAgainAfterTheRun) {
  for (const char* id : {"0001", "0002"}) Save().SetLock(id, false);
  Save().SetStoryRead("STORY05");
  Save().SetNewEnding("0001", {{{"L1"}, {}, {}}}, {"S1", "", ""});
  game.Wait(20);
  Save().UpdateLevel("0001");
  Enter();
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  ASSERT_TRUE(first && first->CanBeRead());
  Map().ShowLevelInformation(first, false);
  // The row's own window is kept by reference through the whole run, because its switch button is
  // what comes and goes: hidden while the window opens, shown at rest, hidden during the run and
  // shown again after it.
  LevelInformationV5& row = Map().Windows().Window(1);
  EXPECT_FALSE(row.ShowsSwitchButton()) << "not while the window opens";
  game.Wait(0.1);
  ASSERT_TRUE(row.ShowsSwitchButton()) << "the default ending and the one played make two to switch between";
  game.Click(*row.GetNode().Find("OuterAnchor/ButtonEnterEndingSwitchingMode"));
  ASSERT_TRUE(Map().IsInEndingSwitchingMode());
  EXPECT_FALSE(row.ShowsSwitchButton());
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_MENULEVEL) << "the click is the switch's, not the window's";
  game.Wait(0.2);
  // Leaving takes time as well. The mode is read after the wait, when the enlarged window has
  // gone.
  Map().Switcher().OnBackOrCancelEndingSwitchingMode();
  game.Wait(0.3);
  EXPECT_FALSE(Map().IsInEndingSwitchingMode());
  EXPECT_TRUE(row.ShowsSwitchButton()) << "offered again once the run is over";
}

// The enlarged window slides down from the middle of the screen as it grows to twice its size, and back as it shrinks.
TEST_P(Switching, TheEnlargedWindowSlidesIntoPlaceAsItGrowsAndBackAsItShrinks) {
  PlaySixTwice();
  Enter();
  LevelBlockLogicV5* left = Map().GetLevelBlockLogic("lw", "0006");
  ASSERT_TRUE(left);
  Map().MoveTo(left, 0, true, true);
  game.Confirm();
  game.Wait(0.3);
  const LevelInformationV5& window = Map().Switcher().Window();
  const engine::Node& node = window.GetNode();
  const auto ramp = [](double t, double delay, double duration) {
    return std::clamp((t - delay) / duration, 0.0, 1.0);
  };
  double start = -1;
  int samples = 0;
  // `share` of the way from the middle to its place, and of the growth to twice its size.
  const auto watch = [&](const std::function<bool()>& begun, const std::function<double(double)>& share) {
    start = -1;
    samples = 0;
    // One share drives both place and size, which keeps the slide and the growth in step: at half
    // way the window is 29 units below the middle and 1.5 times its size, and at the end 58 below
    // and twice its size. The horizontal place must not move at all.
    game.after_frame = [&, begun, share] {
      if (start < 0 && begun()) start = engine::Time::Now();
      if (start < 0 || !node.IsActive()) return;
      ++samples;
      const double t = engine::Time::Now() - start;
      SCOPED_TRACE(fmt::format("{:.3f} s in", t));
      EXPECT_NEAR(node.AnchoredPosition().x, 0, 0.01);
      EXPECT_NEAR(node.AnchoredPosition().y, -58 * share(t), 0.6);
      EXPECT_NEAR(node.Scale().x, 1 + share(t), 0.01);
    };
  };

  watch([&] { return window.IsShowing(); }, [&](double t) { return ramp(t, 0, 0.05); });
  game.Press(engine::PadButton::FaceLeft);
  ASSERT_TRUE(Map().IsInEndingSwitchingMode());
  game.Wait(0.3);
  EXPECT_GE(samples, 15);
  EXPECT_FALSE(window.IsBusy());

  // Closing holds the window in place for 0.05 s and then takes it back over 0.1 s. At 0.1 s the
  // share is 1 - 0.5, so the window passes the same half-way point as when it opened.
  watch([&] { return window.IsHiding(); }, [&](double t) { return 1 - ramp(t, 0.05, 0.1); });
  game.Cancel();
  game.Wait(0.3);
  // The hook refers to variables of this test, while the driver that holds it lives on in the
  // fixture, so it is cleared here.
  game.after_frame = {};
  EXPECT_GE(samples, 8);
  EXPECT_FALSE(Map().IsInEndingSwitchingMode());
  EXPECT_FALSE(node.IsActive());
}

// While the player tries endings only the ring moves: the slots mark the saved ending until the side is confirmed.
TEST_P(Switching, WhileChoosingOnlyTheRingMovesAndWhatCannotBeChosenFadesWhole) {
  PlaySix({{"S1", "S1", ""}});  // the left's A1 not reached yet
  Enter();
  LevelBlockLogicV5* left = Map().GetLevelBlockLogic("lw", "0006");
  ASSERT_TRUE(left);
  Map().MoveTo(left, 0, true, true);
  game.Confirm();
  game.Wait(0.3);
  game.Press(engine::PadButton::FaceLeft);
  ASSERT_TRUE(Map().IsInEndingSwitchingMode());
  game.Wait(LevelInformationV5::SWITCHING_OPEN_TIME + 0.02);
  const LevelInformationV5& window = Map().Switcher().Window();
  const int saved = window.Chosen();
  ASSERT_GE(saved, 0);
  // The picture marks the saved ending and the ring marks the one being tried. They agree at
  // first, which is the state that the checks after the next press are measured against.
  EXPECT_THAT(PictureOf(SlotOf(window, saved)), testing::EndsWith("information_window_selected_ending"));
  int faded = 0;
  for (size_t i = 0; i < window.EndingIds().size(); ++i) {
    const engine::Node& slot = SlotOf(window, static_cast<int>(i));
    const float alpha = window.IsSelectable(i) ? 1 : 0.2f;
    // Counts the slots that cannot be chosen. Without at least one of them the loop would never
    // have looked at a faded slot.
    faded += window.IsSelectable(i) ? 0 : 1;
    EXPECT_NEAR(slot.Get<engine::Image>()->Alpha(), alpha, 0.01) << i;
    EXPECT_NEAR(slot.Find<engine::Text>("Text")->Alpha(), alpha, 0.01) << i << ": the rank fades with its picture";
  }
  EXPECT_GT(faded, 0) << "the endings not reached yet";

  game.Press(engine::PadButton::DpadRight);
  const int tried = window.Chosen();
  ASSERT_NE(tried, saved);
  EXPECT_THAT(PictureOf(SlotOf(window, saved)), testing::EndsWith("information_window_selected_ending"));
  EXPECT_THAT(PictureOf(SlotOf(window, tried)), testing::EndsWith("information_window_completed_endingv2"));
  const engine::Node* frame = window.GetNode().Find("OuterAnchor/Inner/RtSelectedFrame");
  EXPECT_NEAR(frame->WorldRect().Center().x, SlotOf(window, tried).WorldRect().Center().x, 1) << "the ring moved";

  game.Confirm();
  // The marks change places in the same step as the confirmation, before any time passes: the
  // tried slot takes the selected picture and the old one goes back to the completed picture.
  EXPECT_THAT(PictureOf(SlotOf(window, tried)), testing::EndsWith("information_window_selected_ending"))
      << "confirmed, the window shows the new choice as it folds away";
  EXPECT_THAT(PictureOf(SlotOf(window, saved)), testing::EndsWith("information_window_completed_endingv2"));
}

TEST_P(Switching, TheChoiceOfEachSideIsSavedWithTheLastAndLeavingDropsIt) {
  std::string diary;
  SmallScreen<UIManager::STATE_OPTIONS>::Add(diary);
  PlaySixTwice();
  Enter();
  LevelBlockLogicV5* left = Map().GetLevelBlockLogic("lw", "0006");
  ASSERT_TRUE(left);
  // Selects the left side and opens its window by the pad. It is used twice, because the map is
  // left and entered again in between.
  const auto open_left = [&] {
    Map().MoveTo(left, 0, true, true);
    game.Confirm();
    ASSERT_EQ(Map().Windows().WindowOf(left), 1);
  };
  open_left();
  // The saved choice at the start. It is the value that a dropped run has to fall back to, and the
  // one that must not change until the last side is confirmed.
  const std::string before = Save().GetSelectedEndingId("0006", 0, false);

  game.Press(engine::PadButton::FaceLeft);
  ASSERT_TRUE(Map().IsInEndingSwitchingMode());
  game.Wait(LevelInformationV5::SWITCHING_OPEN_TIME + 0.02);  // the window grows and rings its ending first
  game.Press(engine::PadButton::DpadRight);
  const std::string tried = Save().GetSelectedEndingId("0006", 0, true);
  EXPECT_NE(tried, before);
  EXPECT_EQ(Save().GetSelectedEndingId("0006", 0, false), before) << "nothing is saved before the last side";

  // Leaving the map in the middle forgets the run.
  game.GoTo(UIManager::STATE_OPTIONS);
  EXPECT_FALSE(Map().IsInEndingSwitchingMode());
  EXPECT_EQ(Save().GetSelectedEndingId("0006", 0, true), before);

  // Once more, through both sides: the last one's confirmation saves them.
  game.GoTo(UIManager::STATE_MENULEVEL);
  open_left();
  game.Press(engine::PadButton::FaceLeft);
  game.Wait(LevelInformationV5::SWITCHING_OPEN_TIME + 0.02);
  game.Press(engine::PadButton::DpadRight);
  game.Confirm();
  const EndingSlots& slots = Map().Switcher().Slots();
  // The stage counts the sides already confirmed. It does not move with the button but after the
  // lingering time, so a second confirm pressed in between must not confirm the next side too.
  EXPECT_EQ(slots.TempCurrentStage(), 0) << "the window lingers before the map moves on";
  game.Confirm();  // taken by nothing while the window is on its way
  game.Wait(EndingSwitcher::CONFIRM_SWITCHING_ENDING + 0.02);
  EXPECT_EQ(slots.TempCurrentStage(), 1);
  // After the stage has moved on, the run pauses, brings up the next side's window and lets it
  // grow. Only when all of that is over does it take the confirmation of the last side.
  game.Wait(EndingSwitcher::NEXT_ROW_DELAY + LevelInformationV5::SWITCHING_OPEN_TIME + 0.02);
  EXPECT_EQ(Map().Switcher().IsBusy(), false);
  const LevelInformationV5& first_window = Map().Windows().Window(Map().Windows().WindowOf(left));
  ASSERT_GE(first_window.Chosen(), 0);
  EXPECT_EQ(first_window.EndingIds()[static_cast<size_t>(first_window.Chosen())], tried)
      << "the first side's window shows its new choice while the run goes on";
  game.Confirm();
  // The save is read straight after the last confirmation, without waiting. The switching mode
  // itself lasts a little longer, until the window has folded away.
  EXPECT_EQ(Save().GetSelectedEndingId("0006", 0, false), tried) << "saved with the last side, at once";
  EXPECT_TRUE(Map().IsInEndingSwitchingMode());
  game.Wait(0.3);
  EXPECT_FALSE(Map().IsInEndingSwitchingMode());
  EXPECT_EQ(first_window.EndingIds()[static_cast<size_t>(first_window.Chosen())], tried);
}

}  // namespace

namespace {

TEST_P(MapScreen, TheGodsMailsAreDeliveredAtOnceOneAfterTheOther) {
  for (const char* id : {"0001", "0002"}) Save().SetLock(id, false);
  // These two stories are marked as read before the map is entered; the tests of the god's mails
  // share this start. The letters 0070 and 0071 then come without any picking.
  Save().SetStoryRead("STORY07A_0");
  Save().SetStoryRead("STORY07A_5");
  Enter();
  game.WaitUntil("both of the god's mails", [] { return !Save().GetLock("0070") && !Save().GetLock("0071"); });
  EXPECT_TRUE(Save().GetLevelsToUnlock().empty());
  EXPECT_FALSE(game.IsShown("CanvasMenuLevel2/CanvasChild/Mailbox"));
  // The lock comes off before the letter can be seen, so the block's appearance is waited for
  // separately before the light of the columns is checked.
  game.WaitUntil("the last of them", [&] { return Map().GetLevelBlockLogic("ci", "0071")->IsShown(); });
  // Only the god's column stands out while its mails are all that may be opened.
  EXPECT_TRUE(Map().GetLevelBlockLogic("ci", "0071")->IsLit());
  EXPECT_FALSE(Map().GetLevelBlockLogic("lw", "0001")->IsLit());
}

// A god's mail whose row names a writer the map has no column for (bad data) has no block: it is logged, and no veil
// waits for it.
TEST_P(MapScreen, AGodsMailWithoutABlockIsLoggedAndLeavesNoVeilUp) {
  for (const char* id : {"0001", "0002"}) Save().SetLock(id, false);
  Save().SetStoryRead("STORY07A_0");
  Save().SetStoryRead("STORY07A_5");
  // This is a reference into the game's level data, so the change is seen wherever the data is
  // read. The old name is copied first and put back at the end; the checks in between are EXPECTs,
  // which let the test run on to that line after a failure.
  std::string& writer = const_cast<LevelData*>(Data().GetLevelData("0070"))->sides_[0].namecode_;
  const std::string kept = writer;
  writer = "nobody";
  Enter();
  game.WaitUntil(
      "both of the god's mails", [] { return !Save().GetLock("0070") && !Save().GetLock("0071"); }, 10);
  game.Wait(1);
  const Message* veil = Messages().CurrentMessage();
  // Either no message or one that does not block is fine here. A veil waiting for a block that
  // does not exist would never be taken down.
  EXPECT_FALSE(veil && veil->type_ == MessageType::Blocking) << "a veil stays up";
  EXPECT_EQ(Map().Mail().UnlockingLevelWithBlockingMessage.Get(), nullptr);
  // Take gives the number of matching entries, so the mail has to be logged once and not again on
  // later tries.
  EXPECT_EQ(game.log.Take("The god's mail 0070 has no block for its row 0"), 1);
  // What the bad data costs elsewhere on the map.
  game.log.Take("GetPersonSide Error.");
  game.log.Take("PlaceBlocks: 0071 follows 0070:L, which is not on the map.");
  writer = kept;
}

TEST_P(PadScreen, WhileOnlyTheGodsMailsAreOpenR2StillZoomsOut) {
  for (const char* id : {"0001", "0002"}) Save().SetLock(id, false);
  Save().SetStoryRead("STORY07A_0");
  Save().SetStoryRead("STORY07A_5");
  Enter();
  // The camera is tried only after the last of the mails is on the map and the game has settled,
  // so that the triggers are not pressed during a delivery.
  game.WaitUntil("the last of the god's mails", [&] { return Map().GetLevelBlockLogic("ci", "0071")->IsShown(); });
  game.Settle();
  EXPECT_TRUE(game.IsShown("CanvasMenuLevel2/CanvasChild/ConsolePlatformControls/ControlsInformation/Zoom"))
      << "the triggers zoom, and the bar says so";
  game.Press(engine::PadButton::RightTrigger);
  game.Wait(1);
  EXPECT_EQ(Map().Camera().ZoomLevel(), 1);
  game.Press(engine::PadButton::LeftTrigger);
  game.Wait(1);
  EXPECT_EQ(Map().Camera().ZoomLevel(), 0);
}

// While only the god's mails may be opened, quick find keeps to them: another letter's windows would let the player
// read on past the god's turn.
TEST_P(PointerDelivery, WhileOnlyTheGodsMailsAreOpenQuickFindKeepsToThem) {
  for (const char* id : {"0001", "0002"}) Save().SetLock(id, false);
  Save().SetStoryRead("STORY07A_0");
  Save().SetStoryRead("STORY07A_5");
  Enter();
  game.WaitUntil("the last of the god's mails", [&] { return Map().GetLevelBlockLogic("ci", "0071")->IsShown(); });
  game.Settle();
  // There are two of the god's mails, so the third press has no new one to go to and still has to
  // stay in the god's column.
  for (int press = 0; press < 3; ++press) {
    game.Click("CanvasMenuLevel2/CanvasChild/GeneralPlatformControls/QuickFind");
    game.Wait(1);
    const LevelBlockLogicV5* found = Map().Windows().Window(1).LevelBlockLogic();
    ASSERT_TRUE(found) << press;
    EXPECT_EQ(found->name_code_, "ci") << press;
  }
}

// The pool runs dry half way through the build: the letters after that still stand each at its own place.
TEST_P(MapScreen, ALetterWhoseWidgetCouldNotBeHadKeepsItsPlace) {
  for (const char* id : {"0001", "0002", "0003"}) Save().SetLock(id, false);
  // The map is entered step by step here, without Enter, because the test has to step in while the
  // build is still under way.
  for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04", "TUTORIAL11", "TUTORIAL16"})
    Save().SetTutorialRead(tutorial);
  game.GoTo(UIManager::STATE_LOADGAMEDATA);
  Ui().ChangeState(UIManager::STATE_MENULEVEL);
  // The build puts its blocks on the map over several frames. As soon as the first ones are there
  // the test goes ahead, with later columns still to be built.
  game.WaitUntil("the first column", [&] { return !Map().AllLevels().empty(); });
  // Empties the pool that the widgets are taken from. DestroyNow removes a child at once, so
  // taking child 0 again and again comes to an end.
  engine::Node& pool = VantorPlatform::ResourceManager::Instance()->GetNode().Require("LevelBlockButtonV5Pool");
  while (pool.ChildCount() > 0) pool.Child(0).DestroyNow();
  game.WaitForState(UIManager::STATE_MENULEVEL);
  game.Settle();
  game.log.Take("InitializeLevelBlocks: no block for");
  const std::vector<LevelBlockLogicV5*>& all = Map().AllLevels();
  ASSERT_FALSE(all.empty());
  // A letter's place in the list and its grid index have to be equal, also after letters whose
  // widget could not be had. If such a letter were left out of the list, those after it would move
  // up and the indices would no longer agree.
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->GridIndex(), static_cast<int>(i));
  LevelBlockLogicV5* later = Map().GetLevelBlockLogic("dh", "0002");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->level_id_, "0002");
  EXPECT_EQ(later->name_code_, "dh");
  EXPECT_TRUE(later->IsShown());
}

TEST_P(MapScreen, ReleasingLeavesNothingPointingAtTheOldMap) {
  // Release can be called before the map is built and twice in a row, and it must do no harm
  // either time.
  Map().Release();  // before any build
  Enter();
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  ASSERT_TRUE(first);
  // A window is open when the map is released, so there is something that points at a block and
  // has to let go of it.
  Map().ShowLevelInformation(first, false);
  Map().Release();
  Map().Release();
  EXPECT_FALSE(Map().IsBuilt());
  EXPECT_EQ(Map().GetLevelBlockLogic("lw", "0001"), nullptr);
  EXPECT_EQ(Map().LastInteractedLevel(), nullptr);
  EXPECT_FALSE(Map().Windows().HoldsLetter());
  EXPECT_TRUE(Map().Lines().All().empty());
  // The game runs on for a few frames, so that anything still using the old map would show it now.
  game.Frames(3);
}

TEST_P(MapScreen, TheAutoSaveBringsBackTheSameMap) {
  std::string diary;
  SmallScreen<UIManager::STATE_OPTIONS>::Add(diary);
  for (const char* id : {"0001", "0002", "0003"}) Save().SetLock(id, false);
  Enter();
  game.GoTo(UIManager::STATE_OPTIONS);
  game.GoTo(UIManager::STATE_MENULEVEL);  // entered from anywhere but the load screen, the map saves
  std::vector<std::string> shown;
  for (const LevelBlockLogicV5* block : Map().AllLevels()) {
    // The letter's id and the column together name one side, so the two lists can be compared
    // after the restart, when the old blocks are gone.
    if (block->IsShown()) shown.push_back(block->level_id_ + ":" + block->name_code_);
  }
  ASSERT_EQ(shown.size(), 3u);

  game.Restart();
  // The save is read back from slot 0. The load screen then leads to the map by itself, so the
  // test only waits for that state.
  ASSERT_TRUE(Ui().GetState<StateLoadGameData>().ReadSlot(0));
  Ui().ChangeState(UIManager::STATE_LOADGAMEDATA);
  game.WaitForState(UIManager::STATE_MENULEVEL);
  game.WaitUntil("the map", [&] { return Map().IsBuilt(); });
  std::vector<std::string> again;
  for (const LevelBlockLogicV5* block : Map().AllLevels()) {
    if (block->IsShown()) again.push_back(block->level_id_ + ":" + block->name_code_);
  }
  EXPECT_EQ(again, shown);
  game.log.Take("");
}

}  // namespace

namespace {

TEST_P(PadScreen, AHeldDirectionRepeatsAfterAQuarterOfASecond) {
  for (const char* id : {"0001", "0002", "0003"}) Save().SetLock(id, false);
  Enter();
  game.Hold(engine::PadButton::DpadRight);
  // The first step is taken at once when the direction goes down. At a little over 0.2 s the
  // cursor has not moved again; at a little over 0.3 s it has taken one more step, to 0003.
  game.Frames(1);
  EXPECT_EQ(Map().LastInteractedLevel(), Map().GetLevelBlockLogic("dh", "0002"));
  game.Wait(0.2);
  EXPECT_EQ(Map().LastInteractedLevel(), Map().GetLevelBlockLogic("dh", "0002"));
  game.Wait(0.1);
  EXPECT_EQ(Map().LastInteractedLevel(), Map().GetLevelBlockLogic("wzr", "0003"));
  game.Hold(engine::PadButton::DpadRight, false);
}

TEST_P(PadScreen, TheLeftStickMovesAFreeFrameThatSettlesOnTheNearestLetter) {
  for (const char* id : {"0001", "0002", "0003"}) Save().SetLock(id, false);
  Enter();
  const float across =
      Map().GetLevelBlockLogic("dh", "0002")->Centre().x - Map().GetLevelBlockLogic("lw", "0001")->Centre().x;
  game.Tilt(engine::PadAxis::LeftX, 1);
  // The stick is held just as long as the frame needs for the distance between the two columns:
  // 400 units at 800 a second would take 0.5 s. The frame is then near 0002 when the stick is let
  // go.
  game.Wait(across / MapCursor::SELECTED_FRAME_SPEED);
  game.Tilt(engine::PadAxis::LeftX, 0);
  game.Wait(1);
  const LevelBlockLogicV5* chosen = Map().GetLevelBlockLogic("dh", "0002");
  EXPECT_EQ(Map().LastInteractedLevel(), chosen);
  // Once the frame has settled on a letter, the cursor is back to moving from letter to letter.
  EXPECT_EQ(Map().Cursor().GetMode(), MapCursor::DPad);
  // Close up the view glides to centre it across; down it stays at the map's top, above which a letter of the first
  // rows would otherwise draw it.
  const MapCamera& camera = Map().Camera();
  // The area moves against the view, hence the minus sign. A block centred at 1500 on a screen
  // 1920 wide puts the area at -540.
  EXPECT_FLOAT_EQ(-camera.AreaPosition().x, chosen->Centre().x - Utility::GetRefScreenW() / 2);
  EXPECT_FLOAT_EQ(camera.AreaPosition().y, 0);
  // Shows that the view was really held back: centring this letter would put the area below 0, so
  // the 0 found above is the limit of the map and not a chance result.
  EXPECT_LT(CENTRING_RAISE - chosen->Centre().y - Utility::GetRefScreenH() / 2, 0);
}

}  // namespace

namespace {

// The row of portraits is closed at each end by a clear border, over the first column shown and the last.
TEST_P(PointerScreen, DraggingTheMapMovesTheViewAndTheNamesStayOnTop) {
  for (const char* id : {"0001", "0002", "0003", "0006", "0016"}) Save().SetLock(id, false);
  Enter();
  const engine::Vec2 before = Map().Camera().AreaPosition();
  const engine::Node& headers =
      game.Find("CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter/LevelCharacters");
  const engine::Node& name = *headers.Find("LevelCharacterV6: [dh]");
  ASSERT_TRUE(name.IsActiveInScene());
  std::vector<float> shown;
  for (int i = 0; i < headers.ChildCount(); ++i) {
    const engine::Node& header = headers.Child(i);
    if (header.IsActive() && header.Name().starts_with("LevelCharacterV6"))
      shown.push_back(header.AnchoredPosition().x);
  }
  // With two names or more the first and last columns differ, so the borders cannot both be right
  // by standing in the same place.
  ASSERT_GE(shown.size(), 2u);
  const engine::Node& left = *headers.Find("LeftBorder");
  const engine::Node& right = *headers.Find("RightBorder");
  EXPECT_FLOAT_EQ(left.AnchoredPosition().x, std::ranges::min(shown));
  EXPECT_FLOAT_EQ(right.AnchoredPosition().x, std::ranges::max(shown));
  // The height of the names above the borders is noted before the drag. Names and borders have to
  // move by the same amount to stay at the top of the view, so the difference must not change.
  const float hung = name.AnchoredPosition().y - left.AnchoredPosition().y;
  EXPECT_NEAR(name.WorldRect().max.y, 1080 - LevelCharacterLogicV6::MAGIC_NUMBER_FOR_NAMES_IN_TOP, 2)
      << "at the top of the map they hang a little below it";
  // The drag goes 200 to the left and 400 up, so that both directions of the close-up view are
  // tried at once.
  game.Drag(engine::Vec2(960, 300), engine::Vec2(760, 700));
  game.Frames(5);
  const engine::Vec2 after = Map().Camera().AreaPosition();
  EXPECT_GT(after.y, before.y);  // dragged up: further down the map
  EXPECT_NE(after.x, before.x);
  EXPECT_NEAR(name.WorldRect().max.y, 1080, 2) << "the portraits stay at the top of the view, whole";
  EXPECT_FLOAT_EQ(name.AnchoredPosition().y - left.AnchoredPosition().y, hung) << "and the borders with them";
  EXPECT_FLOAT_EQ(right.AnchoredPosition().y, left.AnchoredPosition().y);
}

}  // namespace

namespace {

TEST_P(PointerScreen, ADragOfTheMapFromAfarIsNoClickButTheNextClickComesBackClose) {
  for (const char* id : {"0001", "0002", "0003", "0006", "0016", "0022", "0039", "0047", "0048"})
    Save().SetLock(id, false);
  Enter();
  Map().OnMenuLevelZoomOut();
  game.Wait(1);
  ASSERT_EQ(Map().Camera().ZoomLevel(), 1);
  const engine::Vec2 before = Map().Camera().AreaPosition();
  // Within the map both ways, so that the release lands on it.
  game.Drag(engine::Vec2(960, 900), engine::Vec2(1100, 600));
  game.Frames(5);
  EXPECT_EQ(Map().Camera().ZoomLevel(), 1) << "the release that ends a drag is no click";
  EXPECT_FALSE(Map().Camera().IsZooming());
  EXPECT_EQ(Map().Camera().AreaPosition().x, before.x) << "not across, at the first level out";
  // A press and release in one spot is a click, and from afar that brings the map back close up.
  // It is the counterpart to the drag, whose release must not do so.
  game.Click(engine::Vec2(960, 540));
  game.Wait(1);
  EXPECT_EQ(Map().Camera().ZoomLevel(), 0);
}

TEST_P(PointerScreen, AZoomClosesTenTimesItsDistanceASecondAndSnapsAtTheEnd) {
  Enter();
  Map().OnMenuLevelZoomOut();
  const float target = MapCamera::ZOOM_SCALES[1];
  float scale = Map().Camera().Scale();
  int frames = 0;
  while (Map().Camera().IsZooming()) {
    game.Frames(1);
    // Each frame closes a share of the distance that is left, ten times the frame's length. At
    // 1/60 s that is a sixth: from 1 towards 0.4 the next scale is 0.9. The cap at 1 keeps a frame
    // longer than 0.1 s from going past the target.
    const float expected = scale + (target - scale) * std::min(1.0f, static_cast<float>(Driver::FRAME) * 10);
    const float now = Map().Camera().Scale();
    // The frame that snaps to the target does not follow the formula, so it is left out here. The
    // check below covers it: a scale is either the target itself or still at least the snapping
    // distance away.
    if (now != target) {
      EXPECT_NEAR(now, expected, 1e-4f);
    }
    EXPECT_TRUE(now == target || std::abs(now - target) >= target * MapCamera::ZOOM_SNAP) << "snapped when close";
    scale = now;
    // A zoom that only came nearer without ever arriving would keep this loop going, so it is
    // stopped after 200 frames.
    ASSERT_LT(++frames, 200);
  }
  EXPECT_EQ(Map().Camera().Scale(), target);
}

}  // namespace

namespace {

TEST_P(PointerScreen, TheMapDragsEveryWayCloseUpOnlyUpAndDownAtTheFirstLevelAndNotAtAllFurtherOut) {
  Enter();
  const auto& view = game.Find<engine::ScrollView>("CanvasMenuLevel2/CanvasChild/ScrollView");
  const std::string mask = "CanvasMenuLevel2/CanvasChild/ZoomOutMask";
  // Whether the view scrolls across and whether it scrolls up and down, in that order. The mask is
  // read beside it: it is shown exactly where neither way scrolls, during a zoom and at the
  // furthest level.
  const auto axes = [&] { return std::pair{view.Scrolls(engine::X_AXIS), view.Scrolls(engine::Y_AXIS)}; };
  EXPECT_EQ(axes(), std::pair(true, true));
  EXPECT_FALSE(game.IsShown(mask));
  Map().OnMenuLevelZoomOut();
  game.Frames(1);
  EXPECT_EQ(axes(), std::pair(false, false)) << "while zooming";
  EXPECT_TRUE(game.IsShown(mask));
  game.Wait(1);
  EXPECT_EQ(axes(), std::pair(false, true));
  EXPECT_FALSE(game.IsShown(mask));
  Map().OnMenuLevelZoomOut();
  game.Wait(1);
  EXPECT_EQ(axes(), std::pair(false, false));
  EXPECT_TRUE(game.IsShown(mask));
}

}  // namespace

namespace {

// The map of a new game with a few letters open, on a machine set up otherwise.
class MapWith : public testing::Test {
 protected:
  // Takes the whole setup from the derived fixture, so that the window's size or the language is
  // in force from the start of the game. It has no parameter, and its tests are plain TEST_F.
  explicit MapWith(GameSetup setup) : game(std::move(setup)) { Save().StartNewGame(); }
  // Unlike MapScreen's Enter, this one unlocks its own set of letters and returns the map it has
  // waited for.
  StateMenuLevel2& Enter() {
    for (const char* id : {"0001", "0002", "0003", "0006", "0016", "0022", "0039", "0047", "0048"})
      Save().SetLock(id, false);
    for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04", "TUTORIAL11", "TUTORIAL16", "TUTORIAL17", "TUTORIAL21",
                                 "TUTORIAL22", "TUTORIAL24", "TUTORIAL25", "TUTORIAL27", "TUTORIAL30"})
      Save().SetTutorialRead(tutorial);
    game.GoTo(UIManager::STATE_LOADGAMEDATA);
    game.GoTo(UIManager::STATE_MENULEVEL);
    StateMenuLevel2& map = Ui().GetState<StateMenuLevel2>();
    game.WaitUntil("the map", [&] { return map.IsBuilt(); });
    game.Settle();
    return map;
  }

  GameDriver game;
};

class SmallWindow : public MapWith {
 protected:
  SmallWindow() : MapWith({.size = {1366, 768}}) {}
};

// The window is smaller than the canvas, so pointer pixels are not map units.
TEST_F(SmallWindow, AClickFromAfarComesBackCloseUpWithThePointUnderThePointer) {
  StateMenuLevel2& map = Enter();
  const engine::Node& content = game.Find(AREA);
  const engine::Vec2 pointed{820, 650};
  // From close up the right button zooms out, and from afar the left one comes back in. The level
  // changes only when a zoom has ended, so each stage is read twice, once during the movement and
  // once after it.
  game.Click(pointed, engine::MouseButton::Right);
  game.Frames(2);
  ASSERT_TRUE(map.Camera().IsZooming());
  EXPECT_EQ(map.Camera().ZoomLevel(), 0) << "the level changes when the zoom ends";
  game.Wait(1);
  ASSERT_EQ(map.Camera().ZoomLevel(), 1);
  // Notes which point of the map lies under the pointer while the map is small and at rest. After
  // the zoom in, the same point is turned back into window pixels and has to be within 2 of where
  // the pointer was.
  const engine::Vec2 point = content.WorldToLocal(pointed);
  game.Click(pointed);
  game.Frames(2);
  EXPECT_EQ(map.Camera().ZoomLevel(), 1);
  game.Wait(1);
  ASSERT_EQ(map.Camera().ZoomLevel(), 0);
  const engine::Vec2 now = content.LocalToWorld().Point(point);
  EXPECT_NEAR(now.x, pointed.x, 2);
  EXPECT_NEAR(now.y, pointed.y, 2);
}

TEST_F(SmallWindow, WhatIsDrawnOnTheMapLandsOnWholePixelsWhereverTheViewStands) {
  StateMenuLevel2& map = Enter();
  const engine::Node& content = game.Find(AREA);
  // The world is in pixels, and this window is smaller than the canvas.
  const float units_per_pixel = 1 / content.Parent()->WorldScale().x;
  ASSERT_GT(units_per_pixel, 1);
  // Both positions have fractions in x and y, so neither starts out on whole pixels.
  for (const engine::Vec2 position : {engine::Vec2(-100.3f, 50.7f), engine::Vec2(-7.77f, 0.41f)}) {
    map.Camera().SetAreaPosition(position);
    game.Frames(1);
    const engine::Vec2 pixels = content.WorldPosition();
    EXPECT_NEAR(pixels.x, std::round(pixels.x), 1e-2f);
    EXPECT_NEAR(pixels.y, std::round(pixels.y), 1e-2f);
    // The content node makes up only the remainder to the next whole pixel, so its own offset
    // stays below one pixel's worth. A larger one would show as a jump of the map.
    EXPECT_LT(std::abs(content.AnchoredPosition().x), units_per_pixel) << "less than a pixel's worth";
  }
}

class ChineseMap : public MapWith {
 protected:
  ChineseMap() : MapWith({.language = "cmn-Hans-CN"}) {}
};

// A window's title is set in the face that the player's language gives the map's windows.
TEST_F(ChineseMap, AWindowsTitleTakesTheFaceOfThePlayersLanguage) {
  StateMenuLevel2& map = Enter();
  LevelBlockLogicV5* first = map.GetLevelBlockLogic("lw", "0001");
  map.ShowLevelInformation(first, false);
  game.Wait(0.3);
  const engine::Text& title = map.Windows().Window(1).GetNode().Require<engine::Text>("OuterAnchor/Inner/Title");
  const engine::Font* chinese = FontTable::Instance()->Find("NOTO_SANS_CJK_CN_REGULAR_TEXTURE");
  // Without this check a font missing from the table would be null, and a title without a font
  // would then compare equal to it.
  ASSERT_TRUE(chinese);
  EXPECT_EQ(title.GetFont(), chinese);
}

// The slots of a letter's window read their ranks in the player's language, "Bad" too, each on one line within its
// slot's outline.
TEST(MapWindowRanks, EachSlotReadsItsRankInThePlayersLanguage) {
  for (const char* language : {"eng-Latn-US", "fra-Fren-FR", "rus-Russ-RU", "jpn-Jpan-JP"}) {
    SCOPED_TRACE(language);
    // Each language gets a game of its own, made and taken down within one turn of the loop, so
    // nothing set for one language reaches the next.
    GameDriver game{{.controls = Controls::Pad, .fixture = "", .language = language}};
    Save().StartNewGame();
    for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04", "TUTORIAL11", "TUTORIAL16", "TUTORIAL17", "TUTORIAL21",
                                 "TUTORIAL22", "TUTORIAL24", "TUTORIAL25", "TUTORIAL27", "TUTORIAL30", "TUTORIAL70"}) {
      Save().SetTutorialRead(tutorial);
    }
    Save().SetLock("0001", false);
    Save().SetNewEnding("0001", {{{"L1"}, {}, {}}}, {"S1", "", ""});
    game.Wait(20);  // the ending's cool-down
    Save().UpdateLevel("0001");
    game.GoTo(UIManager::STATE_LOADGAMEDATA);
    game.GoTo(UIManager::STATE_MENULEVEL);
    StateMenuLevel2& map = Ui().GetState<StateMenuLevel2>();
    game.WaitUntil("the map", [&] { return map.IsBuilt(); });
    game.Settle();
    game.Confirm();
    game.Wait(0.3);
    const LevelInformationV5& window = map.Windows().Window(1);
    // The default ending and the one just reached make two slots, one for each of the two ranks
    // looked for below.
    ASSERT_EQ(window.EndingIds().size(), 2u);
    std::vector<std::string> shown;
    for (int i = 0; i < 2; ++i) {
      const engine::Node& slot = SlotOf(window, i);
      engine::Text& rank = slot.Require<engine::Text>("Text");
      shown.push_back(rank.GetText());
      EXPECT_EQ(rank.Lines().size(), 1u) << rank.GetText();
      EXPECT_LE(rank.Layout().Bounds().Width(), slot.Size().x) << rank.GetText();
      // Inside the slot's inked outline, which runs 3 to 4.5 units in from its edges.
      const engine::Rect lines = rank.GetNode().LocalToWorld().Bounds(rank.Layout().Bounds());
      // The text's bounds are taken into the same space as the slot's, so that its left and right
      // edges can be held against the inner side of the outline.
      EXPECT_GE(lines.min.x, slot.WorldRect().min.x + 4.5f) << rank.GetText();
      EXPECT_LE(lines.max.x, slot.WorldRect().max.x - 4.5f) << rank.GetText();
    }
    // The ranks may stand in either order, since only their wording is in question here.
    EXPECT_THAT(shown, testing::UnorderedElementsAre(Localize("UI", "rank", "S"), Localize("UI", "rank", "BAD")));
  }
  // The check inside the loop looks up the expected words in the same way as the game might, so it
  // would also pass with a wrong entry. This one holds a single entry to its actual wording, with
  // the language given outright because no game is running here.
  EXPECT_EQ(Localize(LanguageTag::Parse("fra-Fren-FR"), "UI", "rank", "BAD"), "Raté");
}

}  // namespace
