#include "map/StateMenuLevel2.h"

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "dialog/MessageManager.h"
#include "dialog/SaveLoadListManager.h"
#include "dialog/ScreenLinks.h"
#include "dialog/SideMenuManager.h"
#include "dialog/StoryManager.h"
#include "dialog/TutorialManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/ResourceManager.h"
#include "input/PadHandler.h"
#include "map/MapView.h"
#include "map/cursor/MapCursor.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/grid/MapGrid.h"
#include "map/lines/MapLines.h"
#include "map/mail/Mailbox.h"
#include "map/switching/EndingSwitcher.h"
#include "map/view/MapCamera.h"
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
constexpr PoolSize POOLS[] = {
    {"LevelConnectingLineV5", 16, VantorPlatform::PoolReleaseType::DESTROY},
    {HEADER_POOL, 16, VantorPlatform::PoolReleaseType::DESTROY},
    {COLUMN_POOL, 16, VantorPlatform::PoolReleaseType::DESTROY},
    {BLOCK_POOL, 100, VantorPlatform::PoolReleaseType::DESTROY},
    {"LineSegment", 100, VantorPlatform::PoolReleaseType::POOL},
};
// The header sits this far above the first row.
constexpr float HEADER_TOP = -50;
constexpr int DEFAULT_HALF_WIDTH = 13;
constexpr int DEFAULT_HALF_HEIGHT = 7;

