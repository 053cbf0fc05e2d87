#include <cmath>
#include <map>
#include <set>

#include "PlayDriver.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "play/BoardView.h"
#include "play/PlayChrome.h"
#include "save/SaveData.h"
#include "services/ColorTheme.h"
#include "services/utility/Platform.h"
#include "text/LocalizationData.h"

namespace {

// A scene with fewer slips than the letter has sentences still shows them all.
TEST(BoardViewPool, ALetterLongerThanThePoolGetsMoreSlips) {
  PlayDriver game;
  game.OpenBoard("0001");
  engine::Node& root = engine::Scene::Current().Root().Adopt(engine::BuildNode("SmallBoard", R"(
    <Canvas name="SmallBoard">
      <ScrollView name="ScrollView" anchor="fill">
        <Node name="SentenceArea" anchor="top-edge" pivot="top" size="0,1080">
          <Image name="ShadowButton" size="10,10" active="false"/>
          <Use document="play/Block" i="1"/>
          <Use document="play/Block" i="2"/>
          <Image name="Hand" size="10,10" active="false"/>
        </Node>
      </ScrollView>
    </Canvas>)"));
  engine::Node& area = root.Require("ScrollView/SentenceArea");
  BoardView view(area, root.Require<engine::ScrollView>("ScrollView"), area.Require("ShadowButton"),
                 area.Require("Hand"), {});
  Board board;
  board.ConvertSequenceSaveToBlockLogicLists(Data(), Board::InitialOrder(Data(), 1), false);
  view.Bind(board, 1, "0001");
  int shown = 0;
  board.ForEach([&](BlockLogic& block, Board::Place) {
    const engine::Node* node = view.ViewNode(block);
    ASSERT_NE(node, nullptr) << block.SentenceID();
    shown += node->IsActive();
  });
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(area.FindTagged("sentence").size(), 4u);
}

}  // namespace

namespace {

float Luminance(engine::Color color) {
  const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

float Contrast(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace

// The dark red that marks a rewritable sentence's hint, and its ink, read on the slip of every writer and of grey.
TEST(BoardLook, TheDarkRedHintAndTheInkReadOnEveryChangeableSlip) {
  PlayDriver game;
  const engine::Color dark_red = engine::Color::FromBytes(0x82, 0, 0);
  std::vector<engine::Color> writers{ColorTheme::DARK_GRAY};
  for (const std::string& code : Data().GetPersonNameCodes()) writers.push_back(Data().GetPersonFigColor(code));
  for (const engine::Color writer : writers) {
    const engine::Color box = PlayChrome::ChangeableBoxColor(writer);
    EXPECT_EQ(box.a, 1);
    EXPECT_GE(Contrast(dark_red, box), 4.5f) << writer.r << " " << writer.g << " " << writer.b;
    EXPECT_GE(Contrast(PlayChrome::CHANGEABLE_TEXT, box), 4.5f);
  }
}

// Where a letter's columns reach the screen's edges, no slip starts under Back or the stack of Submit and Reset.
TEST(BoardLook, NoSlipLiesUnderABookmark) {
  for (const engine::Resolution size : {engine::Resolution{1440, 1080}, engine::Resolution{1920, 1080}}) {
    PlayDriver game(GameSetup{.size = size});
    for (const char* level : {"0006", "0048"}) {
      game.OpenBoard(level);
      game.Board().GetBoard().ForEach([&](BlockLogic& block, Board::Place) {
        const engine::Node* view = game.Board().View().ViewNode(block);
        if (!view) return;
        for (const char* bookmark : {"Letter", "Submit", "Reset"}) {
          const engine::Node& ribbon =
              game.Find("CanvasPlay/CanvasChild/GeneralPlatformControls/" + std::string(bookmark) + "/Ribbon");
          EXPECT_FALSE(view->WorldRect().Overlaps(ribbon.WorldRect()))
              << level << " " << block.SentenceID() << " under " << bookmark << " at " << size.width;
        }
      });
    }
  }
}

// Where the last column runs down behind the stack of Submit and Reset, the stack stands on a pocket in the desk's own
// colour that is wider than that column, so that its slips go in behind the pocket rather than under the ribbons. The
// shipped letters are long enough for it; a short one leaves the corner bare.
TEST(BoardLook, TheStackStandsOnAPocketWhereTheLastColumnReachesUnderIt) {
  const struct {
    engine::Resolution size;
    const char* level;
    bool pocket;
  } CASES[] = {{{1440, 1080}, "0048", true},
               {{2520, 1080}, "0048", true},
               {{1440, 1080}, "0001", false},
               {{1920, 1080}, "0006", false}};
  for (const auto& [size, level, pocket] : CASES) {
    PlayDriver game(GameSetup{.fixture = "", .size = size});
    game.OpenBoard(level);
    EXPECT_EQ(game.IsShown("CanvasPlay/CanvasChild/Pocket"), pocket) << level << " at " << size.width;
    if (!pocket) continue;
    float last_column = 0;
    game.Board().GetBoard().ForEach([&](BlockLogic& block, Board::Place) {
      if (const engine::Node* view = game.Board().View().ViewNode(block))
        last_column = std::max(last_column, view->WorldRect().min.x);
    });
    const engine::Rect held = game.Find("CanvasPlay/CanvasChild/Pocket").WorldRect();
    EXPECT_LT(held.min.x, last_column) << size.width;
    const engine::Rect reset = game.Find("CanvasPlay/CanvasChild/GeneralPlatformControls/Reset/Ribbon").WorldRect();
    EXPECT_GE(held.max.y, reset.max.y) << size.width;
    // A fold of the desk it stands on rather than a strip of paper of its own.
    EXPECT_EQ(game.Find("CanvasPlay/CanvasChild/Pocket").Get<engine::Image>()->GetColor(),
              game.Find("CanvasPlay/RBG").Get<engine::Image>()->GetColor())
        << size.width;
  }
}

// In the first view of a long letter, in a language that runs long too, no slip lies half behind the pocket under the
// stack: one that reaches it goes in whole but for its upper edge, where it has no words, and the pocket keeps clear
// of the column beside. Wheeled to its end, the board brings every slip clear of the pocket and the stack.
TEST(BoardLook, NoSlipLiesHalfBehindThePocketAndEachComesClearOfIt) {
  const char* const STACK[] = {"Pocket", "GeneralPlatformControls/Reset/Ribbon",
                               "GeneralPlatformControls/Submit/Ribbon"};
  for (const char* language : {"eng-Latn-US", "fra-Fren-FR"}) {
    for (const engine::Resolution size : {engine::Resolution{1920, 1080}, engine::Resolution{1440, 1080}}) {
      SCOPED_TRACE(fmt::format("{} at {}", language, size.width));
      PlayDriver game(GameSetup{.fixture = "", .size = size, .language = language});
      game.OpenBoard("0048");
      ASSERT_TRUE(game.IsShown("CanvasPlay/CanvasChild/Pocket"));
      const engine::Rect pocket = game.Find("CanvasPlay/CanvasChild/Pocket").WorldRect();
      const float pixels_per_unit = pocket.Height() / game.Find("CanvasPlay/CanvasChild/Pocket").Size().y;
      int tucked = 0;
      game.Board().GetBoard().ForEach([&](BlockLogic& block, Board::Place place) {
        const engine::Node* view = game.Board().View().ViewNode(block);
        if (!view) return;
        const engine::Rect slip = view->WorldRect();
        if (!slip.Overlaps(pocket)) return;
        ++tucked;
        EXPECT_EQ(place.side, 1) << block.SentenceID() << " of another column";
        EXPECT_LE(slip.max.y - pocket.max.y, StatePlay::POCKET_PEEK * pixels_per_unit + 0.5f) << block.SentenceID();
      });
      EXPECT_GT(tucked, 0) << "the letter reaches behind the pocket";

      game.MoveTo(engine::Vec2{size.width / 2.0f, size.height / 2.0f});
      for (int turn = 0; turn < 20; ++turn) game.Wheel(-3);
      game.Wait(1);
      game.Board().GetBoard().ForEach([&](BlockLogic& block, Board::Place) {
        const engine::Node* view = game.Board().View().ViewNode(block);
        if (!view) return;
        for (const char* part : STACK) {
          EXPECT_FALSE(view->WorldRect().Overlaps(game.Find(std::string("CanvasPlay/CanvasChild/") + part).WorldRect()))
              << block.SentenceID() << " under " << part;
        }
      });
    }
  }
}

// A writer drawn by a skeleton stands on the board's canvas, sorted under the slips and the controls.
TEST(BoardLook, SkeletonFiguresSortUnderTheSlips) {
  PlayDriver game;
  int figures = 0;
  for (const char* level : {"0001", "0006", "0022", "0048"}) {
    game.OpenBoard(level);
    for (const engine::Skeleton* skeleton : game.Find("CanvasPlay").GetAllInChildren<engine::Skeleton>()) {
      if (!skeleton->GetNode().IsActive() || !skeleton->IsEnabled() || skeleton->GetNode().Name().starts_with("Cd"))
        continue;
      ++figures;
      EXPECT_EQ(skeleton->SortingOrder(), PlayChrome::FIGURE_SORTING_ORDER) << level;
    }
  }
  EXPECT_GT(figures, 0);
  EXPECT_GT(game.Find<engine::Canvas>("CanvasPlay/CanvasChild").SortingOrder(), PlayChrome::FIGURE_SORTING_ORDER);
}

// The pointer lights only a slip that it may pick up.
TEST(BoardLook, OnlyAMovableSlipLightsUnderThePointer) {
  PlayDriver game;
  game.OpenBoard("0001");
  game.MoveTo(game.At("L2", 0));
  game.Frames(12);
  EXPECT_EQ(game.ViewOf("L2").Get<engine::Image>()->Tint(), engine::Color::FromBytes(222, 222, 222));
  game.MoveTo(game.At("L1", 0));
  game.Frames(12);
  EXPECT_EQ(game.ViewOf("L1").Get<engine::Image>()->Tint(), engine::WHITE);
  EXPECT_EQ(game.ViewOf("L2").Get<engine::Image>()->Tint(), engine::WHITE);
}

namespace {

// Where each writer of the board stands now, picture or skeleton, from the left.
std::vector<float> WriterXs(PlayDriver& game) {
  std::vector<float> xs;
  engine::Node& canvas = game.Find("CanvasPlay");
  for (const char* name : {"LFigure", "RFigure", "MFigure"}) {
    const engine::Node& picture = canvas.Require(name);
    if (picture.IsActive()) xs.push_back(picture.AnchoredPosition().x);
  }
  for (const engine::Skeleton* skeleton : canvas.GetAllInChildren<engine::Skeleton>()) {
    const engine::Node& node = skeleton->GetNode();
    if (node.IsActive() && skeleton->IsEnabled() && !node.Name().starts_with("Cd")) {
      xs.push_back(node.AnchoredPosition().x);
    }
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

}  // namespace

// The writers of a letter slide in from the sides whenever the board opens, from the letter or from the map.
TEST(BoardLook, TheWritersSlideInOnEveryEntry) {
  PlayDriver game;
  for (const int from : {UIManager::STATE_MENULEVEL, UIManager::STATE_LETTER}) {
    game.GoTo(from);
    Ui().GetState<StateLetter2>().SetLevelID("0006", Data().GetPersonNameCode("0006", 0));
    game.Board().SetLevelID("0006");
    Ui().ChangeState(UIManager::STATE_PLAY);
    game.WaitUntil("the board", [&] { return game.State() == UIManager::STATE_PLAY; });
    game.Frames(1);
    const std::vector<float> start = WriterXs(game);
    game.Wait(1);
    const std::vector<float> end = WriterXs(game);
    ASSERT_EQ(start.size(), 2u) << from;
    ASSERT_EQ(end.size(), 2u) << from;
    EXPECT_LT(start[0], end[0] - 100) << from;  // the left one from the left
    EXPECT_GT(start[1], end[1] + 100) << from;  // the right one from the right
    game.SkipTutorials();
  }
}

// A slip that stays is dark and lets a fifth of the desk through; a movable one is white while the player arranges
// and turns dark like the others once a result is shown.
TEST(BoardLook, EachKindOfSlipTakesItsColoursInEachStage) {
  PlayDriver game;
  auto entry = std::make_shared<SequenceSave>();
  entry->Init();
  entry->rowcount_ = 1;
  entry->se_sequence_[0] = {"L1", "L2", "L3", "L4"};
  entry->rank_id_[0] = "BAD1";
  const engine::Color dark{1, 1, 1, 0.8f}, white{1, 1, 1, 1}, ink{0.3137255f, 0.3137255f, 0.3137255f, 1};
  struct Case {
    bool result;
    const char* id;
    engine::Color box, text;
    bool dark_sprite;
  };
  for (const Case& c :
       {Case{false, "L1", dark, ColorTheme::LIGHT_GRAY, true}, Case{false, "L2", white, ink, false},
        Case{true, "L1", dark, ColorTheme::LIGHT_GRAY, true}, Case{true, "L2", dark, ColorTheme::LIGHT_GRAY, true}}) {
    if (c.result && !Save().HasHistory("0001")) Save().AddToHistory("0001", entry);
    game.OpenBoard("0001");
    ASSERT_EQ(game.Board().GetStage(), c.result ? StatePlay::STAGE_LAST : StatePlay::STAGE_NEW);
    const engine::Image& box = *game.ViewOf(c.id).Get<engine::Image>();
    EXPECT_EQ(box.GetColor(), c.box) << c.id << " " << c.result;
    EXPECT_EQ(game.ViewOf(c.id).Require<engine::Text>("Text").GetColor(), c.text) << c.id << " " << c.result;
    const engine::Image& fixed = *game.ViewOf("L1").Get<engine::Image>();
    EXPECT_EQ(box.GetSprite() == fixed.GetSprite(), c.dark_sprite) << c.id << " " << c.result;
  }
}

// A slip is as wide as its letter's columns allow: narrower on a 4:3 screen, wider on 21:9 (where the screen's fitting
// reaches its ends).
TEST(BoardLook, SlipWidthsFollowTheColumnsAndTheScreen) {
  struct Case {
    engine::Resolution size;
    float one, two, three;
  };
  for (const Case& c :
       {Case{{1440, 1080}, 875, 550, 430}, Case{{1920, 1080}, 1025, 600, 510}, Case{{2520, 1080}, 1050, 650, 550}}) {
    PlayDriver game(GameSetup{.size = c.size});
    for (const auto& [level, width] : {std::pair{"0001", c.one}, {"0006", c.two}, {"0048", c.three}}) {
      game.OpenBoard(level);
      EXPECT_NEAR(game.ViewOf("L2").Size().x, width, 2) << c.size.width << " " << level;
    }
  }
}

// Let go where the letter's rules allow, a slip drops at once into its place; where they do not, it stays where it was
// let go until the board glides back to how it was.
TEST(BoardLook, ASlipDropsIntoItsPlaceOrWaitsForTheBoardToBePutBack) {
  PlayDriver game;
  struct Case {
    const char* level;
    const char* id;
    int to_side;  // the column it is carried into
    float dy;
    bool legal;
  };
  // L2 of the second letter must stay on the left.
  for (const Case& c : {Case{"0001", "L2", 0, -140, true}, Case{"0006", "L2", 1, -100, false}}) {
    game.OpenBoard(c.level);
    const std::string before = game.Columns();
    game.Down(Driver::Target(game.At(c.id)));
    game.GlideTo(Driver::Target(game.InColumn(c.to_side, c.id, c.dy)), 20);
    game.Wait(0.4);
    ASSERT_EQ(game.Board().IsLegal(), c.legal) << c.level << ": " << game.Columns();
    game.Up();
    game.Frames(1);
    const engine::Vec2 rest = game.Block(c.id)->FixedPos();
    EXPECT_EQ(game.ViewOf(c.id).AnchoredPosition() == rest, c.legal) << c.level;
    game.Wait(0.5);
    EXPECT_EQ(game.ViewOf(c.id).AnchoredPosition(), game.Block(c.id)->FixedPos()) << c.level;
    EXPECT_EQ(game.Columns() == before, !c.legal) << c.level;
  }
}

// Slips dealt one by one are put down with a sound; a result shown all at once is dealt in silence.
TEST(BoardLook, OnlySlipsDealtOneByOneSoundAsTheyArePutDown) {
  PlayDriver game;
  bool put_down = false;
  game.after_frame = [&] {
    for (const auto* source : engine::Scene::Current().Root().GetAllInChildren<engine::AudioSource>()) {
      put_down |= source->IsPlaying() && source->GetClip() && source->GetClip()->Name() == "block_putdown";
    }
  };
  game.OpenBoard("0001");
  EXPECT_TRUE(put_down) << "arranging";
  auto entry = std::make_shared<SequenceSave>();
  entry->Init();
  entry->rowcount_ = 1;
  entry->se_sequence_[0] = {"L1", "L3", "L2", "L4"};
  entry->rank_id_[0] = "BAD1";
  Save().AddToHistory("0001", entry);
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.Wait(1);
  put_down = false;
  game.OpenBoard("0001");
  ASSERT_EQ(game.Board().GetStage(), StatePlay::STAGE_LAST);
  EXPECT_FALSE(put_down) << "a result";
  game.after_frame = {};
}

// Once the player first changes the order, a sentence that an ending may rewrite pulses between 35/255 and full
// strength, π seconds a beat.
TEST(BoardLook, ARewritableSentencePulsesOnceTheOrderFirstChanges) {
  PlayDriver game;
  game.OpenBoard("0001");
  game.DragBlock("L2", game.At("L3", -40));
  ASSERT_TRUE(game.Block("L4")->IsFlashing());
  const auto& text = game.ViewOf("L4").Require("Text").Require<engine::CanvasGroup>();
  float low = 1, high = 0;
  for (int frame = 0; frame < 200; ++frame) {
    game.Frames(1);
    const double t = engine::Time::Now();
    EXPECT_NEAR(text.Alpha(), (std::sin(2 * t) * 110 + 145) / 255, 0.01) << t;
    low = std::min(low, text.Alpha()), high = std::max(high, text.Alpha());
  }
  EXPECT_LT(low, 0.2f);
  EXPECT_GT(high, 0.98f);
}

// A slip is as tall as its lines at the language's line height, with room above and below that the language weighs.
TEST(BoardLook, ASlipTakesItsLineHeightAndInsetsFromTheLanguage) {
  // The game starts in English, and takes up French with these settings of its own.
  PlayDriver game;
  // Taller lines than English has, and more room above the words than below.
  LocalizationData::GlobalLocalizationData().AddEntries(LanguageTag("fra-Fren-FR"), R"(
msgid ".FONT.GAMEPLAY.BLOCK_CONTENT_LINE_HEIGHT"
msgstr "50"

msgid ".FONT.GAMEPLAY.BLOCK_CONTENT_OFFSET_MAX_WEIGHT"
msgstr "1"

msgid ".FONT.GAMEPLAY.BLOCK_CONTENT_OFFSET_MIN_WEIGHT"
msgstr "0.5"
)");
  Save().SetCurrentLanguage(LanguageTagEx(LanguageTag::Parse("fra-Fren-FR")));
  game.OpenBoard("0002");
  EXPECT_EQ(BoardView::LINE_HEIGHT, 50);
  std::set<int> line_counts;
  game.Board().GetBoard().ForEach([&](BlockLogic& block, Board::Place) {
    const engine::Node* view = game.Board().View().ViewNode(block);
    if (!view) return;
    SCOPED_TRACE(block.SentenceID());
    const engine::Node& text = view->Require("Text");
    const int lines = static_cast<int>(text.Require<engine::Text>().Lines().size());
    line_counts.insert(lines);
    EXPECT_EQ(view->Size().y, std::max(120.0f, 50.0f * static_cast<float>(lines) + 72));
    EXPECT_EQ(block.Height(), view->Size().y + 16);
    EXPECT_EQ(text.OffsetMin(), (engine::Vec2{34, 17}));
    EXPECT_EQ(text.OffsetMax(), (engine::Vec2{-34, -34}));
  });
  EXPECT_GT(line_counts.size(), 1u) << "slips of one line and of more";
}

// English lines are 40 high, so a slip of one line is 120 high and takes 136 of its column, one of two 152 and 168:
// the first letter of the story has both.
TEST(BoardLook, InEnglishSlipsOfOneAndTwoLinesKeepTheirHeights) {
  PlayDriver game({.fixture = ""});
  game.OpenBoard("0001");
  EXPECT_EQ(BoardView::LINE_HEIGHT, 40);
  std::map<int, std::pair<float, float>> by_lines;
  game.Board().GetBoard().ForEach([&](BlockLogic& block, Board::Place) {
    if (const engine::Node* view = game.Board().View().ViewNode(block)) {
      const auto lines = static_cast<int>(view->Require<engine::Text>("Text").Lines().size());
      by_lines[lines] = {view->Size().y, block.Height()};
    }
  });
  EXPECT_EQ(by_lines[1], std::make_pair(120.0f, 136.0f));
  EXPECT_EQ(by_lines[2], std::make_pair(152.0f, 168.0f));
}

// A new ending first rewrites its sentences, and every slip takes its place at once at its new height, so that none
// overlaps another; the sentences it removes then fade where they stand, and only after that do the others close up.
TEST(BoardLook, ANewEndingLaysOutItsRewritesAtOnceAndClosesUpAfterItsRemovals) {
  PlayDriver game;
  game.OpenBoard("0002");
  const float before = game.Block("L5")->Height();
  game.DragBlock("L3", game.At("L2", 40));  // Z1: L2 goes, L5 grows
  const engine::Node& removed = game.ViewOf("L2");
  game.Submit();
  ASSERT_EQ(game.Columns(), "L1 L3 L4 L5_3");
  ASSERT_GT(game.Block("L5_3")->Height(), before);
  const auto overlap = [&](std::string_view upper, std::string_view lower) {
    const engine::Rect a = game.ViewOf(upper).WorldRect(), b = game.ViewOf(lower).WorldRect();
    return std::max(0.0f, std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y));
  };
  for (const double at : {0.1, 0.5, 1.2}) {
    game.Wait(at - (at > 0.1 ? (at > 0.5 ? 0.5 : 0.1) : 0));
    EXPECT_EQ(overlap("L4", "L5_3"), 0) << at;
    EXPECT_EQ(overlap("L1", "L3"), 0) << at;
    // The removed slip stands in the gap it leaves until it has faded.
    EXPECT_EQ(game.ViewOf("L4").AnchoredPosition().y == game.Block("L4")->FixedPos().y, at > 1) << at;
  }
  EXPECT_FALSE(removed.IsActive());
}

// The board takes the player once the last slip of its last column is down, while a longer column is still being
// dealt: the right writer's four slips end the deal before the left writer's fifth has arrived.
TEST(BoardDeal, TheBoardTakesThePlayerOnceTheLastColumnsLastSlipIsDown) {
  PlayDriver game(Controls::Pad);
  game.Settle();
  Ui().GetState<StateLetter2>().SetLevelID("0006", Data().GetPersonNameCode("0006", 0));
  game.Board().SetLevelID("0006");
  game.GoTo(UIManager::STATE_PLAY);
  ASSERT_TRUE(game.Board().IsEntering());
  const Board& board = game.Board().GetBoard();
  ASSERT_EQ(board.RowCount(), 2);
  ASSERT_EQ(board.Column(1).back()->SentenceID(), "R4");
  const auto arrived = [&](std::string_view id) { return game.ViewOf(id).Scale() == engine::Vec2{1, 1}; };
  bool dealing = false;
  int frames_after_last = 0;
  game.WaitUntil("the deal's end", [&] {
    dealing |= !arrived("R4");
    frames_after_last += dealing && arrived("R4") && game.Board().IsEntering();
    return !game.Board().IsEntering();
  });
  EXPECT_TRUE(arrived("R4"));
  EXPECT_LE(frames_after_last, 1) << "the board waited after the last column's last slip was down";
  EXPECT_FALSE(arrived("L5")) << "the board waited for every slip";
  EXPECT_TRUE(game.Board().View().IsHandShown());
  EXPECT_THAT(game.dialogs.started, testing::Contains("TUTORIAL06")) << "the letter's tutorial is asked for";
  game.SkipTutorials();
  game.PadCarry("L2", {engine::PadButton::DpadDown});
  EXPECT_EQ(game.Columns(), "L1 L3 L2 L4 L5 / R1 R2 R3 R4");
}

// After the first row the slips come one at a time: a slip of row k whose column number m is drawn from the columns
// with a slip in that row starts after ((k - 1) x columns + m + 1) tenths of a second. The fifth row of this order
// has only the right column's R4, so it draws 1 and starts after 0.8 s.
TEST(BoardDeal, ARowsSlipsStartInTheTurnsOfTheirDrawnColumnNumbers) {
  PlayDriver game;
  auto entry = std::make_shared<SequenceSave>();
  entry->Init();
  entry->rowcount_ = 2;
  entry->se_sequence_[0] = {"L1", "L2", "L3", "L5"};
  entry->se_sequence_[1] = {"R1", "L4", "R2", "R3", "R4"};
  entry->rank_id_[0] = entry->rank_id_[1] = "BAD1";
  Save().AddToHistory("0006", entry);
  Save().SetLastRankCheckedAndNewRep("0006", true, 0);
  game.OpenBoard("0006");
  ASSERT_EQ(game.Board().GetStage(), StatePlay::STAGE_LAST);
  game.Click("CanvasPlay/CanvasChild/GeneralPlatformControls/Retry");
  const double retried = engine::Time::Now();
  ASSERT_EQ(game.Columns(), "L1 L2 L3 L5 / R1 L4 R2 R3 R4");
  const auto& r4 = game.ViewOf("R4").Require<engine::CanvasGroup>();
  game.WaitUntil(
      "R4's arrival", [&] { return r4.Alpha() > 0; }, 3);
  EXPECT_NEAR(engine::Time::Now() - retried, 0.8, 0.05);
}

// On the handheld the board is played with its buttons alone: the mouse or a touch neither picks a slip up nor drags
// the letter by one. With the home console's buttons they still pick a slip up and drag the letter by a fixed one; the
// wheel, as under any pad controls, is left to the right stick.
TEST(BoardHandheld, ThePointerLeavesTheSlipsAndTheLetterAlone) {
  for (const bool handheld : {false, true}) {
    PlayDriver game(GameSetup{.controls = Controls::Pad, .configure = [handheld](GameConfig& config) {
                                config.CONSOLE_INPUT_TEST = true;
                                config.PSV_UI_TEST = handheld;
                              }});
    ASSERT_EQ(Utility::IsPlayStationVita(), handheld);
    game.OpenBoard("0047");
    const BoardView& view = game.Board().View();
    ASSERT_GT(view.AreaHeight(), view.ViewHeight());
    game.Down(Driver::Target(game.At("L2")));
    game.Frames(1);
    EXPECT_EQ(game.ViewOf("L2").Rotation(), handheld ? 0 : BoardView::BLOCK_LONG_PRESSED_ANGLE_Z) << handheld;
    game.GlideTo(Driver::Target(game.At("L3", -40)), 20);
    game.Up();
    game.Wait(0.5);
    EXPECT_EQ(game.Board().GetBoard().Find(*game.Block("L2"))->index, handheld ? 1 : 2) << handheld << game.Columns();
    // The fixed first sentence, dragged up, scrolls the letter where the pointer is live, also while the pad's
    // controls are chosen; the wheel, as the area's route, is heard under the pointer's controls only.
    game.Drag(Driver::Target(game.At("L1")), Driver::Target(game.At("L1", 300)), 12);
    game.Wait(0.5);
    EXPECT_EQ(view.AreaY() > 0, !handheld) << handheld;
    const float dragged = view.AreaY();
    game.MoveTo(Driver::Target(game.At("L2")));
    game.Wheel(2);
    game.Wait(0.5);
    EXPECT_EQ(view.AreaY(), dragged) << handheld;
  }
}
