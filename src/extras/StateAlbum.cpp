/*
 * Shows the album as pages of cells and opens an entry as full-size pictures or as a movie. The
 * entries are sorted ids, and selected_item_index_ counts through the whole list, not within the
 * page, so cursor moves and page turns have to keep it in step with pager_. Confirming an entry
 * with pictures opens the viewer, whose fades run in Update from is_image_shown_,
 * is_in_transition_ and a start time; browsing waits until a fade is over. The cells are made once
 * in Init and refilled on each change, while thumbnails that left the page are unloaded.
 */
#include "extras/StateAlbum.h"

#include <algorithm>
#include <set>

#include "data/DataManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "extras/album/AlbumItem.h"
#include "front/StateVideoPlayback.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/AssetBundleManager.h"
#include "services/CursorManager.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/utility/Widgets.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Collation.h"
#include "text/Localize.h"

using namespace engine;

namespace {

constexpr char CELL_TEMPLATE[] = "ui/extras/AlbumItem";
constexpr char PICTURES[] = "cg-retail.bundle";
// Below this aspect the viewer keeps to the width of the screen.
constexpr float WIDE_ASPECT = 1.6f;
constexpr Vec2 FULL_HD{1920, 1080};

// Ties an album entry to its movie. The movie's name also serves as the picture name under which
// the save keeps it unlocked and viewed.
struct Video {
  std::string_view entry;
  const char* movie;
};
constexpr Video VIDEOS[] = {{"OPENING", "opening"}, {"STAFF_A", "staff_a"}, {"STAFF_B", "staff_b"}};

class ConsoleInputHandlerStateAlbum : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateAlbum(StateAlbum& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABL, [&state] { state.OnButtonSwitch(); }},
                                {ConsoleInputAbstractButton::ABR, [&state] { state.OnButtonConfirm(); }},
                                {ConsoleInputAbstractButton::ABD, [&state] { state.OnButtonCancel(); }},
                                {ConsoleInputAbstractButton::TL1, [&state] { state.OnButtonTriggerL1(); }},
                                {ConsoleInputAbstractButton::TR1, [&state] { state.OnButtonTriggerR1(); }}},
                    .directions = state.Held()}) {}
};

}  // namespace

const char* StateAlbum::VideoOf(std::string_view id) {
  for (const Video& video : VIDEOS) {
    if (video.entry == id) return video.movie;
  }
  return nullptr;
}

StateAlbum::~StateAlbum() = default;

void StateAlbum::Init() {
  ExtrasScreen::Init();
  UsePad<ConsoleInputHandlerStateAlbum>(*this, &held_rules::Grid());
  page_indicators_ = PageIndicators(Find("CanvasChild/PagesArea"));
  album_anchor_ = &Find("CanvasChild/AlbumArea/AlbumAnchor");
  const Node& cell = Resources::Load<SceneTemplate>(CELL_TEMPLATE)->Root();
  // A full page of cells is made whatever the length of the album; FillCells hides those without
  // an entry.
  for (int i = 0; i < ALBUM_ITEMS_PER_PAGE; ++i) {
    album_items_obj_.emplace_back(&album_anchor_->Instantiate(cell).Require<AlbumItem>());
  }
  img_contents_area_ = &Find<RawImage>("ContentArea");
  img_contents_area_bg_ = &Find<Image>("ContentAreaBG");
  back_ = AddBookmark("Back", "button_general_back");
  AddLabelButton("PageUp", "button_general_up");
  AddLabelButton("PageDown", "button_general_down");
  to_events_ = AddBookmark("ToEvents", "button_general_to_events");
  AddHint("ToEvents", "to_events", "ABL");
  OnWheel(
      Find("CanvasChild/AlbumArea"), [this] { ShowPrevPage(); }, [this] { ShowNextPage(); });
  InitUIFitting();
}

void StateAlbum::Release() {
  page_indicators_.Release();
  for (auto& cell : album_items_obj_) {
    if (cell) cell->GetNode().Destroy();
  }
  album_items_obj_.clear();
}

