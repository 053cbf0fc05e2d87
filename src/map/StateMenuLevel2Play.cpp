// The map's life cycle as the player meets it: entering, each frame, the commands, and leaving.
#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "dialog/Message.h"
#include "dialog/MessageManager.h"
#include "dialog/SaveLoadListManager.h"
#include "dialog/SideMenuManager.h"
#include "dialog/StoryManager.h"
#include "dialog/TutorialManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "extras/music/NowPlaying.h"
#include "framework/GameConfig.h"
#include "input/PadHandler.h"
#include "map/MapView.h"
#include "map/StateMenuLevel2.h"

#include "map/ConsoleInputHandlerStateMenuLevel2.h"
#include "map/cursor/CursorSearch.h"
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
#include "services/SpineManager.h"
#include "services/utility/Platform.h"
#include "services/utility/Story.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

// Rows are tried from top to bottom and the first whose story has been read wins. The null story
// of the last row matches without a check, so the search cannot come out empty.
struct MusicRule {
  const char* story;  // read; null for the last row
  const char* track;
  int title_music;  // 0 leaves the title's music alone
};
// The order is the priority. With both SEARCH_AFTER and SWITCHING read, "broken_dreams_1" plays
// and the title's music stays as it was, because the earlier row ends the search.
constexpr MusicRule MUSIC_RULES[] = {
    {story::GOOD_FAREWELL, "chains_piano", 3},
    {story::SEARCH_AFTER, "broken_dreams_1", 0},
    {story::GOOD_CLOSING, "broken_dreams_3", 0},
    {story::SWITCHING, "STORY", 2},
    {nullptr, "LETTER", 1},
};
// A kept track that is the same piece as the map's own music already playing, which then is left alone.
constexpr std::pair<std::string_view, std::string_view> KEPT_ALONGSIDE[] = {{"lost_memories", "STORY"},
                                                                            {"new_life", "LETTER"}};
// Screens after which the map centres the saved letter.
constexpr int CENTRING_FROM[] = {UIManager::STATE_LOADGAMEDATA, UIManager::STATE_LETTER, UIManager::STATE_PLAY,
                                 UIManager::STATE_STORY, UIManager::STATE_VIDEOPLAYBACK};

}  // namespace

void StateMenuLevel2::EnterState() {
  StateBase::EnterState();
  ShowControls();
  ::Cursor().ShowCustomCursor(true);
  handler_->Push();
  cursor_->Reset();
  const int previous = Ui().PreviousState();
  // A game that has just been loaded is not saved again on arrival; coming from any other screen
  // is a point to save at.
  if (previous != STATE_LOADGAMEDATA) {
    DataSaver::TryAutoSave();
    DataSaver::TrySaveSystemData();
  }
  camera_->Reset();
  Find("CanvasChild/ZoomOutMask").SetActive(false);
  lines_->HideForInLevelConnectingLines();
  // Leaving during a zoom can strand blocks in this list, since it is emptied when a zoom ends and
  // Update does nothing while the map is inactive.
  levels_to_generate_hint_lines_.clear();
  ShowLevelInformation(nullptr, false);
  mailbox_->UpdateLevelsToUnlock();
  InitInLevelConnectingLines();
  ChooseMusic();

  // Three cases in order of weight: a tutorial that takes over the entry hides the mailbox,
  // ordinary play shows it if due, and when only the gods' mails are enabled waiting mail is
  // picked at once, without a click on the mailbox.
  if (Tutorials().CheckEnterMenu()) {
    mailbox_->HideAll();
  } else if (!Utility::AreGodsMailsEnabledOnly()) {
    ShowMailboxIfDue();
  } else {
    mailbox_->HideAll();
    if (mailbox_->Queue().HasWaiting()) PickMails();
  }
  UpdateRestTime();
  leave_->EnableLeave(Stories().SatisfyBestFinalEnding());

  // A saved position on a god's mail no longer serves after the good farewell. It is replaced by
  // the first letter of the first shown column that is neither HERON nor GAP and has letters. This
  // must come before the centring below, which reads the two saved ids.
  if (Save().GetStoryRead(story::GOOD_FAREWELL) && Utility::IsGodsMail(Save().GetLastLevelId())) {
    for (int column = 0; column < static_cast<int>(grid_->Columns().size()); ++column) {
      const LevelCharacterBlocksLogicV5& c = grid_->Columns()[static_cast<size_t>(column)];
      if (c.name_code == person::HERON || c.name_code == person::GAP || !IsColumnShown(column) ||
          c.GetLevels().empty()) {
        continue;
      }
      Save().SetLastLevelId(grid_->GetBlock(c.GetLevels().front()).level_id);
      Save().SetLastNameCode(c.name_code);
      break;
    }
  }
  // Centres at once, with no glide. Coming from a screen outside the list, the remembered block is
  // kept, unless it no longer exists.
  if (std::ranges::find(CENTRING_FROM, previous) != std::end(CENTRING_FROM) || !last_interacted_level_) {
    MoveToLastSavedLevel(0);
  }
  // Runs after the camera is reset and placed, because the buttons depend on its scale.
  Refresh();
  Hide(false, EFFECT_FADE);
}

