/*
 * Builds the map as columns of letter blocks under headers, keeps blocks and lines in step with
 * the save, and drives the pad's hints and the drifting squares. The grid holds the model;
 * blocks_, level_characters_ and columns_ follow it by index. Init makes the helpers, and
 * InitializeLevelBlocks then releases and rebuilds the contents over several frames.
 * RefreshColumns decides what shows, after which RecalculateCharacterAreaPositions lays out the
 * columns and shifts the lines with them. Release clears what points at the blocks before the
 * blocks themselves.
 */
#include "map/StateMenuLevel2.h"

#include "map/ConsoleInputHandlerStateMenuLevel2.h"

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "dialog/MessageManager.h"
#include "dialog/SaveLoadListManager.h"
#include "dialog/SideMenuManager.h"
#include "dialog/StoryManager.h"
#include "dialog/TutorialManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/GameConfig.h"
#include "framework/ResourceManager.h"
#include "input/PadHandler.h"
#include "map/MapView.h"
#include "map/cursor/MapCursor.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/grid/LevelCharacterLogicV6.h"
#include "map/grid/MapGrid.h"
#include "map/lines/MapLines.h"
#include "map/mail/Mailbox.h"
#include "map/switching/EndingSwitcher.h"
#include "map/view/MapCamera.h"
#include "map/view/MapLeaveButton.h"
#include "map/windows/RowWindows.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/CursorManager.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;
using VantorPlatform::ResourceManager;