void StateAlbum::EnterState() {
  ExtrasScreen::EnterState();
  if (Utility::IsPC()) InitUIFitting();
  Save().OpenAlbum();
  StoryData().RetestAchievements(AchievementCategory::Album);
  sorted_album_items_ = StoryData().GetAlbumItems();
  Collation::OfFile("ALBUM2").Sort(sorted_album_items_);
  // The page is read before Reset, since coming back from a video turns to it again and the player
  // finds the same page and selection.
  const int page = pager_.Page();
  pager_.Reset(static_cast<int>(sorted_album_items_.size()));
  if (Ui().PreviousState() == STATE_VIDEOPLAYBACK) {
    pager_.Turn(page);
    // The list may be shorter than before the video. With an empty one this gives -1, which is
    // NONE.
    selected_item_index_ = std::min(selected_item_index_, pager_.ItemCount() - 1);
    // The exchange empties mu_, so the remembered music is started again once and not at a later
    // return.
    if (!mu_.empty()) Sound().PlayMU(std::exchange(mu_, {}));
  } else {
    // With the general controls nothing is selected until a cell reports the pointer; with a pad
    // the first entry is, unless the album is empty.
    selected_item_index_ = Utility::UseGeneralPlatformControls() || sorted_album_items_.empty() ? NONE : 0;
  }
  img_contents_area_->SetPointerTarget(false);
  img_contents_area_bg_->SetPointerTarget(false);
  Utility::SetRawImageAlpha(*img_contents_area_, 0);
  Utility::SetImageAlpha(*img_contents_area_bg_, 0);
  // Each entry starts with the viewer closed and transparent, even if the last visit ended in the
  // middle of a fade.
  the_item_shown_ = nullptr;
  is_image_shown_ = is_in_transition_ = false;
  item_image_index_ = NONE;
  Refresh();
}

float StateAlbum::LeaveState() {
  const float time = ExtrasScreen::LeaveState();
  // Only a video silences the music, so only then is its name kept for EnterState. The name is
  // read before the music is stopped.
  if (Ui().NextState() == STATE_VIDEOPLAYBACK) {
    mu_ = Sound().CurMUName();
    Sound().StopMU(SoundManager::BGM_FADEOUT_TIME);
  }
  return time;
}

void StateAlbum::LeftState() {
  ExtrasScreen::LeftState();
  // The cells and the viewer give up their textures first, so that the unloading below finds them
  // unused.
  for (auto& cell : album_items_obj_) cell->Release();
  img_contents_area_->SetTexture(nullptr);
  // Only the page on show keeps its thumbnails; the next visit loads them afresh.
  Bundles().UnloadAssetBundle(AlbumItem::ThumbnailAssetBundleName, true);
  // The pictures opened full size are held by nothing now.
  Bundles().UnloadUnusedAssets();
}

void StateAlbum::Update() {
  ExtrasScreen::Update();
  if (!IsActive() || !is_in_transition_) return;
  const auto t = static_cast<float>(Time::Now() - transition_start_time_);
  // Opening runs from 0 to 1 and closing from 1 to 0 over half a second: after 0.125 s the alpha
  // is 0.25 when opening and 0.75 when closing. The clamp covers a frame that lands past the end.
  const float alpha =
      std::clamp(is_image_shown_ ? t / ALBUM_IMAGE_FADING_DURATION : 1 - t / ALBUM_IMAGE_FADING_DURATION, 0.0f, 1.0f);
  Utility::SetRawImageAlpha(*img_contents_area_, alpha);
  Utility::SetImageAlpha(*img_contents_area_bg_, alpha);
  if (t > ALBUM_IMAGE_FADING_DURATION) EndTransition();
}

void StateAlbum::EndTransition() {
  // Sets the exact final alpha, so it also serves to cut a fade short, as ShowImage does.
  const float alpha = is_image_shown_ ? 1 : 0;
  Utility::SetRawImageAlpha(*img_contents_area_, alpha);
  Utility::SetImageAlpha(*img_contents_area_bg_, alpha);
  is_in_transition_ = false;
}