void StateMenuLevel2::ShowMailboxIfDue() {
  // The gods' mails are checked here as well as in EnterState, because the end of a zoom calls
  // this without having checked.
  if (!Utility::AreGodsMailsEnabledOnly() && Save().GetDoubleS(level::FIRST)) {
    AnimateGod(0);
  } else {
    mailbox_->HideAll();
  }
}

void StateMenuLevel2::ChooseMusic() {
  // After the good ending a track chosen in the music player plays on here, unless a saved game was just loaded.
  auto* player = dynamic_cast<NowPlaying*>(Ui().GetState(UIManager::STATE_MUSICS));
  // All four conditions are needed: the music screen exists, the ending is the good one, no save
  // was just loaded, and the player has a track chosen.
  const bool keep = player && Save().GetEnding() == ENDING_GOOD && Ui().PreviousState() != STATE_LOADGAMEDATA &&
                    !player->PlayingMusic.empty();
  if (keep) {
    const std::string current = Sound().CurMUName();
    // With "new_life" kept and "LETTER" already sounding, nothing is restarted. If "LETTER" is
    // current but has stopped, the kept track is played.
    const bool already = Sound().CurMU().IsPlaying() && std::ranges::any_of(KEPT_ALONGSIDE, [&](const auto& pair) {
                           return player->PlayingMusic == pair.first && current == pair.second;
                         });
    if (!already) Sound().PlayMU(player->PlayingMusic, false, 0, 0, true);
    return;
  }
  // The choice made in the music player is forgotten here, so that the next visit does not take it
  // up again.
  if (player) {
    player->IsMusicsPlaying = false;
    player->PlayingMusic.clear();
  }
  for (const MusicRule& rule : MUSIC_RULES) {
    // A null story skips the check, which makes the last row the fallback.
    if (rule.story && !Save().GetStoryRead(rule.story)) continue;
    Sound().PlayMU(rule.track, false, 0, 0, true);
    if (rule.title_music > 0) Save().SetTitleScreenBackgroundMusic(rule.title_music);
    return;
  }
}

void StateMenuLevel2::UpdateRestTime() {
  // The countdown shows from the COUNTDOWN story until either GOOD_FAREWELL or BAD_CLOSING has
  // been read.
  show_rest_time_ = Save().GetStoryRead(story::COUNTDOWN) && !Save().GetStoryRead(story::GOOD_FAREWELL) &&
                    !Save().GetStoryRead(story::BAD_CLOSING);
  // Once the time has run out and GOOD_CLOSING has been read, the flag is dropped. That also keeps
  // Update from starting an ending again, since its check for zero runs under this flag.
  if (show_rest_time_ && Save().RestTimeZero() && Save().GetStoryRead(story::GOOD_CLOSING)) show_rest_time_ = false;
  if (Text* text = rest_time_.Get()) {
    text->SetEnabled(show_rest_time_);
    if (show_rest_time_) text->SetText(ConvertRestTime(Save().GetRestTime()));
  }
  // Ticks only while time is left; LeaveState stops the sound.
  if (show_rest_time_ && !Save().RestTimeZero()) Sound().PlayRestTimeTickTock();
}

