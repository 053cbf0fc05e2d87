#include "map/windows/RowWindows.h"

#include "data/DataManager.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/StateMenuLevel2.h"
#include "map/grid/LevelBlockLogicV5.h"
#include "map/grid/MapGrid.h"
#include "map/lines/MapLines.h"
#include "map/switching/EndingSwitcher.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

constexpr char BUNDLE[] = "ui-menulevel.bundle";
constexpr char TEMPLATE[] = "LevelInformationV5";
constexpr float SINGLE_ROW_HEIGHT = 75;
constexpr float DOUBLE_ROW_HEIGHT = 122;
constexpr float RANK_WIDTH = 42;
constexpr float MIN_WIDTH = 300;
constexpr float MARGINS = 112;
constexpr float NON_SELECTABLE_ALPHA = 0.2f;
constexpr Color SELECTED_SLOT{0.79f, 0.64f, 0.29f, 1};
constexpr Color REACHED_SLOT{0.95f, 0.92f, 0.85f, 1};
constexpr Color UNREACHED_SLOT{0.55f, 0.52f, 0.48f, 1};

}  // namespace

InformationWindow::InformationWindow(Node& parent, std::string_view name) {
  auto* original = Bundles().LoadAsset<SceneTemplate>(BUNDLE, TEMPLATE);
  Node& node = parent.Instantiate(original->Root());
  node.SetName(std::string(name));
  node_ = &node;
  title_ = node.Find<Text>("Title");
  hint_ = node.Find<Text>("Hint");
  ranks_ = node.Find("Ranks");
  if (Node* first = node.Find("Ranks/GoRank")) slots_.emplace_back(first);
  node.SetActive(false);
}

InformationWindow::~InformationWindow() {
  if (Node* node = node_.Get()) node->Destroy();
}

void InformationWindow::Show(LevelBlockLogicV5* block, bool switching) {
  block_ = block;
  switching_ = switching;
  Node* node = node_.Get();
  if (!node) return;
  if (!block) {
    node->SetActive(false);
    end_ids_.clear();
    selectable_count_ = 0;
    return;
  }
  if (Text* title = title_.Get()) title->SetText(block->GetDecoratedTitle());
  const bool history = Save().HasHistory(block->level_id_);
  end_ids_ = history ? Data().GetEndingIDs(block->level_id_, block->side_, false, false) : std::vector<std::string>{};
  while (slots_.size() < end_ids_.size() && !slots_.empty()) {
    slots_.emplace_back(&ranks_.Get()->Instantiate(*slots_.front()));
  }
  UpdateEndingBlocks(switching);
  if (Text* hint = hint_.Get()) {
    hint->GetNode().SetActive(!history);
    hint->SetText(Localize("UI", "levels", block->CanBeRead() ? "LETTER_CLICK_TO_READ" : "LETTER_LOCKED_HINT"));
  }
  const float width = std::max(MIN_WIDTH, RANK_WIDTH * static_cast<float>(end_ids_.size()) - 10 + MARGINS);
  node->SetSize({width, history ? DOUBLE_ROW_HEIGHT : SINGLE_ROW_HEIGHT});
  node->SetActive(true);
  if (!switching) {
    node->SetAnchors({0, 1}, {0, 1});
    node->SetAnchoredPosition(block->Centre() - Vec2(0, WINDOW_OFFSET));
  }
}