void StateAlbum::InitUIFitting() {
  const float aspect = Utility::GetScreenAspect();
  // A narrow screen takes its width at a height of 1080 and keeps 16:9: an aspect of 1.5 gives
  // 1620 by 911.25. From 1.6 on the viewer is 1920 by 1080.
  img_contents_area_->GetNode().SetSize(aspect < WIDE_ASPECT ? Vec2{aspect * FULL_HD.y, aspect * FULL_HD.y * 9 / 16}
                                                             : FULL_HD);
}

void StateAlbum::OnPadLost() {
  ExtrasScreen::OnPadLost();
  FillCells();
}

void StateAlbum::Refresh() {
  RefreshPageIndicators();
  RefreshItemButtons();
}

void StateAlbum::RefreshPageIndicators() { page_indicators_.Show(pager_); }

void StateAlbum::RefreshItemButtons() {
  std::set<std::string> shown_before;
  // The old names have to be taken before FillCells overwrites them. When only the selection
  // changed, the same names come back and nothing is unloaded.
  for (const auto& cell : album_items_obj_) shown_before.insert(cell->ThumbnailName());
  FillCells();
  // A long album keeps only the page on show in memory.
  for (const auto& cell : album_items_obj_) {
    if (cell->GetNode().IsActive()) shown_before.erase(cell->ThumbnailName());
  }
  for (const std::string& name : shown_before) {
    // A cell can have no thumbnail name, and there is nothing to unload for it.
    if (!name.empty()) Bundles().UnloadAsset(AlbumItem::ThumbnailAssetBundleName, name);
  }
}

void StateAlbum::FillCells() {
  const bool general = Utility::UseGeneralPlatformControls();
  for (int c = 0; c < ALBUM_ITEMS_PER_PAGE; ++c) {
    AlbumItem& cell = *album_items_obj_[c];
    const int e = pager_.First() + c;
    if (!pager_.Has(e)) {
      cell.GetNode().SetActive(false);
      continue;
    }
    const std::string& id = sorted_album_items_[e];
    // Cells react by themselves only under the general controls. OnPadLost refills them so that
    // this follows a change of controls.
    cell.SetEnabled(general);
    cell.GetNode().SetActive(true);
    cell.GetNode().SetName(fmt::format("AlbumItem[{}]: {}", c, id));
    cell.SetItemId(e, id);
    cell.Refresh();
    cell.SetItemStatus(e == selected_item_index_ ? AlbumItemStatus::Selected : AlbumItemStatus::NotSelected);
    cell.SetItemNew(Save().CheckAlbumItemNew(id));
  }
}

// Takes an index the caller has checked and the page step that belongs to it; a wrong step would
// leave the selection off the shown page. The sound tells a page turn from a move within the page.
void StateAlbum::Select(int index, int page_step) {
  selected_item_index_ = index;
  if (page_step != 0) {
    pager_.Turn(page_step);
    Sound().PlayPageTurn();
  } else {
    Sound().PlayBlockPutDown();
  }
  Refresh();
}

void StateAlbum::MoveCursorUp() {
  const int s = selected_item_index_;
  // On the first row there is nothing above. Otherwise the page goes back when the target lies
  // before its first entry: from 10, on a page starting at 9, the cursor goes to 7 and the page
  // turns.
  if (s < ALBUM_ITEMS_PER_ROW) return;
  Select(s - ALBUM_ITEMS_PER_ROW, s - ALBUM_ITEMS_PER_ROW < pager_.First() ? -1 : 0);
}

void StateAlbum::MoveCursorDown() {
  const int s = selected_item_index_;
  // Asks whether a next row exists at all, not whether it has an entry straight below. With 8
  // entries, 5 is in the row starting at 3, the next starts at 6, so the move is allowed; 5 + 3 =
  // 8 is then cut to 7, the last entry.
  if (s - s % ALBUM_ITEMS_PER_ROW + ALBUM_ITEMS_PER_ROW >= pager_.ItemCount()) return;
  const int next = s + ALBUM_ITEMS_PER_ROW;
  // The page step uses the uncut index: with 10 entries, going down from 7 gives 10, which is past
  // the first page, and the cursor lands on 9, the only entry of the second.
  Select(std::min(next, pager_.ItemCount() - 1), next >= pager_.First() + ALBUM_ITEMS_PER_PAGE ? 1 : 0);
}

