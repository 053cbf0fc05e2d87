// What the map shows of its controls and what it refuses: the bars, the leave button, the switch in a letter's window,
// the free frame and the view after panning, and letters chosen from afar.
#include <gmock/gmock.h>

#include <cmath>

#include "data/DataManager.h"
#include "dialog/DialogManager.h"
#include "dialog/Message.h"
#include "dialog/MessageManager.h"
#include "dialog/SideMenuManager.h"
#include "driver/GameDriver.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Route.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "map/StateMenuLevel2.h"
#include "map/cursor/MapCursor.h"
#include "map/grid/BlockRules.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/lines/MapLines.h"
#include "map/mail/Mailbox.h"
#include "map/switching/EndingSwitcher.h"
#include "map/view/MapCamera.h"
#include "map/view/MapLeaveButton.h"
#include "map/windows/RowWindows.h"
#include "save/SaveData.h"
#include "services/Environment.h"
#include "services/utility/Story.h"
#include "shell/SmallScreens.h"
#include "shell/UIManager.h"

namespace {

constexpr char CHILD[] = "CanvasMenuLevel2/CanvasChild/";

StateMenuLevel2& Map() { return Ui().GetState<StateMenuLevel2>(); }

// A node without an image or a picture gives an empty name, so a comparison with a picture's name
// fails instead of following a null pointer.
std::string SpriteOf(const engine::Node& node) {
  const engine::Image* image = node.Get<engine::Image>();
  return image && image->GetSprite() ? image->GetSprite()->Name() : "";
}

// A started game, a map entered with some letters open, and letters played.
class MapSession {
 public:
  // The driver is built before the body runs, so the save can be used here. The small options
  // screen gives the tests somewhere to go when they need to leave the map and enter it again.
  explicit MapSession(GameSetup setup) : game(std::move(setup)) {
    Save().StartNewGame();
    SmallScreen<UIManager::STATE_OPTIONS>::Add(diary);
  }

  // Returns with the map built and at rest. A test that has to act during the entry calls Prepare
  // and changes the state itself.
  void Enter(std::initializer_list<const char*> letters) {
    Prepare(letters);
    game.GoTo(UIManager::STATE_MENULEVEL);
    game.WaitUntil("the map", [&] { return Map().IsBuilt(); });
    game.Settle();
  }

  // Those letters open and the map's tutorials read, on the screen from which a loaded game enters the map.
  void Prepare(std::initializer_list<const char*> letters) {
    for (const char* id : letters) Save().SetLock(id, false);
    for (const char* tutorial : {"TUTORIAL00", "TUTORIAL04", "TUTORIAL11", "TUTORIAL16", "TUTORIAL17", "TUTORIAL21",
                                 "TUTORIAL22", "TUTORIAL24", "TUTORIAL25", "TUTORIAL27", "TUTORIAL30", "TUTORIAL70"}) {
      Save().SetTutorialRead(tutorial);
    }
    game.GoTo(UIManager::STATE_LOADGAMEDATA);
  }

  // A submission that reaches these endings, waited out and shown.
  void Play(const char* level_id, const PerSide<std::string>& endings) {
    // Each side gets a list with its one ending, and the same endings again as the result. An
    // empty string stands for a side that is not played or does not exist, as in {"S1", "", ""}
    // for 0001.
    Save().SetNewEnding(level_id, {{{endings[0]}, {endings[1]}, {endings[2]}}}, endings);
    // The submission starts a cool-down on the game's clock, which must have passed before the
    // level is updated.
    game.Wait(20);
    Save().UpdateLevel(level_id);
  }

