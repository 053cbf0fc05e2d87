/*
 * Runs the music screen: a list of tracks that can be bought and played, beside a record for the
 * one that is playing. The class holds the sorted track ids and asks the save which are unlocked.
 * It ties together list_ for the rows and the cursor, jukebox_ for playback and record_player_ for
 * the cover and title, which reach each other through callbacks handed over in Init. Track numbers
 * are positions in the sorted list, so EnterState sorts the ids before anything else uses them.
 */
#include "extras/StateMusics.h"

#include "data/DataManager.h"
#include "dialog/MessageManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "extras/music/Jukebox.h"
#include "extras/music/MusicsItem.h"
#include "extras/music/RecordPlayer.h"
#include "extras/music/TrackList.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "services/SoundManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"
#include "shell/SharedPictures.h"
#include "text/Collation.h"
#include "text/Localize.h"

using namespace engine;

namespace {

using Mode = Jukebox::MusicsRepeatMode;

constexpr char ROW_TEMPLATE[] = "ui/extras/MusicsItem";

// By Jukebox::MusicsRepeatMode.
constexpr const char* REPEAT_ICONS[] = {
    "musics_repeat_mode_repeat_one",
    "musics_repeat_mode_repeat_all",
    "musics_repeat_mode_shuffle",
};

class ConsoleInputHandlerStateMusics : public PadHandler {
 public:
  explicit ConsoleInputHandlerStateMusics(StateMusics& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABL, [&state] { state.OnButtonRepeatMode(); }},
                                {ConsoleInputAbstractButton::ABR, [&state] { state.OnButtonConfirm(); }},
                                {ConsoleInputAbstractButton::ABD, [&state] { state.OnButtonCancel(); }},
                                {ConsoleInputAbstractButton::TL1,
                                 [&state] {
                                   // The page methods make no sound of their own, so the shoulder
                                   // buttons play it here, as OnDirection does for the held
                                   // directions.
                                   Sound().PlayBlockPutDown();
                                   state.ShowPrevPage();
                                 }},
                                {ConsoleInputAbstractButton::TR1,
                                 [&state] {
                                   Sound().PlayBlockPutDown();
                                   state.ShowNextPage();
                                 }}},
                    .directions = state.Held()}) {}
};

// The texts of a purchase name the price, the player's points and the track, in that order.
std::string PurchaseText(std::string_view key, int price, const std::string& id) {
  // The player's points are read during the call, so the text shows the balance of that moment.
  // The name goes in last, so a track's name is not itself searched for the other two marks.
  std::string text = Localize("UI", "extras", key);
  text = ReplaceAll(text, "[[[rep]]]", std::to_string(price));
  text = ReplaceAll(text, "[[[player_rep]]]", std::to_string(Save().GetRep()));
  return ReplaceAll(text, "[[[name]]]", Localize("MUSICS2", "name", ToUpper(id)));
}

}  // namespace

StateMusics::StateMusics(std::string canvas_name) : ExtrasScreen(std::move(canvas_name)) {}
StateMusics::~StateMusics() = default;

void StateMusics::Init() {
  ExtrasScreen::Init();
  UsePad<ConsoleInputHandlerStateMusics>(*this, &held_rules::Musics());
  area_ = &Find("CanvasChild/MusicsArea");
  // The list works with track numbers alone; these callbacks turn a number into a filled row or
  // tell whether the track is unlocked.
  list_ = std::make_unique<TrackList>(
      *area_, area_->Require("MusicsAnchor"),
      std::vector<Ref<Node>>{&area_->Require("sp_red_0"), &area_->Require("sp_red_1")},
      [this](MusicsItem& row, int position, int track) { RefreshRow(row, position, track); },
      [this](int track) { return IsTrackUnlocked(track); });
  list_->MakeRows(Resources::Load<SceneTemplate>(ROW_TEMPLATE)->Root());
  record_player_ = std::make_unique<RecordPlayer>(Find("CanvasChild/RecordAndCover"),
                                                  Find<Image>("CanvasChild/RecordAndCover/Record"),
                                                  Find<Text>("CanvasChild/NowPlaying"), Find("CanvasChild/Note"));
  // Both lists are still empty at this point; EnterState fills them before it calls Enter. The
  // changed hook redraws the rows because RefreshRow is what marks the playing track.
  jukebox_ = std::make_unique<Jukebox>(
      *this, Find<AudioSource>("AudioSourceMU_musics"), sorted_musics_items_, sorted_unlocked_indices_,
      Jukebox::Hooks{
          .shown = [this](const std::string& id) { record_player_->UpdateRecordCoverAndTitle(id); },
          .cleared = [this] { record_player_->Clear(); },
          .changed = [this] { list_->RefreshAll(); },
      });
  repeat_button_ = &Find("General/RepeatIcon");
  repeat_icon_ = &repeat_button_->Require<Image>("Image/Image");
  back_ = AddBookmark("Back", "button_general_back");
  AddHint("Repeat", "repeat", "ABL");
  OnWheel(
      *area_, [this] { ClickToScrollUp(); }, [this] { ClickToScrollDown(); });
  is_dragging_ = false;
}