namespace {

constexpr char BUNDLE[] = "ui-menulevel.bundle";
constexpr char COLUMN_POOL[] = "LevelCharacterBlocksV5";
constexpr char HEADER_POOL[] = "LevelCharacterV6";
constexpr char BLOCK_POOL[] = "LevelBlockButtonV5";
struct PoolSize {
  const char* name;
  int size;
  VantorPlatform::PoolReleaseType release;
};
// A name serves both as the template's name in the bundle and as the key of its pool, so Init and
// BuildColumn must use the same ones.
constexpr PoolSize POOLS[] = {
    {"LevelConnectingLineV5", 16, VantorPlatform::PoolReleaseType::DESTROY},
    {HEADER_POOL, 16, VantorPlatform::PoolReleaseType::DESTROY},
    {COLUMN_POOL, 16, VantorPlatform::PoolReleaseType::DESTROY},
    {BLOCK_POOL, 100, VantorPlatform::PoolReleaseType::DESTROY},
    {"LineSegment", 100, VantorPlatform::PoolReleaseType::POOL},
};
constexpr int DEFAULT_HALF_WIDTH = 13;
constexpr int DEFAULT_HALF_HEIGHT = 7;

// The pad's hints in the order they show, with what each says and the button it names.
struct TipRow {
  const char* key;
  const char* path;
  const char* label;
  const char* button;
};
// The order matters beyond the display: RefreshConsoleTips walks the rows backwards to find the
// last hint shown. The keys must differ, as tips_ is looked up by them.
constexpr TipRow CONSOLE_TIPS[] = {
    {"open_message", "OpenMessage", "open", "ABR"},
    {"read_message", "ReadMessage", "read", "ABR"},
    {"switch_endings", "SwitchEndings", "switch_endings", "ABL"},
    {"check_mailbox", "CheckMailbox", "mailbox", "SBL"},
    {"close_mailbox", "CloseMailbox", "close_mailbox", "SBL"},
    {"pick_mail", "PickMail", "pickmail", "ABR"},
    {"link", "Link", "link", "L1R1"},
    {"profiles", "Profiles", "profiles", "ABU"},
    {"zoom", "Zoom", "zoom", "L2R2"},
    {"options", "Options", "options", "SBR"},
};

// Reads a number from the localized texts. A missing text gives the fallback, and so does one that
// does not begin with a number or is out of range, since std::stoi and std::stof throw for these.
// Characters after the number are ignored: "12px" reads as 12.
template <class Number>
Number ReadNumber(std::string_view key, Number fallback) {
  const std::optional<std::string> text = LocalizeWithPlatformSupport("FONT", "menu_level", key);
  try {
    if (!text) return fallback;
    if constexpr (std::is_integral_v<Number>) {
      return std::stoi(*text);
    } else {
      return std::stof(*text);
    }
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace

StateMenuLevel2::StateMenuLevel2(std::string canvas_name) : StateBase(std::move(canvas_name)) {}

StateMenuLevel2::~StateMenuLevel2() { Release(); }

void StateMenuLevel2::Init() {
  StateBase::Init();
  for (const PoolSize& pool : POOLS) {
    // A template that does not load leaves its pool without an original; BuildColumn is written to
    // cope with nodes it does not get.
    if (auto* original = Bundles().LoadAsset<SceneTemplate>(BUNDLE, pool.name)) {
      ResourceManager::Instance()->InitPool(pool.name, pool.size, &original->Root(),
                                            VantorPlatform::PoolInflationType::INCREMENT, pool.release);
    }
  }
  Node& child = Find("CanvasChild");
  Node& area = Find("CanvasChild/ScrollView/LevelArea/AntiJitter");
  grid_ = std::make_unique<MapGrid>();
  lines_ = std::make_unique<MapLines>(area.Require("GeneralConnectingLines"), area.Require("InLevelConnectingLines"),
                                      area.Require("DynamicConnectingLines"));
  camera_ =
      std::make_unique<MapCamera>(Find("CanvasChild/ScrollView/LevelArea"), Find<ScrollView>("CanvasChild/ScrollView"));
  cursor_ = std::make_unique<MapCursor>(*this, area.Require("SelectedFrame"));
  windows_ = std::make_unique<RowWindows>(
      *this, std::array<Node*, 3>{&area.Require("LevelInformation1"), &area.Require("LevelInformation2"),
                                  &area.Require("LevelInformation3")});
  mailbox_ = std::make_unique<Mailbox>(*this, child);
  switcher_ = std::make_unique<EndingSwitcher>(*this, Find("CanvasChild/EndingSwitchingModeMask"),
                                               Find("CanvasChild/EndingSwitchingModeMask/LevelInformationSwitching"));
  column_parent_ = &area.Require("LevelCharacterBlocks");
  header_parent_ = &area.Require("LevelCharacters");
  border_headers_ = {&header_parent_->Require("LeftBorder"), &header_parent_->Require("RightBorder")};
  border_headers_y_ = border_headers_[0]->AnchoredPosition().y;
  leave_ = std::make_unique<MapLeaveButton>(Find("CanvasChild/button_leave"));
  rest_time_ = &Find<Text>("CanvasChild/RestTime");
  pointer_controls_ = &Find("CanvasChild/GeneralPlatformControls");
  pad_controls_ = &Find("CanvasChild/ConsolePlatformControls");
  // A computer keeps both bars, and shows the one its controls need each time the map is entered.
  pointer_controls_->SetActive(Utility::UseGeneralPlatformControls() || Utility::IsPC());
  pad_controls_->SetActive(Utility::UseConsolePlatformControls() || Utility::IsPC());
  if (Node* clear = pointer_controls_->Find("ClearSaveData")) clear->SetActive(!GameConfig::Instance().RELEASE_ON);
  screen_half_width_ = ReadNumber("MENU_LEVEL_SCREEN_HALF_WIDTH", DEFAULT_HALF_WIDTH);
  screen_half_height_ = ReadNumber("MENU_LEVEL_SCREEN_HALF_HEIGHT", DEFAULT_HALF_HEIGHT);
  // Some languages' titles need the windows a little larger.
  const float window_scale = ReadNumber("INFORMATION_WINDOW_SCALE", 1.0f);
  for (int window = 1; window <= 3; ++window) windows_->Window(window).GetNode().SetScale(window_scale);

  handler_ = std::make_unique<ConsoleInputHandlerStateMenuLevel2>(*this);

  Messages().reveal_started.Connect(*this, [this](const Message& message) { OnRevealStarted(message); });
  Messages().reveal_dismissed.Connect(*this, [this](const Message& message) { OnRevealDismissed(message); });

  // Without the bar tips_ stays empty, which RefreshConsoleTips takes as having nothing to show.
  if (Node* bar = Find("CanvasChild/ConsolePlatformControls").Find("ControlsInformation")) {
    for (const auto& [key, path, label, button] : CONSOLE_TIPS) tips_.emplace(key, ConsoleTip(*bar, path));
  }
  InitSquares();
  leave_->EnableLeave(false);
  mailbox_->HideAll();
  Hide(true, EFFECT_NONE);
}

// Building

Routine StateMenuLevel2::InitializeLevelBlocks() {
  // The contents are let go first, so the routine can run again for a map already built without
  // leaving old blocks behind the new indices.
  Release();
  grid_->Build(Data());
  const int columns = static_cast<int>(grid_->Columns().size());
  for (int column = 0; column < columns; ++column) {
    BuildColumn(column);
    // One column is built per frame, which spreads the work instead of stopping the game for the
    // whole map.
    co_await NextFrame{};
  }
  // The blocks need their cells and the columns their anchors before any line is drawn, because
  // lines are drawn between world cells.
  grid_->PlaceBlocks();
  RecalculateCharacterAreaPositions();
  InitGeneralConnectingLines();
  co_await NextFrame{};
  // The refresh settles which headers are active and how far down each column reaches. The layout
  // depends on both, so it is worked out a second time, and the lines drawn meanwhile are shifted
  // with their columns.
  RefreshColumns();
  RecalculateCharacterAreaPositions();
}

// Makes the nodes of one column, its header and its blocks. It must be called for the columns in
// rising order, since each call appends to the vectors that are later read by index.
void StateMenuLevel2::BuildColumn(int column) {
  ResourceManager& pools = *ResourceManager::Instance();
  const LevelCharacterBlocksLogicV5& model = grid_->Columns()[static_cast<size_t>(column)];
  Node* column_node = pools.GetObjectFromPool(COLUMN_POOL);
  Node* header = pools.GetObjectFromPool(HEADER_POOL);
  if (!column_node || !header) LogError("InitializeLevelBlocks: the map's templates are missing.");
  if (column_node) {
    column_node->SetParent(*column_parent_);
    column_node->SetName(fmt::format("LevelCharacterBlocksV5: [{}]", model.name_code));
  }
  if (header) {
    header->SetParent(*header_parent_);
    if (Button* button = header->Get<Button>())
      button->clicked.Connect(*this, [this, column] { OnProfileClick(column); });
  }
  // Held by column, even when missing, as the blocks are held by their place on the grid.
  columns_.emplace_back(column_node);
  // An entry is added even when the header is missing, so that the character of column 3 is always
  // at index 3.
  level_characters_.push_back(std::make_unique<LevelCharacterLogicV6>(header, model.name_code));
  for (const int index : model.GetLevels()) {
    Node* widget = pools.GetObjectFromPool(BLOCK_POOL);
    if (!widget) {
      // The letter keeps its place on the grid, drawn by nothing, so that every later block stays at its index.
      LogError("InitializeLevelBlocks: no block for {} of {}.", model.name_code, grid_->GetBlock(index).level_id);
      widget = &column_parent_->AddChild("LevelBlockV5");
    }
    widget->SetParent(*column_parent_);
    auto block = std::make_unique<LevelBlockLogicV5>(*this, index, *widget);
    // A block starts hidden; RefreshColumns shows it if the column's verdict says so.
    widget->SetActive(false);
    // This is a plain pointer to a block that blocks_ owns, so the two lists have to be emptied
    // together.
    all_levels_.push_back(block.get());
    blocks_.push_back(std::move(block));
  }
}

// A column counts as shown when its header is active, so RefreshColumns has to set the headers
// before the layout asks. An index out of range or a missing header gives false.
bool StateMenuLevel2::IsColumnShown(int column) const {
  const Node* header = column >= 0 && column < static_cast<int>(level_characters_.size())
                           ? level_characters_[column]->Widget()
                           : nullptr;
  return header && header->IsActive();
}

// Applies the grid's verdict on each column to its header and blocks. The ids are passed on to the
// verdict, the characters and the blocks, and the default call gives none.
void StateMenuLevel2::RefreshColumns(const UnlockIds& unlock_level_ids) {
  for (int column = 0; column < static_cast<int>(grid_->Columns().size()); ++column) {
    const ColumnRefresh verdict = RefreshColumn(*grid_, column, unlock_level_ids, screen_half_height_);
    if (column < static_cast<int>(level_characters_.size())) {
      LevelCharacterLogicV6& character = *level_characters_[column];
      character.Refresh(unlock_level_ids);
      if (Node* header = character.Widget()) header->SetActive(!verdict.locked);
    }
    const auto& indices = grid_->Columns()[static_cast<size_t>(column)].GetLevels();
    for (size_t i = 0; i < indices.size(); ++i) {
      LevelBlockLogicV5& block = *blocks_.at(static_cast<size_t>(indices[i]));
      // The verdict lists its blocks in the order of GetLevels, so the same i serves for both.
      const ColumnRefresh::Block& b = verdict.blocks[i];
      // A locked column hides its blocks and skips the rest, and its n_max on the grid stays as it
      // was.
      if (verdict.locked) {
        block.Hide();
        continue;
      }
      // A block the verdict does not want refreshed keeps its chains, star and visibility, but
      // still gets the refresh with the ids below.
      if (b.refresh) {
        block.Refresh();
        b.enabled ? block.Enable() : block.Disable();
        block.SetChains(b.chained);
        block.SetStar(b.starred);
        if (b.show) block.Show();
      }
      block.Refresh(unlock_level_ids);
    }
    if (!verdict.locked) grid_->SetNMax(column, verdict.n_max);
  }
}

// Lays the columns out side by side and moves everything that stands on them. Call it after
// anything that changes which headers are active or the extent of a column.
void StateMenuLevel2::RecalculateCharacterAreaPositions() {
  std::vector<MapGrid::Span> spans(grid_->Columns().size());
  std::vector<int> old_anchors;
  for (size_t i = 0; i < spans.size(); ++i) {
    const LevelCharacterBlocksLogicV5& column = grid_->Columns()[i];
    spans[i] = {.visible = IsColumnShown(static_cast<int>(i)),
                .m_min = column.GetPreferredMMin(),
                .m_max = column.GetPreferredMMax(),
                .n_max = column.GetNMax()};
    // The anchors are noted before LayOut, which changes them in the grid; the difference
    // afterwards is how far each column has moved.
    old_anchors.push_back(grid_->Columns()[i].AnchorPositionM());
  }
  const MapGrid::Layout layout = grid_->LayOut(spans, screen_half_width_);
  bool shifted = false;
  for (size_t i = 0; i < spans.size(); ++i) {
    // A column whose anchor goes from 4 to 7 has a shift of 3, and its lines and stubs move by 3
    // cells. Unmoved columns are skipped.
    const int shift = grid_->Columns()[i].AnchorPositionM() - old_anchors[i];
    if (shift == 0) continue;
    shifted = true;
    // Lines are drawn in world cells and follow their column.
    for (const int index : grid_->Columns()[i].GetLevels()) {
      for (LevelConnectingLineV5* line : lines_->GetGeneralConnectingLines(*blocks_[static_cast<size_t>(index)]))
        line->Shift(shift);
      if (LevelConnectingLineV5* stub = blocks_[static_cast<size_t>(index)]->ToBeContinued.Get()) stub->Shift(shift);
    }
  }
  // This runs for every block, moved or not, because on the first layout the widgets have not been
  // placed yet.
  for (const auto& block : blocks_) block->PlaceWidget();
  if (shifted) {
    // What was switched off for standing far from the view may have come into it, though the view stood still.
    culled_scale_ = 0;
    // These lines join sides that may stand in different columns, each with its own shift, so they
    // are drawn anew rather than shifted.
    InitInLevelConnectingLines();
    // What stands on the blocks moves with them: the open windows, their lines, and the frame.
    LevelBlockLogicV5* selected = last_interacted_level_.Get();
    // If the selected letter has no window, the windows are opened again from the letter in the
    // first one.
    if (windows_->HoldsLetter())
      windows_->Show(windows_->WindowOf(selected) > 0 ? selected : windows_->Window(1).LevelBlockLogic());
    if (selected) cursor_->PlaceFrame(selected->Centre(), 0);
  }
  for (size_t i = 0; i < level_characters_.size(); ++i)
    level_characters_[i]->SetPosition(grid_->Columns()[i].AnchorPositionM());
  // With no column placed there is nothing for the borders to stand beside, so they stay where
  // they are.
  if (std::ranges::any_of(layout.anchors, [](int anchor) { return anchor >= 0; })) {
    for (const auto& [border, m] : {std::pair{border_headers_[0].Get(), layout.left_border},
                                    std::pair{border_headers_[1].Get(), layout.right_border}}) {
      // Half a cell is added to reach the middle: for m = 3 the header goes to 3.5 * GRID. The
      // height is left alone.
      if (border) border->SetAnchoredPosition({(m + 0.5f) * GRID, border->AnchoredPosition().y});
    }
  }
  camera_->UpdateArea(layout.AreaSize());
}

// Lines

void StateMenuLevel2::InitGeneralConnectingLines() {
  for (int column = 0; column < static_cast<int>(grid_->Columns().size()); ++column) GenerateConnectingLines(column);
}

void StateMenuLevel2::GenerateConnectingLines(int column) {
  // A column still locked gets its lines too, hidden with its blocks, so that they are there when it opens.
  for (const int index : grid_->Columns()[static_cast<size_t>(column)].GetLevels()) {
    LevelBlockLogicV5& block = *blocks_[static_cast<size_t>(index)];
    GenerateGeneralConnectingLinesFor(block);
    // The empty list makes the stub depend on the locks in the save.
    UpdateToBeContinuedLineFor(block, {});
  }
}

// Draws the line that leads into a block, from the block before it or, for the first letter of a
// column, from the person's starting point.
void StateMenuLevel2::GenerateGeneralConnectingLinesFor(LevelBlockLogicV5& block) {
  const Color colour = Data().GetPersonFigColor(block.name_code_).WithAlpha(1);
  const int previous = grid_->PreviousBlock(block.GridIndex());
  LevelConnectingLineV5* line = nullptr;
  if (previous < 0) {
    const Person& person = Data().GetPerson(block.name_code_);
    const int column = block.GetCharacter();
    // The starting column is stored relative to the anchor: a starting point of 1 in a column
    // anchored at 6 begins at world cell 7.
    const Cell start{person.starting_point_m_ + grid_->Columns()[static_cast<size_t>(column)].AnchorPositionM(),
                     person.starting_point_n_};
    line = &lines_->Create(MapLines::GENERAL, fmt::format("LevelConnectingLineV5 from ({}, {}) to [{}/{}])", start.m,
                                                          start.n, block.level_id_, block.name_code_));
    line->DrawLine(start, block.WorldPosition(), LevelConnectingLineSegmentEndType::End,
                   LevelConnectingLineSegmentEndType::End, LevelConnectingLineHint::HorizontalFirst, false);
    // No block stands at the starting point, so only the target is set here.
    line->target = &block;
  } else {
    line = &lines_->CreateConnectingLine(MapLines::GENERAL, *blocks_[static_cast<size_t>(previous)], block,
                                         LevelConnectingLineHint::HorizontalFirst);
  }
  line->SetLineColor(colour);
  // A block has one line from the letter it follows: drawn again, the new one takes the old one's place rather than
  // lying over it.
  if (LevelConnectingLineV5* old = block.FromPreviousBlock.Get()) lines_->Destroy(old);
  block.FromPreviousBlock = line;
  // The line follows its block's visibility, so a line made for a hidden block does not appear
  // ahead of it.
  line->SetShown(block.IsShown());
}

// Adds or removes the dashed stub under a letter whose continuation is not open yet. It can be
// called repeatedly: a stub that is still needed is kept, and one no longer needed is destroyed.
void StateMenuLevel2::UpdateToBeContinuedLineFor(LevelBlockLogicV5& block, const UnlockIds& unlock_level_ids) {
  const DataManager::Ids& following = Data().GetImmediatelyFollowingLevelsIdAndSide(block.level_id_, block.side_);
  // A side that nothing follows ends its story line: it gets no stub, ever. (The story lists a side's followers only
  // when it has some.)
  bool needs_stub = !following.empty();
  for (const std::string& key : following) {
    // The keys join level and side with a colon, so "a:1" gives level "a". A key without a colon
    // is taken whole.
    const std::string level = key.substr(0, key.find(':'));
    // With no ids the save's locks decide. With ids, only the levels listed count as open,
    // whatever the save says of the others.
    const bool open = unlock_level_ids.empty() ? !Save().GetLock(level) : Holds(unlock_level_ids, level);
    // One open follower is enough to do without the stub, since a real line leads there.
    if (open) needs_stub = false;
  }
  if (needs_stub && !block.ToBeContinued) {
    const int m = block.WorldPositionM(), n = block.WorldPositionN();
    LevelConnectingLineV5& stub = lines_->Create(
        MapLines::GENERAL,
        fmt::format("LevelConnectingLineV5 from [{}/{}] to ({}, {})", block.level_id_, block.name_code_, m, n + 1));
    // The stub is one cell long: from a block at (5, 2) it runs to (5, 3), with the dashed end
    // away from the block.
    stub.DrawLine({m, n}, {m, n + 1}, LevelConnectingLineSegmentEndType::End, LevelConnectingLineSegmentEndType::Dashed,
                  LevelConnectingLineHint::VerticalFirst, false);
    stub.source = &block;
    stub.SetLineColor(Data().GetPersonFigColor(block.name_code_).WithAlpha(1));
    block.ToBeContinued = &stub;
    stub.SetShown(block.IsShown());
  } else if (!needs_stub && block.ToBeContinued) {
    lines_->Destroy(block.ToBeContinued.Get());
    block.ToBeContinued = nullptr;
  }
}

// Brings the lines around a newly opened letter up to date. The letter before it is handled first,
// because its stub may have to give way to the line that now leads here.
void StateMenuLevel2::UpdateConnectingLinesFor(LevelBlockLogicV5& block, const UnlockIds& unlock_level_ids) {
  if (const int previous = grid_->PreviousBlock(block.GridIndex()); previous >= 0) {
    UpdateToBeContinuedLineFor(*blocks_[static_cast<size_t>(previous)], unlock_level_ids);
  }
  GenerateGeneralConnectingLinesFor(block);
  UpdateToBeContinuedLineFor(block, unlock_level_ids);
}

// The first of three steps: this one puts the block and its lines back to their state before the
// unlocking, StartUnlockLevelAnimation sets the lines going, and FinishUnlockLevelAnimation
// completes them and shows the block.
void StateMenuLevel2::ResetUnlockLevelAnimation(LevelBlockLogicV5& block) {
  lines_->ResetConnectingLinesAnimation(block);
  block.HideForAnimation();
}

void StateMenuLevel2::StartUnlockLevelAnimation(LevelBlockLogicV5& block) {
  lines_->StartConnectingLinesAnimation(block, Time::Now());
}

// The lines are brought to their end before the block they lead to appears.
void StateMenuLevel2::FinishUnlockLevelAnimation(LevelBlockLogicV5& block) {
  lines_->FinishConnectingLinesAnimation(block);
  block.Show();
}

// Redraws all the lines between the sides of letters. The list of handled levels is cleared along
// with the layer; otherwise every letter in it would be skipped and left without lines.
void StateMenuLevel2::InitInLevelConnectingLines() {
  lines_->DestroyLayer(MapLines::IN_LEVEL);
  in_level_levels_.clear();
  for (LevelBlockLogicV5* block : all_levels_) {
    // A letter with several sides has a block for each, and the first one reached draws the lines
    // for all of them.
    if (HasInLevelConnectingLines(block->level_id_)) continue;
    // Letters still waiting to be unlocked are left out, so that their lines do not give them
    // away.
    if (!Data().CheckUnlock(block->level_id_) || Holds(LevelsToUnlock(), block->level_id_)) continue;
    // Also run when columns move, which may come before the mailbox has taken the letters that just came: a letter not
    // yet delivered has no sides on the map to join, and joining them would show it.
    if (Save().GetLock(block->level_id_)) continue;
    DrawInLevelConnectingLinesFor(*block);
  }
}

bool StateMenuLevel2::HasInLevelConnectingLines(std::string_view level_id) const {
  return std::ranges::find(in_level_levels_, level_id) != in_level_levels_.end();
}

void StateMenuLevel2::DrawInLevelConnectingLinesFor(LevelBlockLogicV5& block) {
  // The level is noted before the checks below, so a letter with one side, or with a side missing
  // from the map, is not tried again for its other blocks.
  in_level_levels_.push_back(block.level_id_);
  const int rows = block.rowcount_;
  if (rows <= 1) return;
  const auto row = [&](int side) {
    return GetLevelBlockLogic(Data().GetPersonNameCode(block.level_id_, side), block.level_id_);
  };
  std::vector<LevelBlockLogicV5*> chain;
  if (rows == 2) {
    // With two rows the previous side is also the only other one, so the pair is complete
    // whichever block comes first.
    chain = {&block, row(Utility::GetPrevSide(block.side_, rows))};
  } else {
    // The middle block belongs to side 2, so the lines run from 0 to 2 and from 2 to 1.
    chain = {row(0), row(2), row(1)};  // always left, middle, right
  }
  // A side without a block leaves a gap in the chain, and then no line is drawn at all.
  if (std::ranges::find(chain, nullptr) != chain.end()) return;
  // The lines are red only when every side can be read; a single closed side turns the whole chain
  // black.
  const bool openable = std::ranges::all_of(chain, [](LevelBlockLogicV5* b) { return b->CanBeRead(); });
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    LevelConnectingLineV5& line =
        lines_->CreateConnectingLine(MapLines::IN_LEVEL, *chain[i], *chain[i + 1],
                                     LevelConnectingLineHint::HorizontalFirstWithVerticalConnectionInCenter);
    line.SetLineColor(openable ? LevelConnectingLineV5::COMMONLINE_RED : LevelConnectingLineV5::COMMONLINE_BLACK);
    line.SetVisible(true);
    line.Drawing().DestroyAnimator();
    // Shown with all the others as the zoom level says, whether its sides are still hidden for their delivery or not.
  }
}

// Recolours the lines of one letter without drawing them again. They are told from the other
// layers by their parent's name, so that name must stay the one of the node passed to MapLines in
// Init.
void StateMenuLevel2::UpdateInLevelConnectingLinesColor(std::string_view level_id, bool openable) {
  for (const auto& line : lines_->All()) {
    const LevelBlockLogicV5* source = line->source.Get();
    if (source && source->level_id_ == level_id && line->GetNode().Parent() &&
        line->GetNode().Parent()->Name() == "InLevelConnectingLines") {
      line->SetLineColor(openable ? LevelConnectingLineV5::COMMONLINE_RED : LevelConnectingLineV5::COMMONLINE_BLACK);
    }
  }
}

// Release

void StateMenuLevel2::Release() {
  // The helpers are tested because the destructor calls this too, even if Init has not run. They
  // come first since they may still refer to blocks: the switching is aborted, and the windows,
  // the cursor and the mailbox's queue are emptied.
  if (switcher_) switcher_->Abort();
  if (windows_) windows_->Clear();
  if (cursor_) cursor_->ReleaseAll();
  if (mailbox_) mailbox_->Queue().SetWaiting({});
  if (mailbox_) mailbox_->UnlockingLevelWithBlockingMessage = nullptr;
  last_interacted_level_ = nullptr;
  // The lines go while the blocks they join still exist.
  if (lines_) lines_->Clear();
  // The plain pointers are dropped before blocks_ destroys what they point to.
  all_levels_.clear();
  blocks_.clear();
  // The manager may already be gone when the map is released late, so it is not assumed to exist.
  ResourceManager* pools = ResourceManager::Existing();
  for (const Ref<Node>& node : columns_) {
    if (pools && node) pools->ReturnObjectToPool(node.Get());
  }
  columns_.clear();
  level_characters_.clear();
  in_level_levels_.clear();
  levels_to_generate_hint_lines_.clear();
  if (grid_) grid_->Clear();
}

// The pad's hints

void StateMenuLevel2::RefreshConsoleTips() {
  // The hints are filled only when the bar was found in Init, and at() below would throw on an
  // empty map.
  if (tips_.empty()) return;
  for (const TipRow& row : CONSOLE_TIPS) {
    ConsoleTip& tip = tips_.at(row.key);
    tip.SetContent(row.label, row.button);
    // Every hint starts hidden with its separator on, which also undoes the separator taken from
    // the last hint on the previous refresh.
    tip.SetActive(false);
    tip.SetSeparatorActive(true);
  }
  // Only the full scale of exactly 1 counts here; at any smaller scale the hints for the mailbox,
  // the profiles and the options are left out.
  const bool zoomed_in = camera_->Scale() == 1;
  const bool gods_only = Utility::AreGodsMailsEnabledOnly();
  const bool mailbox_open = mailbox_->IsOpen();
  const auto show = [&](const char* key) { tips_.at(key).SetActive(true); };
  // An open mailbox replaces the hint for opening it and also suppresses those for profiles,
  // opening a message, options and zoom.
  if (mailbox_open) {
    show("pick_mail");
  } else if (Save().GetDoubleS(level::FIRST) && !gods_only && zoomed_in) {
    show("check_mailbox");
  }
  if (cursor_->GetMode() == MapCursor::DPad && Save().IsProfilesAvailable() && !gods_only && zoomed_in &&
      !mailbox_open) {
    show("profiles");
  }
  LevelBlockLogicV5* selected = last_interacted_level_.Get();
  if (windows_->HoldsLetter() && selected) {
    // Windows are numbered from 1, so 0 means that the selected letter is in none of them and its
    // hints do not apply.
    if (const int window = windows_->WindowOf(selected); window > 0) {
      if (selected->rowcount_ > 1) show("link");
      // Switching needs something to switch between: a window with a single ending does not offer
      // it, nor does any window while the feature is off.
      if (windows_->Window(window).EndingIdSelectableCount() > 1 && Utility::IsAllEndingsFeatureGloballyEnabled()) {
        show("switch_endings");
      }
      show("read_message");
    }
  } else if (!windows_->HoldsLetter() && camera_->ZoomLevel() <= 1 && !mailbox_open) {
    show("open_message");
  }
  if (!mailbox_open) {
    if (zoomed_in) show("options");
    // The handheld has no triggers to zoom with. The triggers zoom while only the god's mails are open too.
    if (!Utility::IsPlayStationVita()) show("zoom");
  }
  // The last hint shown has no separator after it.
  for (auto row = std::rbegin(CONSOLE_TIPS); row != std::rend(CONSOLE_TIPS); ++row) {
    if (!tips_.at(row->key).IsActive()) continue;
    tips_.at(row->key).SetSeparatorActive(false);
    break;
  }
}

// Opens the profile of a column's person, from a click on the header or from the pad. The checks
// are ordered so that only a name not yet available makes a sound; the other refusals are silent.
void StateMenuLevel2::OnProfileClick(int column, bool from_pad) {
  // The side menu and the save list hold the map back. The open mailbox does not: the map closes it when it is next
  // entered, with its mail still waiting.
  if (IsFading() || IsInEndingSwitchingMode() || SideMenu().IsOpen() || SaveLoadList().IsOpened()) return;
  if (!Save().IsProfilesAvailable()) return;
  const std::string& code = grid_->Columns().at(static_cast<size_t>(column)).name_code;
  // A name only leads somewhere for the pointer when its writer has a profile to open.
  if (!from_pad && (!Utility::UseGeneralPlatformControls() || !Holds(Data().GetProfilesCharacters(), code))) return;
  if (!Save().CheckPersonNameAvailable(code, false)) {
    Sound().PlayBoop();
    return;
  }
  from_pad ? Sound().PlayPageTurn() : Sound().PlayButtonClick1();
  // The code is stored before the state changes, so that it is already in the save when the
  // profile screen is entered.
  Save().SetProfilesLastNameCode(code);
  Ui().ChangeState(STATE_PROFILE_CONTENTS);
}

// The squares that drift behind the map

void StateMenuLevel2::InitSquares() {
  // The list is rebuilt from the scene, and each square starts transparent and without size until
  // UpdateSquares sets it going.
  squares_.clear();
  for (const Ref<Node>& child : Find("Squares").ChildRefs()) {
    Node* square = child.Get();
    if (!square) continue;
    if (Image* image = square->Get<Image>()) image->SetAlpha(0);
    square->SetSize({0, 0});
    squares_.push_back({square});
  }
  active_square_count_ = 0;
}

// Moves each square one step along its life: it grows from its smallest to its largest size while
// turning, fades in quickly and out slowly, and then waits for a random draw to begin again
// elsewhere.
void StateMenuLevel2::UpdateSquares(float delta) {
  constexpr float SMALLEST_SIZE = 300;
  constexpr float FADE_IN = 0.1f;
  constexpr int FEW = 4;
  constexpr int OFTEN = 1000, RARELY = 20, OUT_OF = 10000;
  for (size_t i = 0; i < squares_.size(); ++i) {
    Square& square = squares_[i];
    Node* node = square.node.Get();
    Image* image = node ? node->Get<Image>() : nullptr;
    if (!image) continue;
    // A square with both sizes near zero has not begun. It is given 1.1, past the end, which sends
    // it to the draw below and also avoids dividing by a difference of zero.
    const bool started = square.max_size >= FADE_IN || square.min_size >= FADE_IN;
    // The node's own size stores the progress. Between 150 and 1000, a size of 575 gives 425 / 850
    // = 0.5.
    const float progress = started ? (node->Size().x - square.min_size) / (square.max_size - square.min_size) : 1.1f;
    if (progress <= 1) {
      // The alpha climbs to 1 over the first tenth and falls over the rest: 0.05 gives 0.5, 0.1
      // gives 1, 0.55 gives 0.5 again and 1 gives 0.
      image->SetAlpha(progress <= FADE_IN ? std::max(progress, 0.0f) / FADE_IN
                                          : 1 - (progress - FADE_IN) / (1 - FADE_IN));
      const float grown = progress + delta * SQUARE_SIZESPEED;
      const float size = square.min_size + grown * (square.max_size - square.min_size);
      node->SetSize({size, size});
      node->SetRotation(node->Rotation() + square.rotate_speed * delta);
      // The square is taken off the count on the step that carries it past the end. On the next
      // update its progress is above 1, so it goes to the draw and is not counted off twice.
      if (progress > FADE_IN && grown > 1) --active_square_count_;
      continue;
    }
    image->SetAlpha(0);
    // The draw is made for each idle square on each update: 1000 in 10000, or a tenth, while fewer
    // than four are active, and 20 in 10000 after that.
    const int chance = active_square_count_ < FEW ? OFTEN : RARELY;
    if (Random::Range(0, OUT_OF) >= chance) continue;
    square.max_size = Random::Range(SMALLEST_SIZE, SQUARE_TOPSIZE);
    square.min_size = 0.15f * square.max_size;
    // Neighbours turn opposite ways: an even index gives (0 - 0.5) * 2 = -1 and an odd one gives
    // 1.
    square.rotate_speed = (static_cast<float>(i % 2) - 0.5f) * 2 * SQUARE_ROTATESPEED;
    constexpr int HALF_W = 860, HALF_H = 440;
    node->SetAnchoredPosition(
        {static_cast<float>(Random::Range(-HALF_W, HALF_W)), static_cast<float>(Random::Range(-HALF_H, HALF_H))});
    node->SetRotation(Random::Range(0.0f, 360.0f));
    // The size begins at 0, below min_size, so the progress is negative at first: with sizes 150
    // and 1000 it is about -0.18. The alpha is held at 0 until the square has grown to min_size.
    node->SetSize({0, 0});
    ++active_square_count_;
  }
}