  std::string diary;
  GameDriver game;
};

// The session is a base of its own and not a test class, so a plain TEST can also create one as a
// local variable, with a setup that is not a test parameter.
class MapControls : public testing::TestWithParam<Controls>, public MapSession {
 protected:
  MapControls() : MapSession({.controls = GetParam()}) {}
};

class PadControls : public MapControls {};
INSTANTIATE_TEST_SUITE_P(, PadControls, testing::Values(Controls::Pad), testing::PrintToStringParamName());
class PointerControls : public MapControls {};
INSTANTIATE_TEST_SUITE_P(, PointerControls, testing::Values(Controls::Mouse), testing::PrintToStringParamName());
class AnyControls : public MapControls {};
INSTANTIATE_TEST_SUITE_P(, AnyControls, testing::Values(Controls::Mouse, Controls::Touch, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(PointerControls, OnAComputerTheBarsFollowTheControlsOnEachEntry) {
  Enter({"0001"});
  EXPECT_TRUE(game.IsShown(std::string(CHILD) + "GeneralPlatformControls"));
  EXPECT_TRUE(game.IsShown(std::string(CHILD) + "ButtonZoomOut"));
  EXPECT_FALSE(game.IsShown(std::string(CHILD) + "ConsolePlatformControls"));

  // A pad taken up between two visits brings its own bar and the selection frame.
  Environment::Current().joystick_mode = true;
  // Switching the mode is not enough: the bars are chosen when the map is entered, so each change
  // is followed by a visit to another screen and back.
  game.GoTo(UIManager::STATE_OPTIONS);
  game.GoTo(UIManager::STATE_MENULEVEL);
  EXPECT_TRUE(game.IsShown(std::string(CHILD) + "ConsolePlatformControls"));
  EXPECT_TRUE(game.IsShown("CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter/SelectedFrame"));
  EXPECT_FALSE(game.IsShown(std::string(CHILD) + "GeneralPlatformControls"));
  EXPECT_FALSE(game.IsShown(std::string(CHILD) + "ButtonZoomOut"));

  Environment::Current().joystick_mode = false;
  game.GoTo(UIManager::STATE_OPTIONS);
  game.GoTo(UIManager::STATE_MENULEVEL);
  EXPECT_TRUE(game.IsShown(std::string(CHILD) + "GeneralPlatformControls"));
  EXPECT_FALSE(game.IsShown(std::string(CHILD) + "ConsolePlatformControls"));
}

TEST_P(PointerControls, ZoomedOutTheButtonsThatWouldDoNothingStepAside) {
  Enter({"0001"});
  const std::string bar = std::string(CHILD) + "GeneralPlatformControls/";
  for (const char* entry : {"Options", "Back", "QuickFind"}) EXPECT_TRUE(game.IsShown(bar + entry)) << entry;
  game.Click(std::string(CHILD) + "ButtonZoomOut");
  // The zoom takes time, and IsZoomedOut is asserted first so that the hidden buttons are known to
  // belong to the zoomed-out map.
  game.Wait(1);
  ASSERT_TRUE(Map().Camera().IsZoomedOut());
  for (const char* entry : {"Options", "Back", "QuickFind"}) EXPECT_FALSE(game.IsShown(bar + entry)) << entry;
  EXPECT_TRUE(game.IsShown(std::string(CHILD) + "ButtonZoomIn"));
  game.Click(std::string(CHILD) + "ButtonZoomIn");
  game.Wait(1);
  for (const char* entry : {"Options", "Back", "QuickFind"}) EXPECT_TRUE(game.IsShown(bar + entry)) << entry;
  // Close up the row closes up from the right, 110 apart: zoom out, the menu, quick find and back.
  const float right = game.Find(std::string(CHILD) + "ButtonZoomOut").AnchoredPosition().x;
  // Each button stands one interval to the left of the one before, so with an interval of 110 the
  // menu is at right - 110, quick find at right - 220 and back at right - 330. This order is the
  // one on screen and differs from the loops above.
  float x = right;
  for (const char* entry : {"Options", "QuickFind", "Back"}) {
    x -= StateMenuLevel2::BUTTONS_INTERVAL;
    EXPECT_FLOAT_EQ(game.Find(bar + entry).AnchoredPosition().x, x) << entry;
  }
}

TEST_P(PointerControls, TheWheelScrollsTheMapAndLeavesTheZoomAlone) {
  Enter({"0001", "0002", "0003", "0006", "0016"});
  // Starting from the top makes the position read below the upper limit, which the last check
  // relies on.
  Map().Camera().MoveTo({0, 0}, 0, true);
  ASSERT_GT(Map().Camera().AreaSize().y, game.Find(std::string(CHILD) + "ScrollView").Size().y)
      << "a map taller than the view";
  // The pointer is put over the view first, since the wheel acts on what lies under it.
  game.MoveTo(std::string(CHILD) + "ScrollView");
  const float top = Map().Camera().AreaPosition().y;
  game.Wheel(-2);
  EXPECT_GT(Map().Camera().AreaPosition().y, top) << "down the map";
  EXPECT_EQ(Map().Camera().ZoomLevel(), 0);
  // Five steps up after two down would overshoot by three, so ending exactly at the old position
  // shows that the scrolling stops at the edge.
  game.Wheel(5);
  EXPECT_FLOAT_EQ(Map().Camera().AreaPosition().y, top) << "no further up than its top";
}

// A pad together with both test flags gives the one setup here in which a pad is used and the zoom
// buttons still show. On a computer, taking up the pad hides them.
class Handheld : public testing::Test, public MapSession {
 protected:
  Handheld()
      : MapSession({.controls = Controls::Pad, .configure = [](GameConfig& config) {
                      config.CONSOLE_INPUT_TEST = true;
                      config.PSV_UI_TEST = true;
                    }}) {}
};

TEST_F(Handheld, WithNoTriggersToZoomWithTheScreenKeepsItsZoomButtons) {
  Enter({"0001"});
  EXPECT_TRUE(game.IsShown(std::string(CHILD) + "ButtonZoomOut"));
  EXPECT_FALSE(game.IsShown(std::string(CHILD) + "ButtonZoomIn"));
  game.Click(std::string(CHILD) + "ButtonZoomOut");
  game.Wait(1);
  EXPECT_TRUE(Map().Camera().IsZoomedOut());
  EXPECT_TRUE(game.IsShown(std::string(CHILD) + "ButtonZoomIn"));
}

// The look is the name of the skeleton node that must be enabled for these controls; the two other
// looks must then be disabled.
struct LeaveCase {
  Controls controls;
  bool home_console;
  const char* look;
};

class LeaveButton : public testing::TestWithParam<LeaveCase>, public MapSession {
 protected:
  LeaveButton()
      : MapSession(
            {.controls = GetParam().controls,
             .fixture = "",  // the letters of the closing
             .configure = [home = GetParam().home_console](GameConfig& config) { config.CONSOLE_INPUT_TEST = home; }}) {
  }
};

TEST_P(LeaveButton, TheBestClosingShowsTheLookOfTheseControlsAndHoverSwitchesIt) {
  const LeaveCase& leave = GetParam();
  Enter({"0001"});
  EXPECT_FALSE(game.IsShown(std::string(CHILD) + "button_leave")) << "not before the closing has been earned";
  // Every side of the two letters at their best, and one of the two last letters answered.
  for (const char* id : {"0049", "0050", "0063"}) Save().SetLock(id, false);
  // The letters are played while the map is on screen, and the button is looked for after leaving
  // the map and entering it again.
  Play("0063", {"S1", "S1", "S1"});
  Play("0049", {"S1", "S1", ""});
  Play("0050", {"S1", "", ""});
  game.GoTo(UIManager::STATE_OPTIONS);
  game.GoTo(UIManager::STATE_MENULEVEL);
  ASSERT_TRUE(game.IsShown(std::string(CHILD) + "button_leave"));
  for (const char* look : {"sp_leave", "sp_leave2", "sp_leave3"}) {
    const auto& skeleton = game.Find<engine::Skeleton>(std::string(CHILD) + "button_leave/anchor/" + look);
    // Compares in both directions, so the test fails if the expected look is off and also if a
    // second one is on.
    EXPECT_EQ(skeleton.IsEnabled(), std::string_view(look) == leave.look) << look;
  }
  const auto& chosen = game.Find<engine::Skeleton>(std::string(CHILD) + "button_leave/anchor/" + leave.look);
  // The handlers are called directly, which lets the pad cases, having no pointer to hover with,
  // go through the same change of animation.
  Map().OnLeaveHovered();
  EXPECT_EQ(chosen.CurrentAnimation()->name, MapLeaveButton::HOVER_ANIMATION);
  Map().OnLeaveExit();
  EXPECT_EQ(chosen.CurrentAnimation()->name, MapLeaveButton::ANIMATION);
  game.log.Take("");
}
INSTANTIATE_TEST_SUITE_P(, LeaveButton,
                         testing::Values(LeaveCase{Controls::Mouse, false, "sp_leave"},
                                         LeaveCase{Controls::Pad, false, "sp_leave2"},
                                         LeaveCase{Controls::Pad, true, "sp_leave3"}));

// A phone's pad drives the map but leaves the phone's own bars on screen.
TEST(MapOnAPhone, ThePadsLeaveButtonDoesNothingBeforeTheClosingIsEarned) {
  MapSession session({.controls = Controls::Touch});
  session.Enter({"0001"});
  // The session started with touch and the map was entered that way. The pad is plugged in and
  // made the current mode afterwards, so the map meets it while already on screen.
  Save().SetCurrentOperateMode(EOperateMode::JOYSTICK);
  session.game.PlugPad();
  session.game.Press(engine::PadButton::RightStickClick);
  session.game.Settle();
  EXPECT_EQ(session.game.State(), UIManager::STATE_MENULEVEL);
}

TEST_P(AnyControls, TheSwitchOpensABayInTheWindowMarkedWithThePadsButton) {
  Save().SetStoryRead("STORY05");
  Enter({"0001", "0002"});
  // Every letter starts with BAD1, so reaching S1 gives 0001 a second ending and something to
  // switch to. 0002 is left unplayed and serves below as the letter without a switch.
  Play("0001", {"S1", "", ""});
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  Map().ShowLevelInformation(first, false);
  LevelInformationV5& window = Map().Windows().Window(1);
  game.Wait(0.1);
  ASSERT_TRUE(window.ShowsSwitchButton());
  const engine::Node& node = window.GetNode();
  const engine::Node& outer = *node.Find("OuterAnchor");
  const engine::Node& inner = *node.Find("OuterAnchor/Inner");
  // The bay widens the outer part by the button's width and the left edges stay in line, so all
  // the growth is on the right.
  EXPECT_FLOAT_EQ(outer.Size().x, inner.Size().x + LevelInformationV5::SWITCH_ENDING_BUTTON_WIDTH);
  EXPECT_FLOAT_EQ(outer.WorldRect().min.x, inner.WorldRect().min.x) << "the title and slots keep their place";
  EXPECT_FLOAT_EQ(node.WorldRect().min.x, inner.WorldRect().min.x);
  // The letter's position counts columns from their left edge; half a column more is the middle,
  // and GRID turns that into units of the map.
  EXPECT_FLOAT_EQ(node.AnchoredPosition().x, (first->WorldPositionM() + 0.5f) * GRID) << "under its letter still";
  EXPECT_EQ(SpriteOf(*node.Find("OuterAnchor/Border")), "information_window_border2_switch");
  const engine::Node& mark = *node.Find("OuterAnchor/BorderDeco");
  // The mark names a button of the pad, so with a mouse or touch it must stay hidden even though
  // the bay is open.
  EXPECT_EQ(mark.IsActiveInScene(), game.UsesPad());
  if (game.UsesPad()) {
    EXPECT_EQ(SpriteOf(mark), "information_window_border2_switch_deco_square") << "a DualShock on a computer";
  }

  // Chosen elsewhere, the window closes its bay.
  Map().ShowLevelInformation(nullptr, false);
  // The same window object now serves another letter. The width, border and mark that the first
  // letter set have to be taken back, or 0002 would show a bay with nothing in it.
  Map().ShowLevelInformation(Map().GetLevelBlockLogic("dh", "0002"), false);
  game.Wait(0.1);
  EXPECT_FALSE(window.ShowsSwitchButton());
  EXPECT_FLOAT_EQ(outer.Size().x, inner.Size().x);
  EXPECT_EQ(SpriteOf(*node.Find("OuterAnchor/Border")), "information_window_border2");
  EXPECT_FALSE(mark.IsActiveInScene());
}

TEST_P(PointerControls, EachEndingSlotShowsWhetherItIsReachedChosenAndOpen) {
  Save().SetStoryRead("STORY05");
  Enter({"0001", "0002", "0006"});
  // The order of the two plays matters: S1 comes last and so becomes the chosen ending, while A1
  // remains as one that was reached earlier.
  Play("0006", {"A1", "S1", ""});
  Play("0006", {"S1", "S1", ""});
  LevelBlockLogicV5* left = Map().GetLevelBlockLogic("lw", "0006");
  Map().ShowLevelInformation(left, false);
  game.Wait(0.1);
  const LevelInformationV5& window = Map().Windows().Window(1);
  const engine::Node& ranks = *window.GetNode().Find("OuterAnchor/Inner/Ranks");
  std::map<std::string, std::string> pictures;
  // Slot i belongs to the ending at index i, so the two lists must have the same order. Kept by
  // id, the pictures can be checked without knowing where an ending stands in the row.
  for (size_t i = 0; i < window.EndingIds().size(); ++i) pictures[window.EndingIds()[i]] = SpriteOf(ranks.Child(i));
  // An id that has no slot would be added here with an empty name, and the comparison would fail
  // as it should.
  EXPECT_EQ(pictures["S1"], "information_window_selected_ending") << "the last played is the chosen one";
  EXPECT_EQ(pictures["A1"], "information_window_completed_endingv2");
  EXPECT_EQ(pictures["BAD1"], "information_window_completed_endingv2") << "where every letter starts";
  for (const auto& [id, picture] : pictures) {
    if (id != "S1" && id != "A1" && id != "BAD1") {
      EXPECT_EQ(picture, "information_window_uncompleted_endingv2") << id;
    }
  }
}

TEST_P(PadControls, WhileTheFreeFrameMovesTheMailboxTheSideMenuAndConfirmWait) {
  Save().SetLock("0001", false);
  Play("0001", {"S1", "", ""});
  // Without a letter to unlock there would be no mailbox on the map, and the refusal below would
  // say nothing.
  Save().SetLevelsToUnlock(std::vector<std::string>{"0002"});
  Enter({"0001", "0003"});
  ASSERT_TRUE(Map().Mail().IsShown());
  game.Tilt(engine::PadAxis::LeftX, 0.5);
  game.Frames(3);
  // Makes sure the frame is moving before the buttons are pressed; otherwise they would be tested
  // on a resting frame.
  ASSERT_TRUE(Map().Cursor().IsLeftStickMoving());
  game.Press(engine::PadButton::TouchPad);
  game.Press(engine::PadButton::Start);
  game.Frames(2);
  EXPECT_FALSE(Map().Mail().IsOpen());
  EXPECT_FALSE(SideMenu().IsOpen());
  const auto& frame =
      game.Find<engine::Image>("CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter/SelectedFrame");
  EXPECT_LT(frame.Alpha(), 0.5) << "the frame wears its moving look";

  game.Tilt(engine::PadAxis::LeftX, 0);
  // The second gives the released frame time to glide onto a letter. Until it is there it still
  // counts as moving.
  game.Wait(1);
  EXPECT_FALSE(Map().Cursor().IsLeftStickMoving());
  EXPECT_FLOAT_EQ(frame.Alpha(), 1) << "and its resting one once on a letter";
  // The same button that was refused above now opens the mailbox, so the movement was the reason
  // for the refusal.
  game.Press(engine::PadButton::TouchPad);
  EXPECT_TRUE(Map().Mail().IsOpen());
}

// The map takes no input while it fades in, but a stick held through the fade moves the frame as soon as it is over.
TEST_P(PadControls, AStickHeldAsTheMapFadesInMovesTheFrameOnceTheFadeIsOver) {
  // Enter would wait until the map has settled, and the fade this test needs would be over.
  Prepare({"0001"});
  Ui().ChangeState(UIManager::STATE_MENULEVEL);
  game.WaitUntil("the map fading in",
                 [] { return Ui().CurrentState() == UIManager::STATE_MENULEVEL && Map().IsFading(); });
  game.Tilt(engine::PadAxis::LeftX, 0.5);
  // The check sits inside the condition, so it is repeated each time the condition is asked while
  // the fade lasts, and not just once at its end.
  game.WaitUntil("the end of the fade", [] {
    if (!Map().IsFading()) return true;
    EXPECT_FALSE(Map().Cursor().IsLeftStickMoving()) << "not while it fades";
    return false;
  });
  // The stick has not been touched since it was tilted, so the map must read its position and not
  // wait for a new movement.
  game.Frames(3);
  EXPECT_TRUE(Map().Cursor().IsLeftStickMoving());
  game.Tilt(engine::PadAxis::LeftX, 0);
  game.Wait(1);
  EXPECT_FALSE(Map().Cursor().IsLeftStickMoving());
}

// A letter's arrival told over another screen still opens its block, and chains it while its other side waits.
TEST_P(AnyControls, ANewLetterToldOverAnotherScreenOpensItsBlock) {
  Enter({"0001", "0003"});
  // The block can be looked up although 0006 is still locked, and the pointer is used again after
  // the letter has been opened and the map left.
  LevelBlockLogicV5* block = Map().GetLevelBlockLogic("lw", "0006");
  ASSERT_TRUE(block);
  const bool enabled_before = block->IsEnabled();
  game.GoTo(UIManager::STATE_OPTIONS);
  Save().SetLock("0006", false);
  Message message;
  message.type_ = MessageType::Unlock;
  message.content_ = "0006";
  // The message carries the block with it, which lets the news reach the map's block while the
  // options are on screen.
  message.lbl_ = block;
  Messages().AddMessage(std::move(message));
  game.WaitForMessage();
  // The expected values are asked from the data and not written down. The block is chained when
  // its own side is enabled and side 1 is not; a disabled block is not chained at all.
  EXPECT_EQ(block->IsEnabled(), Data().CheckBlockEnabled("0006", 0)) << "was " << enabled_before;
  EXPECT_EQ(block->IsChained(), block->IsEnabled() && !Data().CheckBlockEnabled("0006", 1));
  game.DismissMessage();
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_OPTIONS);
}

TEST_P(PadControls, AfterPanningConfirmIsRefusedAndCancelBringsTheFrameToTheNearestLetter) {
  Enter({"0001", "0002", "0003"});
  // The right stick moves the view and leaves the frame behind, which is why the frame is hidden
  // and confirm has no letter to act on.
  game.Tilt(engine::PadAxis::RightX, 0.3);
  game.Wait(0.2);
  game.Tilt(engine::PadAxis::RightX, 0);
  game.Frames(2);
  ASSERT_EQ(Map().Cursor().GetMode(), MapCursor::RightStick);
  EXPECT_FALSE(game.IsShown("CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter/SelectedFrame"));
  game.Confirm();
  game.Frames(2);
  EXPECT_FALSE(Map().Windows().HoldsLetter()) << "there is no letter under a hidden frame";

  game.Cancel();
  game.Wait(1);
  // Cancel undoes the panning here: the frame is shown again, the mode goes back to single steps
  // and a letter is selected once more.
  EXPECT_EQ(Map().Cursor().GetMode(), MapCursor::DPad);
  EXPECT_TRUE(game.IsShown("CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter/SelectedFrame"));
  EXPECT_EQ(Map().LastInteractedLevel(), Map().GetLevelBlockLogic("lw", "0001"));
}

TEST_P(PadControls, TheStickPushedAsideStepsThroughTheEndingsWhileSwitching) {
  Save().SetStoryRead("STORY05");
  Enter({"0001"});
  Play("0001", {"S1", "", ""});
  Map().MoveTo(Map().GetLevelBlockLogic("lw", "0001"), 0, true, true);
  game.Confirm();
  game.Wait(0.1);
  // Remembered before switching begins, so that one step right and one step left can be shown to
  // end on the same ending.
  const std::string saved = Save().GetSelectedEndingId("0001", 0, true);
  game.Press(engine::PadButton::FaceLeft);
  ASSERT_TRUE(Map().IsInEndingSwitchingMode());
  const LevelInformationV5& window = Map().Switcher().Window();
  // The frame rings the chosen ending and follows it from slot to slot.
  const auto frame_on_chosen = [&] {
    const engine::Node* frame = window.GetNode().Find("OuterAnchor/Inner/RtSelectedFrame");
    // The slot is looked up anew at each call through the window's current choice, so the same
    // check holds after every step.
    const engine::Node& slot =
        window.GetNode().Find("OuterAnchor/Inner/Ranks")->Child(static_cast<size_t>(window.Chosen()));
    // All three must hold: the frame is active, it has faded in almost fully, and its centre is
    // less than one unit from that of the slot.
    return frame->IsActiveInScene() && frame->Get<engine::Image>()->Alpha() > 0.99f &&
           std::abs(frame->WorldRect().Center().x - slot.WorldRect().Center().x) < 1;
  };
  // The waits follow one another: first the window opens, then its frame fades in. The extra 0.02
  // seconds keep the second check clear of the very end of the fade.
  game.Wait(LevelInformationV5::OPEN_TIME);
  EXPECT_TRUE(window.IsShowing()) << "open only once its frame has come up";
  game.Wait(LevelInformationV5::SELECTED_FRAME_FADE_IN + 0.02);
  EXPECT_TRUE(frame_on_chosen());
  game.Press(engine::PadButton::StickRight);
  // The step is written to the save at once, while the switching is still going on, and not when
  // it is confirmed.
  EXPECT_NE(Save().GetSelectedEndingId("0001", 0, true), saved);
  EXPECT_TRUE(frame_on_chosen());
  game.Press(engine::PadButton::StickLeft);
  EXPECT_EQ(Save().GetSelectedEndingId("0001", 0, true), saved);
  EXPECT_TRUE(frame_on_chosen());
  // Back out of it: the window shrinks away, and a window closed at once is covered until it next opens.
  game.Cancel();
  game.Wait(0.3);
  EXPECT_FALSE(Map().IsInEndingSwitchingMode());
  // Closes the windows without an animation. The mask is then fully opaque, and opening the same
  // letter again has to clear it straight away.
  Map().ShowLevelInformation(nullptr, false);
  const engine::Image* mask = Map().Windows().Window(1).GetNode().Find<engine::Image>("OuterAnchor/ImageMask");
  EXPECT_FLOAT_EQ(mask->Alpha(), 1);
  Map().ShowLevelInformation(Map().GetLevelBlockLogic("lw", "0001"), false);
  EXPECT_FLOAT_EQ(mask->Alpha(), 0);
}

// The scene's two routes for a click on the empty map bring no pointer with them and count as the left button.
TEST_P(AnyControls, TheAreaRoutesClickTheEmptyMapAsTheLeftButtonDoes) {
  Enter({"0001"});
  LevelBlockLogicV5* first = Map().GetLevelBlockLogic("lw", "0001");
  game.UsesPad() ? game.Confirm() : game.Click(first->Widget());
  game.Wait(1);
  ASSERT_TRUE(Map().Windows().HoldsLetter());
  // Empties the log, so that the later checks for an empty one speak of the routes alone and not
  // of how the map was entered.
  game.log.TakeAll();

  engine::CallRoute({"OnMenuLevelAreaClick"});
  game.Wait(1);
  // With a pad the area's route is ignored and the letter stays open, so it is the second route
  // that closes it. With a pointer the letter is already closed by then.
  EXPECT_EQ(Map().Windows().HoldsLetter(), game.UsesPad()) << "the area's own route is the pointer's alone";
  EXPECT_THAT(game.log.TakeAll(), testing::IsEmpty());
  engine::CallRoute({"OnMenuLevelNoZoom"});
  game.Wait(1);
  EXPECT_FALSE(Map().Windows().HoldsLetter());

  // From afar either comes back close up.
  for (const std::string route : {"OnMenuLevelAreaClick", "OnMenuLevelNoZoom"}) {
    // The route refused for the pad leaves the map at level 1. Zooming out again without this
    // check would take the second round to level 2, and the assertion below would fail.
    if (Map().Camera().ZoomLevel() == 0) engine::CallRoute({"OnMenuLevelZoomOut"});
    game.Wait(1);
    ASSERT_EQ(Map().Camera().ZoomLevel(), 1);
    engine::CallRoute({route});
    game.Wait(1);
    const bool refused = game.UsesPad() && route == "OnMenuLevelAreaClick";
    EXPECT_EQ(Map().Camera().ZoomLevel(), refused ? 1 : 0) << route;
  }
  EXPECT_THAT(game.log.TakeAll(), testing::IsEmpty());
}

TEST_P(PointerControls, ALetterChosenFromAfarIsZoomedInOnInTheMiddleOfTheView) {
  Enter({"0001", "0002", "0003", "0006", "0016"});
  game.Click(std::string(CHILD) + "ButtonZoomOut");
  game.Wait(1);
  ASSERT_EQ(Map().Camera().ZoomLevel(), 1);
  LevelBlockLogicV5* far = Map().GetLevelBlockLogic("lw", "0016");
  // The letter must exist and be visible, since its widget is about to be clicked from afar.
  ASSERT_TRUE(far && far->IsShown());
  game.Click(far->Widget());
  game.Wait(1);
  EXPECT_EQ(Map().Camera().ZoomLevel(), 0);
  EXPECT_FLOAT_EQ(Map().Camera().Scale(), 1);
  EXPECT_EQ(Map().Windows().WindowOf(far), 1);
  const engine::Vec2 zoomed = Map().Camera().AreaPosition();
  // Centring on the letter once more must change nothing. Comparing two positions from the camera
  // also allows for the map's edges, without working out where the view should be.
  Map().Camera().MoveTo(far->Centre(), 0, true);
  EXPECT_EQ(Map().Camera().AreaPosition(), zoomed) << "already centred on it";
}

TEST_P(PointerControls, ClickingAnotherSideOfTheOpenLetterOnlyChoosesIt) {
  Enter({"0001", "0039", "0048"});
  const auto row = [](int side) { return Map().GetLevelBlockLogic(Data().GetPersonNameCode("0048", side), "0048"); };
  game.Click(row(0)->Widget());
  game.Wait(0.2);
  ASSERT_EQ(Map().Windows().WindowOf(row(0)), 1);
  // The click lands on the block of another side and not on a window, so the selection changes and
  // no letter is opened.
  game.Click(row(2)->Widget());
  game.Wait(0.2);
  EXPECT_EQ(Ui().CurrentState(), UIManager::STATE_MENULEVEL);
  EXPECT_EQ(Map().LastInteractedLevel(), row(2));
  EXPECT_EQ(Map().Windows().WindowOf(row(0)), 1) << "the windows stay where they opened";
  // Side 2 has its own window, the third, because the letter was opened from side 0, which took
  // the first.
  EXPECT_EQ(Map().Windows().WindowOf(row(2)), 3);
}

// Does not use Enter or Prepare, because they mark the tutorials as read and the one wanted here
// would not start.
class MapTutorial : public testing::Test, public MapSession {
 protected:
  MapTutorial() : MapSession({.fixture = ""}) {}
};

TEST_F(MapTutorial, ATutorialThatPointsAtALetterOpensItsWindows) {
  Save().SetLock("0001", false);
  game.GoTo(UIManager::STATE_LOADGAMEDATA);
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.WaitUntil("the first tutorial's letter", [&] {
    // Read on, line by line, until the tutorial points at the first letter.
    if (Dialogs().IsInDialog()) game.Click(engine::Vec2(960, 200));
    // The condition also drives the game: it clicks one line of the dialog away and then runs ten
    // frames, so it moves the tutorial on each time it is asked. IsBuilt comes first in the result
    // so that no block is looked up on an unfinished map.
    game.Frames(10);
    return Map().IsBuilt() && Map().Windows().WindowOf(Map().GetLevelBlockLogic("lw", "0001")) == 1;
  });
  EXPECT_EQ(Map().LastInteractedLevel(), Map().GetLevelBlockLogic("lw", "0001"));
}

}  // namespace

namespace {

TEST_P(PadControls, WhenAColumnComesInBeforeAnOpenLetterItsWindowsAndTheFrameMoveWithIt) {
  Enter({"0001", "0003"});
  LevelBlockLogicV5* letter = Map().GetLevelBlockLogic("wzr", "0003");
  Map().ShowLevelInformation(letter, false);
  game.Wait(0.2);
  const engine::Node& window = Map().Windows().Window(1).GetNode();
  const engine::Node& frame = game.Find("CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter/SelectedFrame");
  const float before = letter->Centre().x;
  const auto under_block = [&] { return window.WorldRect().Center().x - letter->Widget().WorldRect().Center().x; };
  // The distance is measured before the change and compared afterwards, so the test does not
  // depend on how far the window is set off from its block.
  const float offset = under_block();

  Save().SetLock("0002", false);
  // The refresh brings in the new column and the second call then works out where the columns
  // stand, so they are needed in this order.
  Map().RefreshColumns();
  Map().RecalculateCharacterAreaPositions();
  game.Frames(2);
  // If the newcomer stood after the letter nothing would have to move, and the checks below would
  // pass without testing anything.
  ASSERT_GT(letter->Centre().x, before) << "the newcomer's column stands before the letter's";
  EXPECT_NEAR(under_block(), offset, 0.5f);
  // The frame is compared with the block's new centre, so it must have moved by the full shift and
  // not just in the right direction.
  EXPECT_EQ(frame.AnchoredPosition(), letter->Centre());
  EXPECT_EQ(Map().Windows().WindowOf(letter), 1);
}

}  // namespace

namespace {

TEST_P(PointerControls, TheSidesOfEveryLetterAreJoinedOnlyWhileZoomedOut) {
  Save().SetStoryRead("STORY01_0");  // due once the third letter is answered
  Enter({"0001", "0002", "0003", "0006"});
  Play("0003", {"S1", "", ""});  // which lets 0006 be unlocked, and so be joined
  // The map is entered again so that it is built with the ending of 0003 in the save.
  game.GoTo(UIManager::STATE_OPTIONS);
  game.GoTo(UIManager::STATE_MENULEVEL);
  const engine::Node& joins =
      game.Find("CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter/InLevelConnectingLines");
  // An empty parent would be hidden or shown without any effect, so there has to be at least one
  // join for the checks to mean something.
  ASSERT_GT(joins.ChildCount(), 0u);
  EXPECT_FALSE(joins.IsActiveInScene()) << "close up, only an open letter's sides are joined";
  game.Click(std::string(CHILD) + "ButtonZoomOut");
  EXPECT_FALSE(joins.IsActiveInScene()) << "not before the zoom has ended";
  game.Wait(1);
  EXPECT_TRUE(joins.IsActiveInScene());
  game.Click(std::string(CHILD) + "ButtonZoomIn");
  // The joins come in after the zoom out has ended but go as soon as the zoom in begins: two
  // frames are enough here, where the way out took a second.
  game.Frames(2);
  EXPECT_FALSE(joins.IsActiveInScene());
}

}  // namespace

namespace {

TEST_P(PointerControls, AClickFromAfarComesBackCloseUpWhereItPointsAndTheRightButtonStepsOut) {
  Enter({"0001", "0002", "0003", "0006", "0016", "0022", "0039", "0047", "0048"});
  const engine::Node& content = game.Find("CanvasMenuLevel2/CanvasChild/ScrollView/LevelArea/AntiJitter");
  const engine::Vec2 pointed{1300, 950};
  // Each right click goes one level further out, from 0 to 1 to 2, and a third finds the limit and
  // leaves the level at 2.
  game.Click(pointed, engine::MouseButton::Right);
  game.Wait(1);
  ASSERT_EQ(Map().Camera().ZoomLevel(), 1);
  game.Click(pointed, engine::MouseButton::Right);
  game.Wait(1);
  ASSERT_EQ(Map().Camera().ZoomLevel(), 2);
  game.Click(pointed, engine::MouseButton::Right);
  game.Wait(1);
  EXPECT_EQ(Map().Camera().ZoomLevel(), 2) << "there is no further out";

  // A left click does not go back level by level: from 2 it leads straight to 0.
  game.Click(pointed);
  game.Wait(1);
  ASSERT_EQ(Map().Camera().ZoomLevel(), 0);
  // Once more from the first level, on a point of the map that the edges do not hold back.
  game.Click(pointed, engine::MouseButton::Right);
  game.Wait(1);
  // The spot under the pointer is noted in the map's own coordinates before the click. Turned back
  // into screen coordinates after the zoom, it must lie within 2 of where the pointer was.
  const engine::Vec2 point = content.WorldToLocal(pointed);
  game.Click(pointed);
  game.Wait(1);
  EXPECT_FLOAT_EQ(Map().Camera().Scale(), 1);
  const engine::Vec2 now = content.LocalToWorld().Point(point);
  EXPECT_NEAR(now.x, pointed.x, 2);
  EXPECT_NEAR(now.y, pointed.y, 2);
}

}  // namespace

namespace {

TEST_P(PointerControls, AFewSidesWrittenMoreThanOnceAreDrawnOnWhitePaperWithAGreyRank) {
  Enter({"0001", "0039", "0048"});
  const auto row = [](int side) { return Map().GetLevelBlockLogic(Data().GetPersonNameCode("0048", side), "0048"); };
  const auto paper = [&](int side) {
    // The alpha is set to 1 on every reading, so that two readings differ by colour and not by
    // transparency.
    return row(side)->Widget().Find<engine::Image>("BlockWindow")->GetColor().WithAlpha(1);
  };
  const engine::Color coloured = paper(1);
  Play("0048", {"S1", "S1", "S1"});
  EXPECT_FALSE(ShowsSilverWindow("0048", 1)) << "not after the first";
  // The second submission is what makes the difference: sides 0 and 1 turn white now, while after
  // the first one side 1 had not.
  Play("0048", {"S1", "S1", "BAD1"});
  ASSERT_TRUE(ShowsSilverWindow("0048", 0));
  EXPECT_TRUE(ShowsSilverWindow("0048", 1));
  EXPECT_FALSE(ShowsSilverWindow("0048", 2)) << "the middle side keeps its writer's colour";
  EXPECT_FALSE(ShowsSilverWindow("0001", 0));
  // The save has changed, but a block keeps the colour it was painted with until its column is
  // refreshed.
  Map().RefreshColumns();
  EXPECT_NE(paper(1), coloured);
  // A side that cannot be read yet is darkened to a tenth, so pure white can be expected of an
  // enabled side only.
  if (row(1)->IsEnabled()) {
    EXPECT_EQ(paper(1), engine::Color(1, 1, 1, 1));
    const engine::Image& rank = *row(1)->Widget().Find<engine::Image>("BlockWindow/Rank");
    EXPECT_NEAR(rank.GetColor().r, 0.317f, 1e-3) << "the rank in grey on white paper";
    ASSERT_TRUE(rank.GetSprite());
    EXPECT_EQ(rank.GetSprite()->Name(), "lm_" + row(1)->Rank());
  }
}

// A slip takes the colour of its writer's lines; a side that cannot be read yet keeps a tenth of it, and its rank and
// border a tenth of white.
TEST_P(PointerControls, ASideThatCannotBeReadYetIsDarkenedToATenthOfItsColour) {
  for (const char* id : {"0001", "0002", "0003", "0006", "0016", "0022", "0039", "0047", "0048"}) {
    Save().SetLock(id, false);
  }
  Play("0006", {"A1", "S1", ""});  // not the ending that lets what follows be read
  // The list is empty because the letters were opened above, which had to happen before 0006 could
  // be played.
  Enter({});
  int disabled = 0;
  for (LevelBlockLogicV5* block : Map().AllLevels()) {
    // Hidden blocks are left out, and so are those on white paper, since they do not wear their
    // writer's colour.
    if (!block->IsShown() || ShowsSilverWindow(block->level_id_, block->side_)) continue;
    const engine::Color window = Data().GetPersonFigColor(block->name_code_);
    const float share = block->IsEnabled() ? 1 : 0.1f;
    const engine::Node& widget = block->Widget();
    const engine::Color painted = widget.Find<engine::Image>("BlockWindow")->GetColor();
    EXPECT_NEAR(painted.r, window.r * share, 1e-4) << block->level_id_ << "/" << block->name_code_;
    EXPECT_NEAR(painted.g, window.g * share, 1e-4);
    EXPECT_NEAR(painted.b, window.b * share, 1e-4);
    // A block without a line leading to it has nothing to compare. A darkened one is left out as
    // well, because its slip has a tenth of the colour and the comparison is made for readable
    // sides.
    if (const LevelConnectingLineV5* line = block->FromPreviousBlock.Get(); line && block->IsEnabled()) {
      const engine::Image* piece = line->GetNode().GetInChildren<engine::Image>();
      ASSERT_TRUE(piece);
      EXPECT_NEAR(piece->GetColor().r, painted.r, 1e-4) << "the slip in the colour of the line that leads to it";
      EXPECT_NEAR(piece->GetColor().g, painted.g, 1e-4);
      EXPECT_NEAR(piece->GetColor().b, painted.b, 1e-4);
    }
    const float grey = block->IsEnabled() ? 1 : 0.1f;
    for (const char* part : {"BlockWindow/Rank", "BlockWindow/Border"}) {
      const engine::Image* image = widget.Find<engine::Image>(part);
      ASSERT_TRUE(image) << part;
      EXPECT_NEAR(image->GetColor().r, grey, 1e-4) << part << " of " << block->level_id_;
      EXPECT_NEAR(image->GetColor().g, grey, 1e-4);
      EXPECT_NEAR(image->GetColor().b, grey, 1e-4);
    }
    disabled += block->IsEnabled() ? 0 : 1;
  }
  // Makes sure that at least one darkened side was met, or the loop could pass without having
  // tested the tenth.
  EXPECT_GT(disabled, 0);
}

}  // namespace

namespace {

// At the first level out the view stays where the free frame has brought it when the stick is let go: only the frame
// glides on to the nearest letter. A wide window with every letter open leaves the view room to move up and down there.
TEST(WideMap, AtTheFirstLevelOutTheFreeFrameSettlesWithoutMovingTheView) {
  MapSession session({.controls = Controls::Pad, .fixture = "", .size = {2520, 1080}});
  GameDriver& game = session.game;
  for (const std::string& id : Data().GetLevelIDs()) {
    // The gods' mails stay locked; every other letter is opened, which makes the map as tall as
    // the test needs.
    if (!Utility::IsGodsMail(id)) Save().SetLock(id, false);
  }
  session.Enter({});
  game.Press(engine::PadButton::RightTrigger);
  game.Wait(1);
  ASSERT_EQ(Map().Camera().ZoomLevel(), 1);
  const LevelBlockLogicV5* start = Map().LastInteractedLevel();
  game.Tilt(engine::PadAxis::LeftY, -1);
  game.Wait(0.6);
  game.Tilt(engine::PadAxis::LeftY, 0);
  // Read in the moment the stick is let go, before the frame starts to glide. Any later move of
  // the view would show as a difference from this.
  const engine::Vec2 held = Map().Camera().AreaPosition();
  const float released = Map().Cursor().FramePosition().y;
  ASSERT_GT(held.y, 0) << "the view has followed the frame down";
  game.Wait(1);
  const LevelBlockLogicV5* chosen = Map().LastInteractedLevel();
  ASSERT_TRUE(chosen);
  EXPECT_NE(chosen, start);
  // If the chosen letter were close to where the frame was released, a view that centres on it
  // would hardly move either, and the last check could not tell the two apart.
  ASSERT_GT(std::abs(chosen->Centre().y - released), 74) << "a letter that centring would move the view for";
  EXPECT_EQ(Map().Cursor().GetMode(), MapCursor::DPad);
  EXPECT_EQ(Map().Cursor().FramePosition(), chosen->Centre()) << "the frame has reached the letter";
  EXPECT_EQ(Map().Camera().AreaPosition(), held) << "and the view has stayed";
}

}  // namespace