void StateMenuLevel2::Update() {
  StateBase::Update();
  // Everything below, the countdown and the held directions included, stands still while the map
  // is not the active screen.
  if (!IsActive()) return;
  const float delta = Time::Delta();
  for (const auto& block : blocks_) block->Update();
  switcher_->Update();
  lines_->Update(Time::Now());
  UpdateSquares(delta);
  // The state before and after the camera's update is compared to catch the one frame in which a
  // zoom finishes, so OnZoomEnded runs once for each zoom that ends here.
  const bool was_zooming = camera_->IsZooming();
  camera_->Update(delta);
  if (was_zooming && !camera_->IsZooming()) OnZoomEnded();
  // Also for letters put on the map since the view last moved.
  OnMenuLevelMoved();

  if (show_rest_time_) {
    if (Text* text = rest_time_.Get()) text->SetText(ConvertRestTime(Save().GetRestTime()));
    // An ending waits until the side menu, the save list and the mailbox are closed. The best
    // final ending comes first, and only without it are the other stories asked.
    if (Save().RestTimeZero() && !InModal()) {
      if (Stories().SatisfyBestFinalEnding()) {
        Stories().StartBestFinalEndingDirectly();
      } else if (Stories().CheckEnterMenu()) {
        Ui().ChangeState(STATE_STORY);
      } else {
        LogError("Rest time is Zero but no story condition avalid.");
      }
    }
  }
  // Tab stands in for the pad's right shoulder button, and Shift with Tab for the left one.
  if (Input::KeyPressed(Key::Tab)) {
    Input::KeyHeld(Key::LeftShift) || Input::KeyHeld(Key::RightShift) ? OnButtonTriggerL1() : OnButtonTriggerR1();
  }

  // Directions held during a zoom or an unlocking are released rather than skipped, so that the
  // cursor does not run on by itself afterwards.
  if (camera_->IsZooming()) {
    cursor_->ReleaseAll();
  } else if (LevelBlockLogicV5* pending = mailbox_->UnlockingLevelWithBlockingMessage.Get()) {
    cursor_->ReleaseAll();
    // The veil lifts once it is fully up; lifted any earlier, it would stay for ever.
    const Message* veil = Messages().CurrentMessage();
    if (pending->IsShown() && veil && veil->type_ == MessageType::Blocking && veil->state_ == Message::STATE_SHOWN) {
      // Cleared first: lifting the veil delivers the next god's mail, which waits for a block of its own.
      mailbox_->UnlockingLevelWithBlockingMessage = nullptr;
      Messages().ReleaseBlockingMessage();
    }
  } else {
    if (cursor_->IsHeld(Direction::LEFT)) OnButtonHeldLeft();
    if (cursor_->IsHeld(Direction::RIGHT)) OnButtonHeldRight();
    if (cursor_->IsHeld(Direction::DOWN)) OnButtonHeldDown();
    if (cursor_->IsHeld(Direction::UP)) OnButtonHeldUp();
  }
  cursor_->Update(delta);
  if (Utility::UseConsolePlatformControls()) cursor_->UpdateSticks(delta);
}

void StateMenuLevel2::OnMenuLevelMoved(Vec2) {
  const float scale = camera_->Scale();
  const Vec2 position = camera_->AreaPosition();
  // Culling is redone only when the scale, the position or the number of blocks has changed. The
  // count is part of the test because a new letter needs its visibility set even if the view
  // stands still.
  if (scale == culled_scale_ && position == culled_position_ && culled_blocks_ == blocks_.size()) return;
  culled_scale_ = scale;
  culled_position_ = position;
  culled_blocks_ = blocks_.size();
  camera_->UpdateAntiJitterPos();
  // The view in cells, with a margin so that nothing pops in at the edges.
  const Vec2 view = Find("CanvasChild/ScrollView").Size();
  // Area units are turned into cells by undoing the scale and dividing by GRID. At scale 0.5 an
  // area x of -400 puts the left edge at 800 units. The area's y grows as the view goes down, so
  // top and bottom need no change of sign.
  const float left = -position.x / scale / GRID - CULLING_MARGIN;
  const float right = (-position.x + view.x) / scale / GRID + CULLING_MARGIN;
  const float top = position.y / scale / GRID - CULLING_MARGIN;
  const float bottom = (position.y + view.y) / scale / GRID + CULLING_MARGIN;
  const auto overlaps = [&](Cell min, Cell max) {
    // A cell m reaches from m to m + 1, hence the 1 added on the far side: with a left edge of
    // 4.7, cell 4 still overlaps. Blocks pass the same cell twice, lines the two corners of their
    // bounds.
    return max.m + 1 >= left && min.m <= right && max.n + 1 >= top && min.n <= bottom;
  };
  for (const auto& block : blocks_) {
    const Cell at = block->WorldPosition();
    block->SetInView(overlaps(at, at));
  }
  for (const auto& line : lines_->All()) line->SetInView(overlaps(line->MinCell(), line->MaxCell()));
  UpdateCharactersPositionY();
}

void StateMenuLevel2::UpdateCharactersPositionY() {
  // Scrolled far enough down, the portraits follow the view so that they stay at its top.
  const float scrolled = camera_->AreaPosition().y / camera_->Scale();
  // Zero until the scroll passes the threshold, then the negative of the excess: 30 units past it
  // gives an offset of -30.
  const float offset = std::min(0.0f, LevelCharacterLogicV6::MAGIC_NUMBER_FOR_NAMES_IN_TOP - scrolled);
  for (const auto& character : level_characters_) {
    // Locked characters are left where they are.
    if (!character->locked_) character->SetOffset(offset);
  }
  for (const Ref<Node>& border : border_headers_) {
    // Measured from the stored base height, not from the current one, so that repeated calls do
    // not add up.
    if (Node* node = border.Get()) node->SetAnchoredPosition({node->AnchoredPosition().x, border_headers_y_ + offset});
  }
}

float StateMenuLevel2::LeaveState() {
  StateBase::LeaveState();
  cursor_->Reset();
  // Undoes the Push made in EnterState; the two must stay paired.
  handler_->Remove();
  // A switch that was under way is dropped unsaved, so that the map comes back as it was.
  switcher_->Abort();
  Sound().StopRestTimeTickTock();
  Hide(true, EFFECT_FADE);
  // The time returned matches the fade started by Hide.
  return FADE_TIME;
}

