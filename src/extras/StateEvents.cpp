/*
 * Shows the story's events on a fixed set of rows, moves a selection over them and starts the
 * replay of the chosen one. Init builds the rows once, and EnterState fetches the event list anew.
 * A change of selection ends in Refresh, which scrolls the list, fills the rows, lays them out and
 * then places the frame. LeaveState and EnterState work as a pair around a replay: one stores the
 * name of the music in mu_, the other plays it again.
 */
#include "extras/StateEvents.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Layout.h"
#include "extras/events/EventsItem.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

constexpr char ROW_TEMPLATE[] = "ui/extras/EventsItem";
constexpr float OUTER_MUSIC_FADE = 0.5f;

class ConsoleInputHandlerStateEvents : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateEvents(StateEvents& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABL, [&state] { state.OnButtonSwitch(); }},
                                {ConsoleInputAbstractButton::ABR, [&state] { state.OnButtonConfirm(); }},
                                {ConsoleInputAbstractButton::ABD, [&state] { state.OnButtonCancel(); }}},
                    .directions = state.Held()}) {}
};

}  // namespace

StateEvents::~StateEvents() = default;

void StateEvents::Init() {
  ExtrasScreen::Init();
  UsePad<ConsoleInputHandlerStateEvents>(*this, &held_rules::Events());
  // The ends sound even through a held d-pad, and the stick does not wait there for it.
  Held()->SetEnds([this](PadDirection direction) { return IsAtEnd(direction); });
  events_anchor_ = &Find("CanvasChild/EventsArea/EventsAnchor");
  events_selected_frame_ = &Find("CanvasChild/EventsArea/SelectedFrame");
  const Node& row = Resources::Load<SceneTemplate>(ROW_TEMPLATE)->Root();
  for (int r = 0; r < EVENTS_PER_PAGE; ++r) {
    events_items_obj_.emplace_back(&events_anchor_->Instantiate(row).Require<EventsItem>());
  }
  back_ = AddBookmark("Back", "button_general_back");
  to_photos_ = AddBookmark("ToPhotos", "button_general_to_photos");
  AddHint("ToPhotos", "to_photos", "ABL");
  InitUIFitting();
}

void StateEvents::Release() {
  for (auto& row : events_items_obj_) {
    if (row) row->GetNode().Destroy();
  }
  events_items_obj_.clear();
}

void StateEvents::EnterState() {
  ExtrasScreen::EnterState();
  if (Utility::IsPC()) InitUIFitting();
  sorted_events_items_ = StoryData().GetEventsItems();
  if (Ui().PreviousState() == STATE_STORY) {
    // The exchange empties mu_ as it hands over the name, so the music is restored once per
    // replay. Coming back from the story keeps the selection and the scroll position, which an
    // entry from elsewhere resets.
    if (!mu_.empty()) Sound().PlayMU(std::exchange(mu_, {}));
  } else {
    first_item_index_ = 0;
    selected_item_index_ = Utility::UseGeneralPlatformControls() || sorted_events_items_.empty() ? NONE : 0;
  }
  Refresh();
}

float StateEvents::LeaveState() {
  const float time = ExtrasScreen::LeaveState();
  if (Ui().NextState() == STATE_STORY) {
    // The name is read before the music changes below, since it is what EnterState plays on the
    // way back.
    mu_ = Sound().CurMUName();
    const bool own_music = selected_item_index_ >= 0 && sorted_events_items_[selected_item_index_] == OWN_MUSIC_EVENT;
    if (own_music) {
      Sound().PlayMU(OWN_MUSIC);
    } else {
      Sound().StopMU(OUTER_MUSIC_FADE);
    }
  }
  return time;
}

void StateEvents::InitUIFitting() {
  const float f = Utility::GetUIFittingScaleFactor();
  auto& grid = events_anchor_->Require<GridLayout>();
  const bool wide = f > 0;
  // A positive factor squeezes the rows: at f = 0.5 the height is 70 - 5 = 65 and the gap 5 - 2.5
  // = 2.5, so the step from row to row falls from 75 to 67.5. The sizes come from the constants
  // each time, so a second call does not shrink them further.
  grid.SetCellSize({EVENTS_ITEM_WIDTH, EVENTS_ITEM_HEIGHT - (wide ? 10 * f : 0)});
  grid.SetSpacing({0, EVENTS_ITEM_SPACING_Y - (wide ? 5 * f : 0)});
}

