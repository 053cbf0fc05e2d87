/*
 * Fills a grid of portraits from a list of person codes and moves a single selection over it. Init
 * makes the portraits and finds their anchor, so it has to run before EnterState, which assigns
 * codes and may add portraits. The codes, the availability flags and the portraits share one
 * index, the cell number. Pad moves search the flags and then go through UpdateOptions; a click
 * and the confirm button both end in OnItemClick, which saves the chosen code and changes state.
 */
#include "extras/StateProfiles.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "extras/profiles/ProfilesItem.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/AssetBundleManager.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

constexpr char ITEM_TEMPLATE[] = "ui/extras/ProfilesItem";
// Only a starting stock: EnterState adds portraits when there are more persons than this.
constexpr int POOLED = 16;
constexpr char GOD[] = "ci";
constexpr char SPACER[] = "gap";
// A search that way takes the first it meets this close at once; further ones only if nothing on the other side is
// nearer.
constexpr int NEAR_ENOUGH = 3;
// Larger than any distance inside a row of seven, so when the left side holds nothing, whatever
// the right side finds is nearer.
constexpr int FAR = 100;

// The callbacks hold a reference to the state, so the handler must not outlive it.
class ConsoleInputHandlerStateProfiles : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateProfiles(StateProfiles& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABR, [&state] { state.OnButtonConfirm(); }},
                                {ConsoleInputAbstractButton::ABD, [&state] { state.OnButtonCancel(); }}},
                    .directions = state.Held()}) {}
};

}  // namespace

StateProfiles::~StateProfiles() = default;

void StateProfiles::Init() {
  ExtrasScreen::Init();
  UsePad<ConsoleInputHandlerStateProfiles>(*this, &held_rules::Profiles());
  profiles_anchor_ = &Find("CanvasChild/ProfilesAnchor");
  const Node& item = Resources::Load<SceneTemplate>(ITEM_TEMPLATE)->Root();
  for (int i = 0; i < POOLED; ++i) {
    Node& made = profiles_anchor_->Instantiate(item);
    // Stays hidden until EnterState gives it a person.
    made.SetActive(false);
    profiles_items_obj_.emplace_back(&made.Require<ProfilesItem>());
  }
  back_ = AddBookmark("Back", "button_general_back");
  AddHint("Confirm", "open", "ABR");
  AddHint("Back", "back", "ABD");
}

void StateProfiles::EnterState() {
  ExtrasScreen::EnterState();
  Save().OpenProfiles();
  StoryData().RetestAchievements(AchievementCategory::Profile);
  sorted_name_codes_ = GridNameCodes();
  const Node& item = Resources::Load<SceneTemplate>(ITEM_TEMPLATE)->Root();
  // The pool only grows. After a visit with fewer persons the surplus portraits remain, and the
  // loop below hides them.
  while (profiles_items_obj_.size() < sorted_name_codes_.size()) {
    profiles_items_obj_.emplace_back(&profiles_anchor_->Instantiate(item).Require<ProfilesItem>());
  }
  // Sized by the persons, not by the pool. With 12 persons, cells 12 and 13 of the second row lie
  // past the end, and IsAvailable answers false for them.
  available_.assign(sorted_name_codes_.size(), false);
  int first_available = NONE;
  for (size_t i = 0; i < profiles_items_obj_.size(); ++i) {
    ProfilesItem& portrait = *profiles_items_obj_[i];
    const bool used = i < sorted_name_codes_.size();
    portrait.GetNode().SetActive(used);
    if (!used) continue;
    const std::string& code = sorted_name_codes_[i];
    portrait.GetNode().SetName(fmt::format("ProfilesItem[{}]: {}", i, code));
    available_[i] = Save().CheckPersonNameAvailable(code, false);
    portrait.SetNameCode(code, !available_[i]);
    portrait.SetIndex(static_cast<int>(i));
    portrait.SetItemNew(Save().CheckProfilesNew(code));
    if (available_[i] && first_available == NONE) first_available = static_cast<int>(i);
  }
  // Both fields are cleared directly because UpdateOptions compares against them: with the last
  // visit's values still in place, choosing the same cell again would return early.
  options_selected_ = false;
  options_last_selected_index_ = NONE;
  // Under general platform controls a visit starts with nothing selected. Otherwise the cursor
  // needs a starting cell, since NextAvailableIndex finds no way on from NONE.
  if (!Utility::UseGeneralPlatformControls() && first_available != NONE) UpdateOptions(true, first_available);
}

void StateProfiles::LeftState() {
  ExtrasScreen::LeftState();
  for (auto& portrait : profiles_items_obj_) portrait->GetNode().SetActive(false);
  Bundles().UnloadAssetBundle(BUNDLE, true);
  Bundles().UnloadUnusedAssets();
}

// The order comes from GetPersonNameCodes; the characters list only filters. GOD is skipped in the
// loop and appended after it, so it stands last and just once, and the result is never empty.
std::vector<std::string> StateProfiles::GridNameCodes() {
  std::vector<std::string> codes;
  const auto characters = StoryData().GetProfilesCharacters();
  for (const std::string& code : StoryData().GetPersonNameCodes()) {
    if (code == GOD || code == SPACER || std::ranges::find(characters, code) == characters.end()) continue;
    codes.push_back(code);
  }
  codes.push_back(GOD);
  return codes;
}