void StateMenuLevel2::LeftState() {
  StateBase::LeftState();
  // The header and side menu bundles are kept when a letter opens and given up on the way to any
  // other screen.
  if (Ui().NextState() != STATE_LETTER) {
    Bundles().UnloadAssetBundle("ui-menulevel-headers.bundle", true);
    Bundles().UnloadAssetBundle("ui-sidemenu.bundle", true);
  }
  Bundles().UnloadUnusedAssets();
}

// The caller's third argument is ignored; the base class is given true whatever was passed.
void StateMenuLevel2::Hide(bool hide, Effect effect, bool) { StateBase::Hide(hide, effect, true); }

// Update asks this before it lets the end of the countdown change the screen.
bool StateMenuLevel2::InModal() const { return SideMenu().IsOpen() || SaveLoadList().IsOpened() || mailbox_->IsOpen(); }

// Also answers while there is no switcher yet, and then says that no switching is under way.
bool StateMenuLevel2::IsInEndingSwitchingMode() const { return switcher_ && switcher_->IsRunning(); }

std::string StateMenuLevel2::SwithingEndingsOfLevelId() const { return switcher_ ? switcher_->LevelId() : ""; }

const std::vector<std::string>& StateMenuLevel2::LevelsToUnlock() const { return mailbox_->Queue().Waiting(); }

void StateMenuLevel2::PickMails() {
  // One delivery at a time: a call during a delivery, or with nothing waiting, has no effect.
  if (mailbox_->Queue().IsDelivering() || !mailbox_->Queue().HasWaiting()) return;
  mailbox_->Pick();
}

void StateMenuLevel2::AnimateGod(float duration) { mailbox_->AnimateGod(duration); }

// On a computer a pad can come and go between visits; elsewhere the controls are those the map was made with.
void StateMenuLevel2::ShowControls() {
  const bool pad = Utility::UseConsolePlatformControls();
  if (Utility::IsPC()) {
    if (Node* controls = pad_controls_.Get()) controls->SetActive(pad);
    if (Node* controls = pointer_controls_.Get()) {
      // Pad and pointer controls exclude each other. This is only the coarse choice; Refresh
      // narrows it by zoom level and ending switching, which is why OnPadLost calls both, in this
      // order.
      controls->SetActive(!pad);
      if (Node* clear = controls->Find("ClearSaveData"); clear && !GameConfig::Instance().RELEASE_ON)
        clear->SetActive(!pad);
    }
    for (const char* zoom : {"CanvasChild/ButtonZoomOut", "CanvasChild/ButtonZoomIn"}) Find(zoom).SetActive(!pad);
  }
  cursor_->ShowFrame(pad);
}

void StateMenuLevel2::OnPadLost() {
  ShowControls();
  Refresh();
}

// Brings the buttons into line with the zoom level, the switching of endings and the input in use.
// It keeps no state of its own, so anything that changes one of these has to call it again.
void StateMenuLevel2::Refresh() {
  // Scale 1 is the close-up view; the menu, back and quick find buttons are offered there and
  // nowhere else.
  const bool zoomed_in = camera_->Scale() == 1;
  const bool switching = IsInEndingSwitchingMode();
  const bool gods_only = Utility::AreGodsMailsEnabledOnly();
  if (Node* controls = pointer_controls_.Get()) {
    // Quick find does nothing zoomed out or while endings are switched, so it steps aside with the menu.
    for (const char* entry : {"Options", "Back", "QuickFind"}) {
      if (Node* node = controls->Find(entry)) node->SetActive(!switching && !camera_->IsZooming() && zoomed_in);
    }
  }
  if (Node* controls = pad_controls_.Get()) controls->SetActive(Utility::UseConsolePlatformControls() && !switching);
  if (Utility::UseConsolePlatformControls() && !switching) RefreshConsoleTips();
  Node& zoom_out = Find("CanvasChild/ButtonZoomOut");
  Node& zoom_in = Find("CanvasChild/ButtonZoomIn");
  // Both start hidden, so that a zoom under way or a switching of endings leaves them off without
  // a case of its own.
  zoom_out.SetActive(false);
  zoom_in.SetActive(false);
  // The handheld has no triggers to zoom with, but a screen to touch.
  if (!switching && !camera_->IsZooming() && (Utility::UseGeneralPlatformControls() || Utility::IsPlayStationVita())) {
    const float scale = camera_->Scale();
    // Close up the button shows unless only the gods' mails are enabled. Further out it shows
    // until the scale has come down to ZOOM2_SCALE_RATE, where there is nothing further to zoom
    // out to.
    zoom_out.SetActive(zoomed_in ? !gods_only : !gods_only && scale > MapCamera::ZOOM2_SCALE_RATE);
    zoom_in.SetActive(!zoomed_in && !gods_only && scale < 1);
  }
  // The row of buttons closes up from the right, whichever of them show.
  float x = zoom_out.AnchoredPosition().x;
  // After the menu come quick find and back, which are the pointer's alone.
  const bool pointer = Utility::UseGeneralPlatformControls() && pointer_controls_;
  Node* options = pointer ? pointer_controls_->Find("Options") : nullptr;
  Node* quick_find = pointer ? pointer_controls_->Find("QuickFind") : nullptr;
  Node* back = pointer ? pointer_controls_->Find("Back") : nullptr;
  // Hidden buttons take no place. With zoom out hidden, the next visible button takes its x, and
  // the one after stands BUTTONS_INTERVAL further left. The zoom out button comes first and so is
  // set to its own x, which keeps the row from drifting between calls.
  for (Node* button : {&zoom_out, &zoom_in, options, quick_find, back}) {
    if (!button || !button->IsActive()) continue;
    button->SetAnchoredPosition({x, BUTTONS_ROW_Y});
    x -= BUTTONS_INTERVAL;
  }
}