void StateAlbum::MoveCursorLeft() {
  const int s = selected_item_index_;
  if (s <= 0) return;
  Select(s - 1, s - 1 < pager_.First() ? -1 : 0);
}

void StateAlbum::MoveCursorRight() {
  const int s = selected_item_index_;
  if (s >= pager_.ItemCount() - 1) return;
  Select(s + 1, s + 1 >= pager_.First() + ALBUM_ITEMS_PER_PAGE ? 1 : 0);
}

void StateAlbum::OnDirection(HeldStep step) {
  const int s = selected_item_index_;
  const int count = pager_.ItemCount();
  if (count == 0) return;
  // Nothing selected yet, as after the mouse went away: the pad starts on the page's first entry.
  if (s == NONE) return Select(pager_.First(), 0);
  // These tests repeat the limits inside the MoveCursor methods, which return without a sound.
  // Both must change together, or a refused step would go unheard.
  bool can = false;
  switch (step.direction) {
    case PadDirection::LEFT: can = s > 0; break;
    case PadDirection::RIGHT: can = s < count - 1; break;
    case PadDirection::DOWN: can = s - s % ALBUM_ITEMS_PER_ROW + ALBUM_ITEMS_PER_ROW < count; break;
    case PadDirection::UP: can = s >= ALBUM_ITEMS_PER_ROW; break;
  }
  if (!can) {
    // Only the first step of a held direction sounds, so holding against the edge does not repeat
    // the noise.
    if (!step.is_repeat) Sound().PlayBoop();
    return Refresh();
  }
  switch (step.direction) {
    case PadDirection::LEFT: return MoveCursorLeft();
    case PadDirection::RIGHT: return MoveCursorRight();
    case PadDirection::DOWN: return MoveCursorDown();
    case PadDirection::UP: return MoveCursorUp();
  }
}

void StateAlbum::TurnPage(int pages) {
  if (!IsBrowsing() || !pager_.Turn(pages)) return;
  // Without a selection the page turns and there is still none.
  if (selected_item_index_ != NONE) {
    // The selection keeps its place on the page unless the new page is too short: with 20 entries,
    // 10 goes to 19, and 15 would go to 24 and is cut to 19. The result stays on the page just
    // turned to.
    selected_item_index_ = std::clamp(selected_item_index_ + pages * ALBUM_ITEMS_PER_PAGE, 0, pager_.ItemCount() - 1);
  }
  Refresh();
}

void StateAlbum::ShowPrevPage() { TurnPage(-1); }
void StateAlbum::ShowNextPage() { TurnPage(+1); }

void StateAlbum::PageButton(int pages) {
  if (!IsBrowsing()) return;
  Sound().PlayPageTurn();
  TurnPage(pages);
}

void StateAlbum::Trigger(int pages) {
  if (!IsBrowsing()) return;
  // Asked beforehand so that the right sound can be chosen; TurnPage makes none of its own.
  if (pager_.CanTurn(pages)) {
    Sound().PlayPageTurn();
    return TurnPage(pages);
  }
  Sound().PlayBoop();
  Refresh();
}

void StateAlbum::SetSelectedItemIndex(int index) {
  if (index == selected_item_index_) return;
  selected_item_index_ = index;
  RefreshItemButtons();
}

void StateAlbum::SetUnselectedItemIndex(int index) {
  // A cell the pointer has left may clear only its own selection. If cell 4 was selected before
  // cell 3 reports the pointer gone, 3 no longer matches and 4 stays selected.
  if (index != selected_item_index_) return;
  selected_item_index_ = NONE;
  RefreshItemButtons();
}