// Keeps at most one cell lit by undoing the old choice before recording the new. With cell 2
// selected, a call with (true, 5) dims 2 and lights 5; a call with false dims 2, and SelectedIndex
// then answers NONE whatever index is stored.
void StateProfiles::UpdateOptions(bool selected, int index) {
  // Gives null for NONE and for positions past the pool, so the branches below need no range
  // checks of their own.
  const auto at = [this](int i) -> ProfilesItem* {
    return i >= 0 && i < static_cast<int>(profiles_items_obj_.size()) ? profiles_items_obj_[i].Get() : nullptr;
  };
  if (selected == options_selected_) {
    if (index == options_last_selected_index_) return;
    if (selected) {
      if (ProfilesItem* before = at(options_last_selected_index_)) before->SetSelected(false);
      if (ProfilesItem* now = at(index)) now->SetSelected(true);
    }
  } else {
    if (selected) {
      if (ProfilesItem* now = at(index)) now->SetSelected(true);
    } else if (ProfilesItem* before = at(options_last_selected_index_)) {
      before->SetSelected(false);
    }
    options_selected_ = selected;
  }
  options_last_selected_index_ = index;
}

namespace {

bool IsAvailable(const std::vector<bool>& available, int index) {
  return index >= 0 && index < static_cast<int>(available.size()) && available[index];
}

// Looks left from the column first, the column itself included, then right. Take column 5: if the
// nearest free cell on the left is column 3, it wins at once, even with column 6 free. If it is
// column 1, four away, it is only kept in reserve, and column 6, one away, is returned instead.
int NearestInRow(const std::vector<bool>& available, int column, int row_start) {
  int fallback = StateProfiles::NONE;
  int distance = FAR;
  for (int c = column; c >= 0; --c) {
    if (!IsAvailable(available, row_start + c)) continue;
    if (column - c < NEAR_ENOUGH) return row_start + c;
    fallback = row_start + c;
    distance = column - c;
    break;
  }
  // The strict comparison leaves a tie to the left side.
  for (int c = column; c < StateProfiles::PROFILES_ITEMS_PER_ROW; ++c) {
    if (IsAvailable(available, row_start + c) && c - column < distance) return row_start + c;
  }
  return fallback;
}

}  // namespace

// Treats the grid as two rows. Index 9 has row_start 7 and column 2, so UP searches the first row
// around cell 2, and DOWN gives NONE.
int StateProfiles::NextAvailableIndex(int from, PadDirection direction, const std::vector<bool>& available) {
  if (from < 0) return NONE;
  const int row_start = from >= PROFILES_ITEMS_PER_ROW ? PROFILES_ITEMS_PER_ROW : 0;
  const int column = from - row_start;
  switch (direction) {
    // Sideways moves stay in their row: LEFT from cell 7 gives NONE, not cell 6.
    case PadDirection::LEFT:
      for (int k = from - 1; k >= row_start; --k) {
        if (IsAvailable(available, k)) return k;
      }
      return NONE;
    case PadDirection::RIGHT:
      for (int k = from + 1; k < row_start + PROFILES_ITEMS_PER_ROW; ++k) {
        if (IsAvailable(available, k)) return k;
      }
      return NONE;
    case PadDirection::UP: return row_start == 0 ? NONE : NearestInRow(available, column, 0);
    case PadDirection::DOWN: return row_start != 0 ? NONE : NearestInRow(available, column, PROFILES_ITEMS_PER_ROW);
  }
  return NONE;
}

void StateProfiles::MoveCursor(PadDirection direction, bool boop_on_failure) {
  const int target = NextAvailableIndex(SelectedIndex(), direction);
  if (target == NONE) {
    if (boop_on_failure) Sound().PlayBoop();
    return;
  }
  Sound().PlayButtonClick2();
  UpdateOptions(true, target);
}

// A repeat from a held direction fails silently, so leaning on the edge of the grid sounds the
// boop once, not over and over.
void StateProfiles::OnDirection(HeldStep step) { MoveCursor(step.direction, !step.is_repeat); }

void StateProfiles::OnItemClick(ProfilesItem& item) {
  // Once the change has begun, another click must not send it elsewhere.
  if (IsFading()) return;
  // On mobile the first tap only selects, locked portraits included; a second tap on the same one
  // goes on to open it.
  if (Utility::IsMobile() && item.GetIndex() != SelectedIndex()) return UpdateOptions(true, item.GetIndex());
  if (!Save().CheckPersonNameAvailable(item.NameCode(), false)) return Sound().PlayBoop();
  Sound().PlayButtonClick1();
  Save().SetProfilesLastNameCode(item.NameCode());
  Ui().ChangeState(STATE_PROFILE_CONTENTS);
}

// The check for NONE guards the subscript. As the item passed on is the selected one, the mobile
// branch of OnItemClick does not hold it back and one press is enough.
void StateProfiles::OnButtonConfirm() {
  if (IsFading() || SelectedIndex() == NONE) return;
  OnItemClick(*profiles_items_obj_[SelectedIndex()]);
}