void StateMusics::Release() { list_->DestroyRows(); }

void StateMusics::EnterState() {
  ExtrasScreen::EnterState();
  Save().OpenMusics();
  sorted_musics_items_ = StoryData().GetMusicsItems();
  Collation([](const std::string& id) {
    return Localize("MUSICS2", "collation", ToUpper(id));
  }).Sort(sorted_musics_items_);
  // The unlocked indices are positions in the sorted list, so they are gathered after the sort.
  RefreshPurchasedIndices();
  is_dragging_ = false;
  record_player_->Reset();
  // The jukebox enters before the list is reset, because its answer is the centre that the reset
  // needs.
  const int centre = jukebox_->Enter();
  list_->Reset(static_cast<int>(sorted_musics_items_.size()), centre);
  record_player_->RefreshTitle();
  // The title's own settings may have changed its width, and the note follows its end.
  if (!PlayingMusic.empty()) record_player_->UpdateRecordCoverAndTitle(PlayingMusic);
  // With a mouse the rows' looks say enough; the frame is for the pad.
  const bool console = !Utility::UseGeneralPlatformControls();
  for (const char* frame : {"sp_red_0", "sp_red_1"}) area_->Require(frame).SetActive(console);
  RefreshRepeatMode();
}

float StateMusics::LeaveState() {
  const float time = ExtrasScreen::LeaveState();
  jukebox_->Leave();
  return time;
}

void StateMusics::Update() {
  ExtrasScreen::Update();
  if (!IsActive()) return;
  list_->ApplyPendingMoves();
  const float delta = Time::Delta();
  record_player_->Update(delta, !PlayingMusic.empty());
  jukebox_->Update(delta);
}

std::string StateMusics::SelectedTrack() const {
  const int track = list_->SelectedTrack();
  // A negative number means that no track is selected, and the answer is then an empty id.
  return track < 0 ? std::string() : sorted_musics_items_[track];
}

bool StateMusics::IsTrackUnlocked(int track) const {
  return Save().CheckMusicsItemUnlocked(sorted_musics_items_[track]);
}

void StateMusics::RefreshPurchasedIndices() {
  // With tracks 0, 2 and 5 unlocked the result is {0, 2, 5}. It goes stale with a new sort or a
  // purchase, so both are followed by a call to this method.
  sorted_unlocked_indices_.clear();
  for (int i = 0; i < static_cast<int>(sorted_musics_items_.size()); ++i) {
    if (IsTrackUnlocked(i)) sorted_unlocked_indices_.push_back(i);
  }
}

void StateMusics::RefreshRow(MusicsItem& row, int list_position, int track) const {
  const std::string& id = sorted_musics_items_[track];
  row.GetNode().SetName(fmt::format("MusicsItem[{}]: {}. {}", list_position, track, id));
  const MusicsData* data = StoryData().GetMusicsItem(id);
  // A track without data gets a price of 0.
  row.SetItemId(data ? data->Rep : 0, id);
  MusicsItemStatus status = MusicsItemStatus::Purchased;
  bool is_new = false;
  // Locked wins over the other states, and the new mark is looked up only for an unlocked track
  // that is not playing.
  if (!Save().CheckMusicsItemUnlocked(id)) {
    status = MusicsItemStatus::Locked;
  } else if (id == PlayingMusic) {
    status = MusicsItemStatus::Playing;
  } else {
    is_new = Save().CheckMusicsItemNew(id);
  }
  row.SetItemStatus(status);
  row.SetItemNew(is_new);
  row.Refresh();
}

void StateMusics::MoveCursorUp() { list_->MoveCursor(-1); }
void StateMusics::MoveCursorDown() { list_->MoveCursor(+1); }
void StateMusics::ShowPrevPage() { list_->MovePage(-1); }
void StateMusics::ShowNextPage() { list_->MovePage(+1); }

void StateMusics::Scroll(int rows) {
  // Scrolling during a fade or a move, or on an empty list, is dropped and not made up for later.
  if (IsFading() || is_dragging_ || list_->IsMoving() || list_->TrackCount() == 0) return;
  list_->Scroll(rows);
}