void StateAlbum::OnButtonConfirm() {
  if (IsFading() || is_in_transition_) return;
  // While a picture is open, confirming steps to the next one, and after the last unlocked one it
  // closes the viewer.
  if (is_image_shown_) {
    Sound().PlayPaperSlide();
    return ShowNextImage();
  }
  if (!pager_.Has(selected_item_index_)) return;
  const std::string& id = sorted_album_items_[selected_item_index_];
  if (const char* movie = VideoOf(id)) {
    // A locked movie does nothing, not even a sound.
    if (!Save().CheckAlbumImageUnlocked(movie)) return;
    Save().MarkAlbumImageAsViewed(movie);
    Ui().GetState<StateVideoPlayback>().SetMovieName(movie);
    Cursor().ShowCustomCursor(false);
    Ui().ChangeState(STATE_VIDEOPLAYBACK);
    return;
  }
  ShowFirstImage(id);
}

void StateAlbum::ShowFirstImage(const std::string& id) {
  the_item_shown_ = StoryData().GetAlbumItem(id);
  if (!the_item_shown_) return;
  const auto& pictures = the_item_shown_->Images;
  for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
    // Locked pictures are passed over. If none is unlocked the viewer stays shut, with
    // the_item_shown_ set but item_image_index_ still NONE.
    if (!Save().CheckAlbumImageUnlocked(pictures[i])) continue;
    item_image_index_ = i;
    Sound().PlayPaperSlide();
    ShowImage(pictures[i]);
    // Loading can fail and leave the viewer closed, and then the pointer must stay visible.
    if (is_image_shown_) Cursor().ShowCustomCursor(false);
    return;
  }
}

void StateAlbum::ShowNextImage() {
  if (the_item_shown_) {
    const auto& pictures = the_item_shown_->Images;
    for (int i = item_image_index_ + 1; i < static_cast<int>(pictures.size()); ++i) {
      if (!Save().CheckAlbumImageUnlocked(pictures[i])) continue;
      item_image_index_ = i;
      return ShowImage(pictures[i]);
    }
  }
  // Nothing further is unlocked. The cells are refreshed before the viewer fades out, so the new
  // marks on them already reflect the pictures just seen.
  RefreshItemButtons();
  ShowImage({});
}

void StateAlbum::ShowImage(const std::string& picture) {
  if (is_in_transition_) EndTransition();
  Texture* texture = nullptr;
  if (!picture.empty()) texture = Bundles().LoadAsset<Texture>(PICTURES, Localize("ALBUM2", "images", picture));
  // An empty name and a picture that fails to load end the same way: an open viewer closes, a
  // closed one stays closed, and nothing is marked as viewed.
  if (!texture) {
    if (is_image_shown_) CloseViewer();
    return;
  }
  Save().MarkAlbumImageAsViewed(picture);
  img_contents_area_->SetTexture(texture);
  // With the viewer open the texture is simply swapped; only the first picture fades in.
  if (is_image_shown_) return;
  img_contents_area_->SetPointerTarget(true);
  is_image_shown_ = true;
  is_in_transition_ = true;
  transition_start_time_ = Time::Now();
}

void StateAlbum::CloseViewer() {
  img_contents_area_->SetPointerTarget(false);
  // The flag drops at once but the transition keeps IsBrowsing false, so nothing can be selected
  // or turned until the fade ends. The texture stays set, as it is still visible while fading.
  is_image_shown_ = false;
  is_in_transition_ = true;
  transition_start_time_ = Time::Now();
  item_image_index_ = NONE;
  // However the viewer closes, the pointer comes back with it.
  Cursor().ShowCustomCursor(true);
}

void StateAlbum::OnButtonCancel() {
  if (IsFading() || is_in_transition_) return;
  Sound().PlayButtonClick2();
  // Cancel goes back one level at a time: from a picture to the album, and from the album to the
  // extras.
  if (!is_image_shown_) return ReturnToExtras();
  RefreshItemButtons();
  ShowImage({});
}

void StateAlbum::ReturnToExtras() {
  if (IsBrowsing()) LeaveBy(back_, STATE_EXTRAS);
}

void StateAlbum::SwitchToEvents() {
  if (IsBrowsing()) LeaveBy(to_events_, STATE_EVENTS);
}