// Lookups and centring

LevelBlockLogicV5* StateMenuLevel2::GetLevelBlockLogic(std::string_view name_code, std::string_view level_id) const {
  // Lookups made before the map has been built find nothing instead of failing.
  if (!grid_ || blocks_.empty()) return nullptr;
  const int index = grid_->FindBlock(name_code, level_id);
  // The grid's index is used directly for blocks_, so both must keep the same order. A block known
  // to the grid but absent from blocks_ makes at() throw.
  return index < 0 ? nullptr : blocks_.at(static_cast<size_t>(index)).get();
}

LevelBlockLogicV5* StateMenuLevel2::LastInteractedLevel() const { return last_interacted_level_.Get(); }
void StateMenuLevel2::SetLastInteractedLevel(LevelBlockLogicV5* lbl) { last_interacted_level_ = lbl; }

void StateMenuLevel2::MoveTo(LevelBlockLogicV5* lbl, float duration, bool update_selection,
                             bool move_camera_as_zoom_level_zero) {
  // Null is accepted, so callers can hand over the result of a lookup unchecked.
  if (!lbl) return;
  camera_->MoveTo(lbl->Centre(), duration, move_camera_as_zoom_level_zero);
  // Without update_selection only the camera moves; the frame and the remembered block stay with
  // the player's last choice.
  if (update_selection) {
    cursor_->PlaceFrame(lbl->Centre(), duration);
    last_interacted_level_ = lbl;
  }
}

void StateMenuLevel2::MoveToLastSavedLevel(float duration) {
  LevelBlockLogicV5* saved = GetLevelBlockLogic(Save().GetLastNameCode(), Save().GetLastLevelId());
  // A saved letter that is gone or locked gives way to the first one, so the view does not centre
  // on a block that cannot be chosen.
  if (!saved || saved->IsLocked()) saved = GetLevelBlockLogic(person::NELL, level::FIRST);
  MoveTo(saved, duration, true, true);
}

void StateMenuLevel2::MoveToLastInteractedLevel(float duration) {
  LevelBlockLogicV5* last = last_interacted_level_.Get();
  // The remembered block may have been destroyed or locked since it was chosen; then the saved
  // letter decides.
  last && !last->IsLocked() ? MoveTo(last, duration, true, true) : MoveToLastSavedLevel(duration);
}

// Opens the letter's windows, or closes them when given null. A call during a window's animation
// is dropped, not queued, so the selection then stays as it was.
void StateMenuLevel2::ShowLevelInformation(LevelBlockLogicV5* lbl, bool hide_with_animation) {
  // A window that is opening or closing finishes first, so that two clicks cannot tangle their animations.
  if (windows_->IsBusy()) return;
  if (!lbl) {
    windows_->Hide(hide_with_animation);
    Refresh();
    return;
  }
  mailbox_->Close();
  // Chosen from afar, the letter is zoomed in on and comes to rest in the middle.
  const bool from_afar = camera_->ZoomLevel() == 1;
  if (from_afar) BeginZooming(0, lbl);
  // Asked before Show, because it concerns what the windows hold up to now: true when this letter
  // already has one of them, as another side of the letter on view.
  const bool another_side = windows_->HoldsLetter() && windows_->WindowOf(lbl) > 0;
  windows_->Show(lbl);
  // The chosen side's window in front of the others, and the names in front of them all.
  for (const int window : another_side ? std::vector<int>{windows_->WindowOf(lbl)} : std::vector<int>{3, 2, 1}) {
    // Each move puts a holder in front of those before it, so the order 3, 2, 1 leaves window 1
    // foremost.
    if (Node* holder = windows_->Window(window).GetNode().Parent()) holder->MoveToFront();
  }
  if (Node* headers = header_parent_.Get()) headers->MoveToFront();
  // The zoom already carries the camera to the letter, so only the frame is placed; a second
  // camera move would compete with it.
  if (from_afar) {
    cursor_->PlaceFrame(lbl->Centre(), 0);
  } else {
    MoveTo(lbl, MOVE_TO_LEVEL_BLOCK, true, true);
  }
  last_interacted_level_ = lbl;
  Refresh();
}