void StateMusics::OnDirection(HeldStep step) {
  Sound().PlayBlockPutDown();
  switch (step.direction) {
    case PadDirection::LEFT: return ShowPrevPage();
    case PadDirection::RIGHT: return ShowNextPage();
    case PadDirection::DOWN: return MoveCursorDown();
    case PadDirection::UP: return MoveCursorUp();
  }
}

void StateMusics::SetSelectedItemIndex(const std::string& id) {
  if (IsFading() || list_->IsListMoving()) return;
  list_->SettleFrame();
  // Locked tracks too: hovering only points.
  list_->SelectRow(IndexOf(id), TrackList::MUSICS_MIN_VISUAL_INDEX, TrackList::MUSICS_MAX_VISUAL_INDEX,
                   [](int) { return true; });
}

void StateMusics::ClickToPurchaseOrPlay(const std::string& id) {
  if (IsFading() || list_->IsListMoving() || is_dragging_) return;
  const auto unlocked = [this](int track) { return IsTrackUnlocked(track); };
  // A short list shows a track on several rows, and the one in sight is the one that was clicked.
  bool found =
      list_->SelectRow(IndexOf(id), TrackList::MUSICS_MIN_VISUAL_INDEX, TrackList::MUSICS_MAX_VISUAL_INDEX, unlocked);
  // Only with general platform controls does the search widen from the rows in sight to the whole
  // range. If no row is found, the click does nothing.
  if (!found && Utility::UseGeneralPlatformControls()) {
    found = list_->SelectRow(IndexOf(id), 0, TrackList::MUSICS_TOTAL_ITEM - 1, unlocked);
  }
  if (found) PurchaseOrPlay();
}

void StateMusics::OnMusicsInitializePotentialDrag(const PointerEvent& event) { list_->BeginDrag(event.position); }

void StateMusics::OnMusicsDrag(const PointerEvent& event) { list_->Drag(event.position); }

void StateMusics::PurchaseOrPlay() {
  // A confirm while the list moves is ignored, not held back until it settles.
  if (list_->IsMoving()) return;
  jukebox_->PlayOrStop(list_->SelectedTrack());
}

void StateMusics::OnButtonConfirm() {
  if (!IsFading()) PurchaseOrPlay();
}

void StateMusics::OnButtonRepeatMode() {
  if (!IsFading()) SwitchRepeatMode();
}

void StateMusics::SwitchRepeatMode() {
  if (IsFading()) return;
  jukebox_->SwitchRepeatMode();
  RefreshRepeatMode();
  Sound().PlayButtonClick2();
}

void StateMusics::RefreshRepeatMode() {
  // The number of the mode is the index into REPEAT_ICONS, so the two must keep the same order.
  // SwitchRepeatMode changes the mode first, or the old icon would stay.
  repeat_icon_->SetSprite(SharedPictures::GetSprite(REPEAT_ICONS[static_cast<int>(jukebox_->Mode())]));
}

void StateMusics::Purchase(int price, const std::string& id) {
  // A balance equal to the price is enough.
  if (Save().GetRep() < price) {
    Messages().AddMessage(MessageType::Normal, PurchaseText("MUSICS_NO_MONEY", price, id), 2);
    return;
  }
  // The answer may come after this call has returned, when the id passed in may be gone, so a copy
  // is kept in a member for PurchaseConfirmed.
  selected_music_for_purchase_ = id;
  Messages().AddConfirmMessage(PurchaseText("MUSICS_PURCHASE", price, id), [this] { PurchaseConfirmed(); });
}

void StateMusics::PurchaseConfirmed() {
  const std::string& id = selected_music_for_purchase_;
  const MusicsData* data = StoryData().GetMusicsItem(id);
  if (!data) return;
  const int rep = Save().GetRep();
  // The balance is tested again, this time against the price in the data, since it may have
  // changed while the question was open.
  if (rep < data->Rep) {
    Messages().AddMessage(MessageType::Normal, PurchaseText("MUSICS_PURCHASE_FAILED", data->Rep, id), 1);
    return;
  }
  Save().PurchaseMusicsItem(id);
  // The balance was read before the purchase: 120 points and a price of 100 leave 20.
  Save().SetRep(rep - data->Rep);
  // The indices are rebuilt before the playlist restarts, so that the new track is among them; the
  // rows are redrawn last, to show its new status.
  RefreshPurchasedIndices();
  jukebox_->RestartPlaylist();
  list_->RefreshAll();
}

int StateMusics::IndexOf(const std::string& id) const {
  // The first match counts, and an id that is not in the list gives -1.
  const auto found = std::ranges::find(sorted_musics_items_, id);
  return found == sorted_musics_items_.end() ? -1 : static_cast<int>(found - sorted_musics_items_.begin());
}