int ReadNumber(std::string_view key, int fallback) {
  const std::optional<std::string> text = LocalizeWithPlatformSupport("FONT", "menu_level", key);
  try {
    return text ? std::stoi(*text) : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace

StateMenuLevel2::StateMenuLevel2(std::string canvas_name) : StateBase(std::move(canvas_name)) {}

StateMenuLevel2::~StateMenuLevel2() {
  Release();
  ScreenLinks& links = ScreenLinks::Current();
  links.has_mails_to_pick = {};
  links.pick_mails = {};
  links.animate_god = {};
  links.map_return_to_title = {};
}

void StateMenuLevel2::Init() {
  StateBase::Init();
  for (const PoolSize& pool : POOLS) {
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
  leave_button_ = &Find("CanvasChild/button_leave");
  rest_time_ = &Find<Text>("CanvasChild/RestTime");
  pointer_controls_ = &Find("CanvasChild/GeneralPlatformControls");
  pad_controls_ = &Find("CanvasChild/ConsolePlatformControls");
  screen_half_width_ = ReadNumber("MENU_LEVEL_SCREEN_HALF_WIDTH", DEFAULT_HALF_WIDTH);
  screen_half_height_ = ReadNumber("MENU_LEVEL_SCREEN_HALF_HEIGHT", DEFAULT_HALF_HEIGHT);

  using enum ConsoleInputAbstractButton;
  const auto press = [this](Direction d) { return [this, d] { cursor_->Press(d); }; };
  const auto release = [this](Direction d) { return [this, d] { cursor_->Release(d); }; };
  handler_ = std::make_unique<PadHandler>(PadTable{
      .presses = {{DPL, press(Direction::LEFT)},
                  {DPR, press(Direction::RIGHT)},
                  {DPD, press(Direction::DOWN)},
                  {DPU, press(Direction::UP)},
                  {ABR, [this] { OnButtonConfirm(); }},
                  {ABD, [this] { OnButtonCancel(); }},
                  {ABL, [this] { switcher_->Enter(); }},
                  {SBL, [this] { OnButtonOpenOrCloseMailbox(); }},
                  {SBR, [this] { OpenSideMenu(); }},
                  {TL2, [this] { OnMenuLevelZoomIn(); }},
                  {TR2, [this] { OnMenuLevelZoomOut(); }},
                  {TR3, [this] { OnLeaveHovered(); }}},
      .releases = {{DPL, release(Direction::LEFT)},
                   {DPR, release(Direction::RIGHT)},
                   {DPD, release(Direction::DOWN)},
                   {DPU, release(Direction::UP)},
                   {TR3, [this] { OnLeaveClicked(); }}},
      .is_suspended = [this] { return IsFading(); },
      // A direction held while an overlay opens would otherwise never be let go.
      .on_covered = [this] { cursor_->ReleaseAll(); },
  });

  Messages().reveal_started.Connect(*this, [this](const Message& message) { OnRevealStarted(message); });
  Messages().reveal_dismissed.Connect(*this, [this](const Message& message) { OnRevealDismissed(message); });
  ScreenLinks& links = ScreenLinks::Current();
  links.has_mails_to_pick = [this] { return mailbox_->Queue().HasWaiting(); };
  links.pick_mails = [this] { PickMails(); };
  links.animate_god = [this](float duration) { AnimateGod(duration); };
  links.map_return_to_title = [this] { ReturnToTitle(); };

  EnableLeave(false);
  mailbox_->HideAll();
  Hide(true, EFFECT_NONE);
}

// Building

Routine StateMenuLevel2::InitializeLevelBlocks() {
  Release();
  grid_->Build(Data());
  const int columns = static_cast<int>(grid_->Columns().size());
  n_max_.assign(static_cast<size_t>(columns), 0);
  for (int column = 0; column < columns; ++column) {
    BuildColumn(column);
    co_await NextFrame{};
  }
  grid_->PlaceBlocks();
  RecalculateCharacterAreaPositions();
  for (LevelBlockLogicV5* block : all_levels_) GenerateGeneralLinesFor(*block);
  for (LevelBlockLogicV5* block : all_levels_) UpdateToBeContinuedLineFor(*block, {});
  co_await NextFrame{};
  RefreshColumns();
  RecalculateCharacterAreaPositions();
}

void StateMenuLevel2::BuildColumn(int column) {
  ResourceManager& pools = *ResourceManager::Instance();
  const MapGrid::Column& model = grid_->Columns()[static_cast<size_t>(column)];
  Node* column_node = pools.GetObjectFromPool(COLUMN_POOL);
  Node* header = pools.GetObjectFromPool(HEADER_POOL);
  if (!column_node || !header) {
    LogError("InitializeLevelBlocks: the map's templates are missing.");
    return;
  }
  column_node->SetParent(*column_parent_);
  column_node->SetName(fmt::format("LevelCharacterBlocksV5: [{}]", model.name_code));
  header->SetParent(*header_parent_);
  header->SetName(fmt::format("LevelCharacterV6: [{}]", model.name_code));
  if (Text* name = header->Find<Text>("Name")) name->SetText(Data().GetPersonSignName(model.name_code));
  if (Image* image = header->Get<Image>()) image->SetColor(Data().GetPersonWindowColor(model.name_code));
  columns_.emplace_back(column_node);
  headers_.emplace_back(header);
  for (const int index : model.blocks) {
    Node* widget = pools.GetObjectFromPool(BLOCK_POOL);
    if (!widget) continue;
    widget->SetParent(*column_parent_);
    auto block = std::make_unique<LevelBlockLogicV5>(*this, index, *widget);
    widget->SetActive(false);
    all_levels_.push_back(block.get());
    blocks_.push_back(std::move(block));
  }
}

bool StateMenuLevel2::IsColumnShown(int column) const {
  const Node* header = column >= 0 && column < static_cast<int>(headers_.size()) ? headers_[column].Get() : nullptr;
  return header && header->IsActive();
}

void StateMenuLevel2::RefreshColumns(const UnlockIds& unlock_level_ids) {
  for (int column = 0; column < static_cast<int>(grid_->Columns().size()); ++column) {
    const ColumnRefresh verdict = RefreshColumn(*grid_, column, unlock_level_ids, screen_half_height_);
    if (Node* header = column < static_cast<int>(headers_.size()) ? headers_[column].Get() : nullptr) {
      header->SetActive(!verdict.locked);
    }
    const auto& indices = grid_->Columns()[static_cast<size_t>(column)].blocks;
    for (size_t i = 0; i < indices.size(); ++i) {
      LevelBlockLogicV5& block = *blocks_.at(static_cast<size_t>(indices[i]));
      const ColumnRefresh::Block& b = verdict.blocks[i];
      if (verdict.locked) {
        block.Hide();
        continue;
      }
      if (b.refresh) {
        block.Refresh();
        b.enabled ? block.Enable() : block.Disable();
        block.SetChains(b.chained);
        block.SetStar(b.starred);
        if (b.show) block.Show();
      }
      block.Refresh(unlock_level_ids);
    }
    if (!verdict.locked) n_max_[static_cast<size_t>(column)] = verdict.n_max;
  }
}

void StateMenuLevel2::RefreshColumnOf(const LevelBlockLogicV5& block) {
  (void)block;
  RefreshColumns();
}

void StateMenuLevel2::RecalculateCharacterAreaPositions() {
  std::vector<MapGrid::Span> spans(grid_->Columns().size());
  std::vector<int> old_anchors;
  for (size_t i = 0; i < spans.size(); ++i) {
    spans[i].visible = IsColumnShown(static_cast<int>(i));
    spans[i].n_max = n_max_.size() > i ? n_max_[i] : 0;
    old_anchors.push_back(grid_->Columns()[i].anchor);
  }
  const MapGrid::Layout layout = grid_->LayOut(spans, screen_half_width_);
  bool shifted = false;
  for (size_t i = 0; i < spans.size(); ++i) {
    const int shift = grid_->Columns()[i].anchor - old_anchors[i];
    if (shift == 0) continue;
    shifted = true;
    // Lines are drawn in world cells and follow their column.
    for (const int index : grid_->Columns()[i].blocks) {
      for (MapLine* line : lines_->Into(*blocks_[static_cast<size_t>(index)])) line->Shift(shift);
      if (MapLine* stub = blocks_[static_cast<size_t>(index)]->ToBeContinued.Get()) stub->Shift(shift);
    }
  }
  for (const auto& block : blocks_) block->PlaceWidget();
  if (shifted) {
    InitInLevelConnectingLines();
    // What stands on the blocks moves with them: the open windows, their lines, and the frame.
    if (windows_->HoldsLetter()) windows_->Show(windows_->Window(1).Block());
    if (LevelBlockLogicV5* selected = last_interacted_level_.Get()) cursor_->PlaceFrame(selected->Centre(), 0);
  }
  for (size_t i = 0; i < headers_.size(); ++i) {
    if (Node* header = headers_[i].Get()) {
      header->SetAnchoredPosition({(grid_->Columns()[i].anchor + 0.5f) * GRID, HEADER_TOP});
    }
  }
  camera_->SetAreaSize(layout.AreaSize());
}

// Lines

void StateMenuLevel2::GenerateGeneralLinesFor(LevelBlockLogicV5& block) {
  const Color colour = Data().GetPersonFigColor(block.name_code_).WithAlpha(1);
  const int previous = grid_->PreviousBlock(block.GridIndex());
  MapLine* line = nullptr;
  if (previous < 0) {
    const Person& person = Data().GetPerson(block.name_code_);
    const int column = grid_->GetBlock(block.GridIndex()).column;
    const Cell start{person.starting_point_m_ + grid_->Columns()[static_cast<size_t>(column)].anchor,
                     person.starting_point_n_};
    line = &lines_->Create(MapLines::GENERAL, fmt::format("LevelConnectingLineV5 from ({}, {}) to [{}/{}])", start.m,
                                                          start.n, block.level_id_, block.name_code_));
    line->Draw(start, block.WorldPosition(), EndKind::End, EndKind::End, RouteHint::HorizontalFirst, false);
    line->target = &block;
  } else {
    line = &lines_->Connect(MapLines::GENERAL, *blocks_[static_cast<size_t>(previous)], block,
                            RouteHint::HorizontalFirst, false);
  }
  line->SetColor(colour);
  if (MapLine* old = block.FromPreviousBlock.Get()) lines_->Destroy(old);
  block.FromPreviousBlock = line;
  line->SetShown(block.IsShown());
}

void StateMenuLevel2::UpdateToBeContinuedLineFor(LevelBlockLogicV5& block, const UnlockIds& unlock_level_ids) {
  const DataManager::Ids& following = Data().GetImmediatelyFollowingLevelsIdAndSide(block.level_id_, block.side_);
  bool needs_stub = true;
  for (const std::string& key : following) {
    const std::string level = key.substr(0, key.find(':'));
    const bool open = unlock_level_ids.empty() ? !Save().GetLock(level) : Holds(unlock_level_ids, level);
    if (open) needs_stub = false;
  }
  if (needs_stub && !block.ToBeContinued) {
    const Cell at = block.WorldPosition();
    MapLine& stub = lines_->Create(MapLines::GENERAL, fmt::format("LevelConnectingLineV5 from [{}/{}] to ({}, {})",
                                                                  block.level_id_, block.name_code_, at.m, at.n + 1));
    stub.Draw(at, {at.m, at.n + 1}, EndKind::End, EndKind::Dashed, RouteHint::VerticalFirst, false);
    stub.source = &block;
    stub.SetColor(Data().GetPersonFigColor(block.name_code_).WithAlpha(1));
    block.ToBeContinued = &stub;
    stub.SetShown(block.IsShown());
  } else if (!needs_stub && block.ToBeContinued) {
    lines_->Destroy(block.ToBeContinued.Get());
    block.ToBeContinued = nullptr;
  }
}

void StateMenuLevel2::UpdateConnectingLinesFor(LevelBlockLogicV5& block, const UnlockIds& unlock_level_ids) {
  if (const int previous = grid_->PreviousBlock(block.GridIndex()); previous >= 0) {
    UpdateToBeContinuedLineFor(*blocks_[static_cast<size_t>(previous)], unlock_level_ids);
  }
  GenerateGeneralLinesFor(block);
  UpdateToBeContinuedLineFor(block, unlock_level_ids);
}

void StateMenuLevel2::ResetUnlockLevelAnimation(LevelBlockLogicV5& block) {
  for (MapLine* line : lines_->Into(block)) {
    line->SetShown(true);
    line->Drawing().Reset();
  }
  block.HideForAnimation();
}

void StateMenuLevel2::StartUnlockLevelAnimation(LevelBlockLogicV5& block) {
  for (MapLine* line : lines_->Into(block)) line->Drawing().Start(Time::Now());
}

void StateMenuLevel2::FinishUnlockLevelAnimation(LevelBlockLogicV5& block) {
  for (MapLine* line : lines_->Into(block)) line->Drawing().Finish();
  block.Show();
}

void StateMenuLevel2::InitInLevelConnectingLines() {
  lines_->DestroyLayer(MapLines::IN_LEVEL);
  in_level_levels_.clear();
  for (LevelBlockLogicV5* block : all_levels_) {
    if (std::ranges::find(in_level_levels_, block->level_id_) != in_level_levels_.end()) continue;
    if (!Data().CheckUnlock(block->level_id_) || Holds(LevelsToUnlock(), block->level_id_)) continue;
    DrawInLevelConnectingLinesFor(*block);
  }
}

void StateMenuLevel2::DrawInLevelConnectingLinesFor(LevelBlockLogicV5& block) {
  in_level_levels_.push_back(block.level_id_);
  const int rows = block.rowcount_;
  if (rows <= 1) return;
  const auto row = [&](int side) {
    return GetLevelBlockLogic(Data().GetPersonNameCode(block.level_id_, side), block.level_id_);
  };
  std::vector<LevelBlockLogicV5*> chain;
  if (rows == 2) {
    chain = {&block, row(Utility::GetPrevSide(block.side_, rows))};
  } else {
    chain = {row(0), row(2), row(1)};  // always left, middle, right
  }
  if (std::ranges::find(chain, nullptr) != chain.end()) return;
  const bool openable = std::ranges::all_of(chain, [](LevelBlockLogicV5* b) { return b->CanBeRead(); });
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    MapLine& line = lines_->Connect(MapLines::IN_LEVEL, *chain[i], *chain[i + 1],
                                    RouteHint::HorizontalFirstWithVerticalConnectionInCenter, false);
    line.SetColor(openable ? MapLine::COMMONLINE_RED : MapLine::COMMONLINE_BLACK);
    line.SetVisible(true);
    line.SetShown(chain[i]->IsShown() && chain[i + 1]->IsShown());
  }
}

void StateMenuLevel2::UpdateInLevelConnectingLinesColor(std::string_view level_id, bool openable) {
  for (const auto& line : lines_->All()) {
    const LevelBlockLogicV5* source = line->source.Get();
    if (source && source->level_id_ == level_id && line->GetNode().Parent() &&
        line->GetNode().Parent()->Name() == "InLevelConnectingLines") {
      line->SetColor(openable ? MapLine::COMMONLINE_RED : MapLine::COMMONLINE_BLACK);
    }
  }
}

// Release

void StateMenuLevel2::Release() {
  if (switcher_) switcher_->Abort();
  if (windows_) windows_->Clear();
  if (cursor_) cursor_->ReleaseAll();
  if (mailbox_) mailbox_->Queue().SetWaiting({});
  if (mailbox_) mailbox_->unlocking_with_blocking_message = nullptr;
  last_interacted_level_ = nullptr;
  if (lines_) lines_->Clear();
  all_levels_.clear();
  blocks_.clear();
  ResourceManager* pools = ResourceManager::Existing();
  for (const auto& list : {columns_, headers_}) {
    for (const Ref<Node>& node : list) {
      if (pools && node) pools->ReturnObjectToPool(node.Get());
    }
  }
  columns_.clear();
  headers_.clear();
  n_max_.clear();
  in_level_levels_.clear();
  if (grid_) grid_->Clear();
}