// Takes NONE and an index past the end as locked, so callers may test a neighbour without a bounds
// check of their own.
bool StateEvents::IsUnlocked(int index) const {
  return index >= 0 && index < static_cast<int>(sorted_events_items_.size()) &&
         Save().CheckAlbumEventUnlocked(sorted_events_items_[index]);
}

void StateEvents::Refresh() {
  // A catalogue longer than the rows scrolls, so that the selection never falls off the list.
  if (selected_item_index_ >= first_item_index_ + EVENTS_PER_PAGE) {
    // With 13 rows and the first index at 0, selecting event 13 gives 13 - 13 + 1 = 1: the rows
    // show events 1 to 13, the selection on the last.
    first_item_index_ = selected_item_index_ - EVENTS_PER_PAGE + 1;
  } else if (selected_item_index_ >= 0 && selected_item_index_ < first_item_index_) {
    first_item_index_ = selected_item_index_;
  }
  RefreshItemButtons();
  // The frame copies a row's world position, so the layout has to be up to date before it is
  // placed.
  UpdateLayouts(*events_anchor_);
  RefreshSelectedFrame();
}

void StateEvents::RefreshItemButtons() {
  for (int r = 0; r < EVENTS_PER_PAGE; ++r) {
    EventsItem& row = *events_items_obj_[r];
    const int e = first_item_index_ + r;
    if (e >= static_cast<int>(sorted_events_items_.size())) {
      row.GetNode().SetActive(false);
      continue;
    }
    const std::string& id = sorted_events_items_[e];
    row.GetNode().SetActive(true);
    row.GetNode().SetName(fmt::format("EventsItem[{}]: {}", r, id));
    row.SetItemId(e, id);
    row.Refresh();
  }
}

void StateEvents::RefreshSelectedFrame() {
  const int r = selected_item_index_ - first_item_index_;
  if (selected_item_index_ < 0 || r >= EVENTS_PER_PAGE || r < 0) {
    events_selected_frame_->SetActive(false);
    return;
  }
  // Our rows and the frame are both placed by their centres, and the frame is a size larger than a row on each
  // side, so sharing the row's position frames it evenly; any offset here would slide the frame off its row.
  events_selected_frame_->SetWorldPosition(events_items_obj_[r]->GetNode().WorldPosition());
  // With general platform controls a locked event gets no frame; otherwise the frame stays on
  // whatever is selected.
  events_selected_frame_->SetActive(!Utility::UseGeneralPlatformControls() || IsUnlocked(selected_item_index_));
}

bool StateEvents::IsFrameShown() const { return events_selected_frame_->IsActive(); }

void StateEvents::MoveCursor(int step) {
  const int next = selected_item_index_ + step;
  // The cursor stops at a locked event instead of skipping over it, and does not move while
  // nothing is selected.
  if (selected_item_index_ < 0 || !IsUnlocked(next)) return Sound().PlayBoop();
  selected_item_index_ = next;
  Sound().PlayBlockPutDown();
  Refresh();
}

bool StateEvents::IsAtEnd(PadDirection direction) const {
  if (direction == PadDirection::DOWN) return selected_item_index_ + 1 >= static_cast<int>(sorted_events_items_.size());
  return selected_item_index_ <= 0;
}

void StateEvents::OnDirection(HeldStep step) {
  if (IsAtEnd(step.direction)) {
    // The end of the list is no place to repeat at.
    Refresh();
    Sound().PlayBoop();
    Held()->Drop(step.control);
    return;
  }
  MoveCursor(step.direction == PadDirection::DOWN ? +1 : -1);
}

void StateEvents::SetSelectedItemIndex(int index) {
  if (index == selected_item_index_) return;
  selected_item_index_ = index;
  Refresh();
}

void StateEvents::OnButtonConfirm() {
  if (IsFading() || !IsUnlocked(selected_item_index_)) return;
  Ui().ReadStory(sorted_events_items_[selected_item_index_], nullptr, true);
  Ui().ChangeState(STATE_STORY);
}
