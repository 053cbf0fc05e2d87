/*
 * Turns a pointer or hand position into a hotspot of a picture, and a pick into the id of the
 * dialog to play. BuildTables first converts the constant rectangles into the layer's own frame;
 * Begin then names the scene, and until End the lookups rely on that name being set. One spot
 * index links the response area, the highlight position, the played flag and the letter in the id.
 * The played flags and the list of played ids outlast End and are cleared separately.
 */
#include "dialog/player/ClickToPlay.h"

#include <algorithm>
#include <span>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "services/AssetBundleManager.h"
#include "services/CursorManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"

using namespace engine;
using Rows = ClickToPlay::SpotRows;

namespace {

constexpr std::string_view HIGHLIGHT_BUNDLE = "ui-clicktoplay.bundle";

// A scene's hotspots A, B, C... as areas to point at and the outline that lights up over each.
constexpr Rows LOFT_SPOTS[] = {
    {{{287, 585}, {287 + 319, 585 + 226}}, {{336, 566}, {336 + 295, 566 + 195}}},
    {{{657, 652}, {657 + 81, 652 + 407}}, {{617, 651}, {617 + 144, 651 + 402}}},
    {{{208, 42}, {208 + 275, 42 + 390}}, {{204, 28}, {204 + 276, 28 + 408}}},
    {{{1305, 736}, {1305 + 612, 736 + 215}}, {{1296, 650}, {1296 + 624, 650 + 386}}},
    {{{1389, 585}, {1389 + 219, 585 + 47}}, {{1492, 593}, {1492 + 112, 593 + 44}}},
};
// The order of the rows is part of the data, because the index becomes the letter: the tenth row,
// index 9, is J, the one OFFICE_LAST_SPOT names.
constexpr Rows OFFICE_SPOTS[] = {
    {{{320, 610}, {320 + 290, 610 + 40}}, {{333, 610}, {333 + 275, 610 + 38}}},
    {{{900, 810}, {900 + 140, 810 + 100}}, {{907, 815}, {907 + 125, 815 + 95}}},
    {{{360, 850}, {360 + 140, 850 + 130}}, {{353, 839}, {353 + 145, 839 + 151}}},
    {{{1400, 100}, {1400 + 500, 100 + 400}}, {{1410, 88}, {1410 + 482, 88 + 434}}},
    {{{80, 640}, {80 + 220, 640 + 70}}, {{97, 627}, {97 + 200, 627 + 82}}},
    {{{200, 430}, {200 + 100, 430 + 130}}, {{207, 447}, {207 + 64, 447 + 115}}},
    {{{50, 370}, {50 + 20, 370 + 50}}, {{50, 364}, {50 + 8, 364 + 61}}},
    {{{1010, 660}, {1010 + 130, 660 + 90}}, {{1007, 655}, {1007 + 139, 655 + 99}}},
    {{{1749, 553}, {1749 + 170, 553 + 407}}, {{1727, 546}, {1727 + 189, 546 + 425}}},
    {{{982, 914}, {982 + 540, 914 + 164}}, {{993, 910}, {993 + 461, 910 + 152}}},
};

// The id with a spot's letter added is the id of that spot's dialog: the third row of STORY07A_5
// plays STORY07A_5C.
struct Scene {
  std::string_view id;
  std::span<const Rows> spots;
};
constexpr Scene SCENES[] = {{"STORY07A_5", LOFT_SPOTS}, {"STORY08_0", OFFICE_SPOTS}};

// In the office, the trapdoor opens on something else until both the ledger and the postbag have been looked at.
constexpr std::string_view OFFICE_LAST_SPOT = "STORY08_0J";
constexpr std::string_view OFFICE_PREREQUISITES[] = {"STORY08_0A", "STORY08_0E"};
// Added to the spot's id, so a pick that comes too early plays STORY08_0JB.
constexpr std::string_view OFFICE_TOO_EARLY = "B";
// A hotspot played before may have a dialog for the second visit.
constexpr std::string_view REPEAT_VISIT = "_F";

char SpotLetter(int spot) { return static_cast<char>('A' + spot); }

}  // namespace

ClickToPlay::ClickToPlay(const Node& base_anchor, RawImage& layer)
    : layer_(&layer),
      highlight_(&base_anchor.Require<Image>("ImageClickToPlay")),
      hand_(&base_anchor.Require<Image>("Hand")) {
  highlight_->GetNode().SetActive(false);
  hand_->GetNode().SetActive(false);
}

void ClickToPlay::BuildTables() {
  const Vec2 half = layer_->GetNode().Size() / 2.0f;
  for (const auto& [id, spots] : SCENES) {
    auto& areas = click_response_areas_[std::string(id)];
    auto& shows = click_show_positions_[std::string(id)];
    areas.clear();
    shows.clear();
    for (const auto& [area, highlight] : spots) {
      // Moves the origin from the top left to the middle and turns y upwards, which makes the old
      // bottom edge the new minimum. On a 1920 by 1080 layer, the loft's first area, from (287,
      // 585) to (606, 811), gets its minimum at (287 - 960, 540 - 811) = (-673, -271) and keeps
      // its size of 319 by 226.
      areas.push_back(Rect::FromSize({area.min.x - half.x, half.y - area.max.y}, area.Size()));
      // Only the centre is kept, since the size comes from the sprite.
      shows.push_back({highlight.Center().x - half.x, half.y - highlight.Center().y});
    }
    // Building the tables again also forgets which hotspots were played.
    click_clickonce_[std::string(id)].assign(spots.size(), false);
  }
}