void InformationWindow::UpdateEndingBlocks(bool consider_temp_values, bool recompute_selectable) {
  LevelBlockLogicV5* block = block_.Get();
  if (recompute_selectable || selectable_.size() != end_ids_.size()) {
    selectable_count_ = 0;
    selectable_.assign(end_ids_.size(), false);
    recompute_selectable = true;
  }
  chosen_ = -1;
  if (!block) return;
  const std::string selected = Save().GetSelectedEndingId(block->level_id_, block->side_, consider_temp_values);
  const EndingSwitcher* switcher = switching_ ? &Ui().GetState<StateMenuLevel2>().Switcher() : nullptr;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Node* slot = slots_[i].Get();
    if (!slot) continue;
    slot->SetActive(i < end_ids_.size());
    if (i >= end_ids_.size()) continue;
    const std::string& id = end_ids_[i];
    const bool reached = Save().GetRankState(block->level_id_, block->side_, id) == ProgressView::ENDING_ACHIEVED;
    const bool available = Data().CheckEndingAvailability(block->level_id_, block->side_, id);
    const bool consistent = !switcher || switcher->IsSelectable(id);
    if (recompute_selectable) {
      selectable_[i] = reached && available && consistent;
      if (selectable_[i]) ++selectable_count_;
    }
    if (id == selected) chosen_ = static_cast<int>(i);
    if (Image* image = slot->Get<Image>()) {
      const Color face = id == selected ? SELECTED_SLOT : reached ? REACHED_SLOT : UNREACHED_SLOT;
      image->SetColor(face.WithAlpha(switching_ && !selectable_[i] ? NON_SELECTABLE_ALPHA : 1));
    }
    if (Text* text = slot->Find<Text>("Text")) {
      text->SetText(reached ? Data().GetEndingRank(block->level_id_, block->side_, id) : "?");
    }
  }
}

RowWindows::RowWindows(StateMenuLevel2& map, std::array<Node*, 3> parents) : map_(map) {
  for (size_t i = 0; i < parents.size(); ++i) {
    windows_.push_back(std::make_unique<InformationWindow>(*parents[i], "Window"));
    if (Button* button = windows_.back()->GetNode().Get<Button>()) {
      const int window = static_cast<int>(i) + 1;
      button->clicked.Connect(*windows_.back(), [this, window] {
        if (LevelBlockLogicV5* block = Window(window).Block()) map_.OpenLetter(*block);
      });
    }
  }
}

RowWindows::~RowWindows() = default;

void RowWindows::Clear() {
  for (const auto& window : windows_) window->Show(nullptr, false);
  rows_.clear();
  level_id_.clear();
  map_.Lines().DestroyLayer(MapLines::DYNAMIC);
}

void RowWindows::Show(LevelBlockLogicV5* block) {
  Clear();
  const MapGrid& grid = map_.Grid();
  if (!block) {
    for (LevelBlockLogicV5* other : map_.AllLevels()) other->Lit();
    return;
  }
  level_id_ = block->level_id_;
  const int rows = block->rowcount_;
  const std::array<int, 3> sides = {block->side_, Utility::GetPrevSide(block->side_, rows),
                                    Utility::GetNextSide(block->side_, rows)};
  std::vector<int> lit_columns;
  for (int window = 0; window < std::min(rows, 3); ++window) {
    LevelBlockLogicV5* row = map_.GetLevelBlockLogic(Data().GetPersonNameCode(level_id_, sides[window]), level_id_);
    if (!row || (window > 0 && row == block)) continue;
    windows_[window]->Show(row, false);
    rows_.emplace_back(row);
    lit_columns.push_back(grid.GetBlock(row->GridIndex()).column);
  }
  // The columns of the letter stay lit; the rest of the map steps back.
  for (LevelBlockLogicV5* other : map_.AllLevels()) {
    const int column = grid.GetBlock(other->GridIndex()).column;
    std::ranges::find(lit_columns, column) != lit_columns.end() ? other->Lit() : other->Dim();
  }
  for (size_t i = 1; i < rows_.size(); ++i) {
    if (rows_[0] && rows_[i]) {
      MapLine& line = map_.Lines().Connect(MapLines::DYNAMIC, *rows_[0], *rows_[i],
                                           RouteHint::HorizontalFirstWithVerticalConnectionInCenter, true);
      line.SetColor(block->CanBeRead() ? MapLine::COMMONLINE_RED : MapLine::COMMONLINE_BLACK);
    }
  }
}

int RowWindows::WindowOf(const LevelBlockLogicV5* block) const {
  if (!block) return 0;
  for (size_t i = 0; i < windows_.size(); ++i) {
    if (windows_[i]->Block() == block) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool RowWindows::HoldsLetter() const { return !level_id_.empty(); }