std::vector<int> StateMenuLevel2::SelectableColumns() const {
  std::vector<int> columns;
  const bool gods_only = Utility::AreGodsMailsEnabledOnly();
  for (int column = 0; column < static_cast<int>(grid_->Columns().size()); ++column) {
    const bool gods = grid_->Columns()[static_cast<size_t>(column)].name_code == person::HERON;
    // In the gods' mode just HERON's columns qualify, otherwise just the others.
    // OnLevelBlockClicked applies the same split to clicks.
    if (IsColumnShown(column) && gods == gods_only) columns.push_back(column);
  }
  return columns;
}

// Commands

bool StateMenuLevel2::IsLevelInformationAllowed() const {
  // Level 1 is allowed, so a letter can be chosen from there; the furthest level is not.
  return !camera_->IsZooming() && camera_->ZoomLevel() < MapCamera::AREA_ZOOM_LEVEL_MAX;
}

void StateMenuLevel2::OnLevelBlockClicked(LevelBlockLogicV5& block) {
  // An open mailbox does not stand in the way: opening a letter closes it.
  if (IsFading() || IsInEndingSwitchingMode() || SideMenu().IsOpen() || SaveLoadList().IsOpened() ||
      !IsLevelInformationAllowed()) {
    return;
  }
  const bool gods_column = block.name_code_ == person::HERON;
  // A click on the wrong kind of letter for the current mode is answered with a sound and nothing
  // else.
  if (gods_column != Utility::AreGodsMailsEnabledOnly()) {
    Sound().PlayBoop();
    return;
  }
  // The god's last mail, once answered, is told rather than opened.
  if (gods_column && block.level_id_ == level::HERON_LAST && Save().GetDoubleS(level::HERON_LAST)) {
    Sound().PlayPaperSlide();
    Tutorials().StartTutorialDirectly(tutorial::T71);
    return;
  }
  Sound().PlayPaperSlide();
  ShowLevelInformation(&block, false);
}

void StateMenuLevel2::OpenLetter(LevelBlockLogicV5& block) {
  // Not from afar, where the windows are on their way out.
  if (IsFading() || IsInEndingSwitchingMode() || !IsLevelInformationAllowed()) return;
  if (!block.CanBeRead()) {
    Sound().PlayBoop();
    return;
  }
  Sound().PlayPageTurn();
  // Saved before the screen changes: coming back from the letter, EnterState centres the map on
  // these two ids.
  Save().SetLastLevelId(block.level_id_);
  Save().SetLastNameCode(block.name_code_);
  Ui().SelectLetter(block.level_id_, block.name_code_);
}

void StateMenuLevel2::OnLevelAreaPointerClick(const PointerEvent& event) {
  // A drag can end in a click too. Both the event's flag and the map's own are checked, so that
  // dragging does not close an open letter.
  if (!event.dragging && !area_dragging_) OnLevelAreaClick(&event);
}

void StateMenuLevel2::OnLevelAreaClick(const PointerEvent* event) {
  if (IsFading() || IsInEndingSwitchingMode() || camera_->IsZooming()) return;
  // A missing event counts as a left click.
  const bool right = event && event->button == PointerButton::Right;
  if (camera_->IsZoomedOut()) {
    // From afar a click comes back close up where it points; the right button steps further out.
    if (right && camera_->ZoomLevel() == MapCamera::AREA_ZOOM_LEVEL_MAX) return;
    Sound().PlayBlockPutDown();
    // The left button returns straight to level 0 from any distance, while the right one goes to
    // the furthest level.
    right ? BeginZooming(MapCamera::AREA_ZOOM_LEVEL_MAX) : BeginZooming(0, nullptr, event);
    Refresh();
    return;
  }
  if (windows_->HoldsLetter() && windows_->IsBusy()) return;
  // Close up, the right button puts the letter and the mailbox away and steps out to level 1
  // around the pointer.
  if (right) {
    Sound().PlayBlockPutDown();
    ShowLevelInformation(nullptr, true);
    if (mailbox_->IsOpen()) mailbox_->Close();
    mailbox_->HideAll();
    BeginZooming(1, nullptr, event);
    Refresh();
    return;
  }
  if (mailbox_->IsOpen()) {
    mailbox_->Close();
  } else if (windows_->HoldsLetter()) {
    Sound().PlayBlockPutDown();
  }
  ShowLevelInformation(nullptr, true);
}

void StateMenuLevel2::OnMailboxClicked() { mailbox_->OnClicked(); }