void ClickToPlay::ResetMemory() {
  for (auto& [id, played] : click_clickonce_) std::fill(played.begin(), played.end(), false);
}

void ClickToPlay::Begin(const std::string& scene_id, const std::string& dialog_id, bool own_dialog) {
  click_to_play_ = scene_id;
  // Kept apart from the scene id because a scene can run inside a dialog started under another id,
  // and the pictures go by that one.
  highlight_asset_ = dialog_id;
  if (Utility::UseConsolePlatformControls()) {
    hand_->GetNode().SetActive(true);
    if (own_dialog) hand_->GetNode().SetAnchoredPosition({0, 0});
  }
  if (Cursor().UseCustomCursor()) Cursor().ShowCustomCursor(false);
}

void ClickToPlay::End() {
  click_to_play_.reset();
  highlight_->GetNode().SetActive(false);
  highlight_->SetSprite(nullptr);
  hand_->GetNode().SetActive(false);
}

bool ClickToPlay::IsHighlightShown() const { return highlight_->GetNode().IsActive(); }
bool ClickToPlay::IsHandShown() const { return hand_->GetNode().IsActive(); }

std::optional<Vec2> ClickToPlay::PointerPoint() const {
  const Node& layer = layer_->GetNode();
  const Vec2 point = layer.WorldToLocal(Input::MousePosition());
  if (!layer.LocalRect().Contains(point)) return std::nullopt;
  return point;
}

Vec2 ClickToPlay::HandPosition() const { return hand_->GetNode().AnchoredPosition(); }

void ClickToPlay::Hover() {
  if (Utility::UseGeneralPlatformControls()) {
    // Off the picture the last highlight stays as it was; on the picture but beside the hotspots
    // it is switched off.
    if (const auto point = PointerPoint()) Highlight(SpotAt(*point));
  }
  if (Utility::UseConsolePlatformControls()) MoveHand();
}

void ClickToPlay::MoveHand() {
  // Opposite directions cancel out. The d-pad and the stick add up, and the sum is limited to 1 on
  // each axis below, so using both is no faster than one at full tilt.
  const float h = dpad_l_ + dpad_r_ + ls_horizontal_;
  const float v = dpad_d_ + dpad_u_ + ls_vertical_;
  if (h == 0 && v == 0) return;
  // 0.8 * 1080 is 864 units a second, or 14.4 in a frame of 1/60 second. Scaling by the frame time
  // keeps the speed independent of the frame rate.
  const float step = CURSOR_MOVE_SPEED * REFERENCE_HEIGHT * Time::Delta();
  const Vec2 half = layer_->GetNode().Size() / 2.0f;
  Node& hand = hand_->GetNode();
  const Vec2 at = hand.AnchoredPosition() + Vec2(std::clamp(h, -1.0f, 1.0f), std::clamp(v, -1.0f, 1.0f)) * step;
  // Keeps the hand's position within the layer, whose origin is its middle.
  hand.SetAnchoredPosition({std::clamp(at.x, -half.x, half.x), std::clamp(at.y, -half.y, half.y)});
  Highlight(SpotAt(hand.AnchoredPosition()));
}

// The first area that contains the point wins. A miss gives the number of areas, 5 in the loft and
// 10 in the office, which Highlight and PickSpot both take as no hotspot.
int ClickToPlay::SpotAt(Vec2 point) const {
  const auto& areas = click_response_areas_.find(*click_to_play_)->second;
  const auto hit = std::ranges::find_if(areas, [point](const Rect& area) { return area.Contains(point); });
  return static_cast<int>(hit - areas.begin());
}

void ClickToPlay::Highlight(int spot) {
  const auto& shows = click_show_positions_.find(*click_to_play_)->second;
  Node& node = highlight_->GetNode();
  if (spot >= static_cast<int>(shows.size())) return node.SetActive(false);

  // Spot 1 under the dialog STORY07A_5 loads the sprite STORY07A_5B.
  const std::string name = highlight_asset_ + SpotLetter(spot);
  highlight_->SetSprite(Bundles().LoadAsset<Sprite>(HIGHLIGHT_BUNDLE, highlight_asset_, name));
  node.SetAnchoredPosition(shows[spot]);
  // Without a sprite it would be a plain rectangle.
  if (highlight_->GetSprite()) highlight_->SetNativeSize();
  node.SetActive(highlight_->GetSprite() != nullptr);
}

// Needs a running scene. The id is put together in steps: scene and letter, then the ending for a
// repeat visit if there is such a dialog, then the office's exception.
std::string ClickToPlay::PickSpot(int spot) {
  auto& played = click_clickonce_.find(*click_to_play_)->second;
  const bool is_spot = spot < static_cast<int>(played.size());
  if (Utility::UseConsolePlatformControls()) hand_->GetNode().SetActive(false);

  // A miss gets the letter after the last hotspot: in the loft, index 5 gives STORY07A_5F.
  std::string id = *click_to_play_ + SpotLetter(spot);
  if (is_spot && played[spot] && Data().HasDialog(id + std::string(REPEAT_VISIT))) id += REPEAT_VISIT;
  if (id == OFFICE_LAST_SPOT && !std::ranges::all_of(OFFICE_PREREQUISITES, [this](std::string_view needed) {
        return std::ranges::find(clicked_indices_, needed) != clicked_indices_.end();
      })) {
    id += OFFICE_TOO_EARLY;
  }
  clicked_indices_.push_back(id);
  // Set only after the test above, or a first visit would already count as a repeat.
  if (is_spot) played[spot] = true;
  return id;
}