void StateMenuLevel2::OnMenuLevelZoomIn() {
  if (IsFading() || IsInEndingSwitchingMode() || mailbox_->IsOpen() || camera_->IsZooming()) return;
  // An open letter is put away first, even if the map turns out to be at its nearest level
  // already.
  if (windows_->HoldsLetter()) ShowLevelInformation(nullptr, true);
  if (camera_->ZoomLevel() == MapCamera::AREA_ZOOM_LEVEL_MIN) {
    Sound().PlayBoop();
    return;
  }
  Sound().PlayButtonClick2();
  // One level at a time, so from level 2 this leads to level 1, unlike a click on the map, which
  // goes to 0.
  BeginZooming(camera_->ZoomLevel() - 1);
  Refresh();
}

void StateMenuLevel2::OnMenuLevelZoomOut() {
  if (IsFading() || IsInEndingSwitchingMode() || mailbox_->IsOpen() || camera_->IsZooming()) return;
  if (windows_->HoldsLetter()) ShowLevelInformation(nullptr, true);
  if (camera_->ZoomLevel() == MapCamera::AREA_ZOOM_LEVEL_MAX) {
    Sound().PlayBoop();
    return;
  }
  Sound().PlayButtonClick2();
  BeginZooming(camera_->ZoomLevel() + 1);
  // The mailbox stands over the map only when it is seen close up.
  if (mailbox_->IsOpen()) mailbox_->Close();
  mailbox_->HideAll();
  Refresh();
}

// Prepares the hint lines for the target level, then starts the camera. A focus outranks the
// pointer, and the pointer a plain zoom. ZoomInOn is not told the level, so a focus belongs with
// level 0.
void StateMenuLevel2::BeginZooming(int level, const LevelBlockLogicV5* focus, const PointerEvent* pointer) {
  if (level == 0) {
    HideInLevelHintLines(level);
    RemoveDynamicHintLines(level);
    // On the way in no lines are wanted, so blocks still queued for them are dropped.
    levels_to_generate_hint_lines_.clear();
  } else if (camera_->ZoomLevel() == 0) {
    RemoveDynamicHintLines(level);
    levels_to_generate_hint_lines_.clear();
    // On leaving the close-up view the blocks not yet enabled are only noted; their lines are made
    // in OnZoomEnded. Between two outer levels neither branch runs and existing lines stay.
    for (LevelBlockLogicV5* block : all_levels_) {
      if (!block->IsEnabled()) levels_to_generate_hint_lines_.emplace_back(block);
    }
  }
  // Under the pointer a veil tells that the map cannot be dragged.
  if (Utility::UseGeneralPlatformControls()) Find("CanvasChild/ZoomOutMask").SetActive(true);
  if (focus) {
    camera_->ZoomInOn(focus->Centre());
  } else if (pointer) {
    camera_->ZoomAt(level, pointer->position);
  } else {
    camera_->BeginZooming(level);
  }
}

void StateMenuLevel2::HideInLevelHintLines(int level) {
  if (level <= 1) lines_->HideForInLevelConnectingLines();
}

void StateMenuLevel2::RemoveDynamicHintLines(int level) {
  if (level <= 1) lines_->DestroyLayer(MapLines::DYNAMIC);
}

void StateMenuLevel2::OnZoomEnded() {
  // The veil raised for the zoom stays up at the end only for the pointer and only where the map
  // cannot be dragged.
  Find("CanvasChild/ZoomOutMask").SetActive(Utility::UseGeneralPlatformControls() && !camera_->CanDrag());
  // The mailbox stands over the map again once it is close up.
  if (camera_->ZoomLevel() == 0) ShowMailboxIfDue();
  if (camera_->ZoomLevel() > 0) {
    lines_->ShowForInLevelConnectingLines();
    for (const auto& block : levels_to_generate_hint_lines_) {
      // The queue holds weak entries, and a block destroyed during the zoom is skipped.
      if (LevelBlockLogicV5* waiting = block.Get()) windows_->CreateHintLine(*waiting);
    }
    levels_to_generate_hint_lines_.clear();
  }
  // The buttons were withheld during the zoom and come back here.
  Refresh();
}

void StateMenuLevel2::OnLevelAreaScroll(const PointerEvent& event) {
  // The wheel scrolls the map as far as the zoom level lets it be dragged.
  Find<ScrollView>("CanvasChild/ScrollView").OnWheel(event);
}

void StateMenuLevel2::OnLevelAreaInitializePotentialDrag(const PointerEvent& event) {
  // Each press starts afresh, so a drag whose end never arrived cannot swallow later clicks.
  area_dragging_ = false;
  Find<ScrollView>("CanvasChild/ScrollView").OnInitializePotentialDrag(event);
}

void StateMenuLevel2::OnLevelAreaBeginDrag(const PointerEvent& event) {
  area_dragging_ = true;
  Find<ScrollView>("CanvasChild/ScrollView").OnBeginDrag(event);
}

void StateMenuLevel2::OnLevelAreaDrag(const PointerEvent& event) {
  Find<ScrollView>("CanvasChild/ScrollView").OnDrag(event);
}

void StateMenuLevel2::OnLevelAreaEndDrag(const PointerEvent& event) {
  Find<ScrollView>("CanvasChild/ScrollView").OnEndDrag(event);
  // The click that ends the drag has come before; a later press beside the map clears nothing.
  area_dragging_ = false;
}

void StateMenuLevel2::OnLeaveClicked() { leave_->OnClicked(); }
void StateMenuLevel2::OnLeaveHovered() { leave_->OnHovered(); }
void StateMenuLevel2::OnLeaveExit() { leave_->OnExit(); }

void StateMenuLevel2::OpenSideMenu() {
  if (IsFading() || IsInEndingSwitchingMode() || camera_->IsZoomedOut()) return;
  // The menu does not open while the left stick is steering the cursor.
  if (cursor_->IsLeftStickMoving()) {
    Sound().PlayBoop();
    return;
  }
  Sound().PlayPaperSlide();
  SideMenu().OpenSideMenu();
}

void StateMenuLevel2::QuickFind() {
  if (IsFading() || IsInEndingSwitchingMode() || camera_->IsZoomedOut()) return;
  Sound().PlayButtonClick2();
  // Filled in the order of all_levels_, so that a position in one is a position in the other;
  // GridIndex and the result below rely on it.
  std::vector<bool> targets;
  const std::vector<int> columns = SelectableColumns();
  for (LevelBlockLogicV5* block : all_levels_) {
    const int column = block->GetCharacter();
    // A block still hidden is a letter that waits in the mailbox.
    targets.push_back(block->IsShown() && !block->IsLocked() && !Save().GetDoubleS(block->level_id_) &&
                      std::ranges::find(columns, column) != columns.end());
  }
  LevelBlockLogicV5* selected = last_interacted_level_.Get();
  const int index = selected ? selected->GridIndex() : -1;
  // The selected letter counts as a find only while window 1 is empty. With a letter open, the
  // search goes on to the next one, so repeated presses walk through the targets.
  const std::optional<int> found = ::QuickFind(targets, index, !windows_->Window(1).LevelBlockLogic());
  // With no target left, the selected letter is used again.
  LevelBlockLogicV5* answer = found ? all_levels_[static_cast<size_t>(*found)] : selected;
  if (!answer) return;
  // A letter already in a window is only moved to; any other is opened.
  windows_->WindowOf(answer) > 0 ? MoveTo(answer, 0.5f, true, true) : ShowLevelInformation(answer, true);
}

void StateMenuLevel2::ReturnToTitle() {
  if (IsFading() || camera_->IsZoomedOut()) return;
  Sound().PlayButtonClick1();
  Messages().AddConfirmMessage(LocalizeWithPlatformSupport("UI", "levels", "MESSAGE_RETURN_TO_TITLE").value_or(""),
                               [this] { ConfirmReturnToTitle(); });
}

void StateMenuLevel2::ConfirmReturnToTitle() {
  // Checked again, because a fade or a zoom may have begun while the question was on screen.
  if (IsFading() || camera_->IsZoomedOut()) return;
  ShowLevelInformation(nullptr, true);
  Ui().ChangeState(STATE_START);
}

void StateMenuLevel2::OnBackOrCancelEndingSwitchingMode() { switcher_->OnBackOrCancelEndingSwitchingMode(); }

void StateMenuLevel2::OnBack() {
  IsInEndingSwitchingMode() ? switcher_->OnBackOrCancelEndingSwitchingMode() : ReturnToTitle();
}

void StateMenuLevel2::OnRevealStarted(const Message& message) {
  LevelBlockLogicV5* block = message.lbl_.Get();
  if (!block) return;
  // Other kinds of message only play the animation; they change neither the block's state nor the
  // view.
  if (message.type_ != MessageType::Unlock) return StartUnlockLevelAnimation(*block);
  // The block takes its new state over whichever screen the message shows; the view only moves to it on the map.
  Data().CheckBlockEnabled(block->level_id_, block->side_) ? block->Enable() : block->Disable();
  // Set after the block's new state, which it reads: a disabled block gets no chains.
  block->SetChains(block->IsEnabled() && IsChained(block->level_id_, block->side_));
  if (!IsActive()) return;
  StartUnlockLevelAnimation(*block);
  // The camera goes to the unlocked block, but the cursor and the remembered letter stay put.
  MoveTo(block, MOVE_TO_LEVEL_BLOCK_WHEN_UNLOCKING, false, true);
}

void StateMenuLevel2::OnRevealDismissed(const Message& message) {
  if (LevelBlockLogicV5* block = message.lbl_.Get()) FinishUnlockLevelAnimation(*block);
  // Cleared even if the block is gone; otherwise Update would go on releasing the held directions.
  mailbox_->UnlockingLevelWithBlockingMessage = nullptr;
}
