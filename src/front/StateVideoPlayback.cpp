/*
 * Plays the film named by movie_name_, then sends the player on to the album, a story or the map.
 * Entering the state grants the film's unlocks and saves them before playback starts, so stopping
 * early loses none of them. Update watches the player's status and makes the move once it reads
 * ended, while a cancel only asks the player to stop. The film table supplies the music and the
 * destination, but coming from the album overrides that destination.
 */
#include "front/StateVideoPlayback.h"

#include "data/DataManager.h"
#include "dialog/StoryManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "front/VideoPlayerPC.h"
#include "input/PadHandler.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "services/CursorManager.h"
#include "services/utility/Screen.h"
#include "shell/Game.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"

using namespace engine;

namespace {

struct Film {
  std::string_view name;
  std::string_view music;  // Unlocked with it; empty for none.
  std::string_view story;  // Where it leads outside the album; empty for the map.
};

constexpr Film FILMS[] = {
    {"opening", "pia", ""},
    {"staff_a", "chains_final", "STORY07A_4"},
    {"staff_b", "", "STORY07B_4"},
};

// Never fails: a name missing from the table matches no row and gets the staff_b entry, so it
// unlocks no music and leads to STORY07B_4.
const Film& FilmNamed(std::string_view name) {
  for (const Film& film : FILMS) {
    if (film.name == name) return film;
  }
  return FILMS[2];  // Any other film ends like the second closing one.
}

class ConsoleInputHandlerStateVideoPlayback : public PadHandler {
 public:
  // The lambda keeps a reference to the state, which owns this handler through h_, so the handler
  // must not outlive it.
  explicit ConsoleInputHandlerStateVideoPlayback(StateVideoPlayback& state)
      : PadHandler({.presses = {{ConsoleInputAbstractButton::ABD, [&state] { state.CancelVideoPlayback(); }}}}) {}
};

}  // namespace

StateVideoPlayback::StateVideoPlayback(std::string canvas_name) : StateBase(std::move(canvas_name)) {}
StateVideoPlayback::~StateVideoPlayback() = default;

void StateVideoPlayback::Init() {
  StateBase::Init();
  SetLevelID("VideoPlayback");
  h_ = std::make_unique<ConsoleInputHandlerStateVideoPlayback>(*this);
  canvas_border_mask_ = Scene::Current().Find("CanvasBorderMask");
  canvas_overlay_ = Scene::Current().Find("CanvasOverlay");
  InitUIFitting(-1);
  vp_pc_ = &Find<VideoPlayerPC>("BG/PlayerPC");
  vp_ps4_ = &Find("BG/PlayerPS4");
  vp_psv_ = &Find("BG/PlayerPSV");
  vp_switch_ = &Find("BG/PlayerSwitch");
  for (Node* player : {&vp_pc_->GetNode(), vp_ps4_.Get(), vp_psv_.Get(), vp_switch_.Get()}) player->SetActive(false);
  Hide(true, EFFECT_NONE);
}

void StateVideoPlayback::InitUIFitting(float aspect) {
  const float match = Utility::GetWHMatchFactor(aspect);
  // Either canvas may be absent from the scene, hence the null checks here and wherever they are
  // toggled.
  for (Node* canvas : {canvas_border_mask_.Get(), canvas_overlay_.Get()}) {
    if (canvas && canvas->Get<engine::Canvas>()) canvas->Get<engine::Canvas>()->SetMatch(match);
  }
  Canvas().SetMatch(0);
}

bool StateVideoPlayback::CameFromAlbum() const { return Ui().PreviousState() == STATE_ALBUM; }

void StateVideoPlayback::EnterState() {
  StateBase::EnterState();
  h_->Push();
  Ui().DisableRenderTexture1();
  Ui().DisableRenderTexture2();
  if (canvas_border_mask_) canvas_border_mask_->SetActive(false);
  if (canvas_overlay_) canvas_overlay_->SetActive(false);

  const Film& film = FilmNamed(movie_name_);
  SaveData& save = Save();
  // A replay from the album, or play without a gameplay save, skips the profile unlock; the music
  // and album unlocks below happen either way.
  if (!CameFromAlbum() && save.gameplay_save_) save.UnlockProfilesImage(movie_name_);
  if (!film.music.empty()) save.UnlockMusicsItem(film.music);
  save.UnlockAlbumImage(movie_name_);
  Data().RetestAchievements(AchievementCategory::Album);
  // Saving comes after the unlocks and the achievement test so that their results are included.
  DataSaver::TrySaveSystemData();

  vp_pc_->GetNode().SetActive(true);
  vp_pc_->Play(movie_name_, false);
  Hide(false, EFFECT_FADELONG);
}

float StateVideoPlayback::LeaveState() {
  StateBase::LeaveState();
  h_->Remove();
  if (canvas_border_mask_) canvas_border_mask_->SetActive(true);
  if (canvas_overlay_) canvas_overlay_->SetActive(true);
  vp_pc_->GetNode().SetActive(false);
  Hide(true, EFFECT_FADELONG);
  return FADELONG_TIME;
}

void StateVideoPlayback::Update() {
  StateBase::Update();
  // An end reached during a fade is not lost: the status stays ended until a later frame handles
  // it.
  if (!IsActive() || IsFading() || vp_pc_->PlayerStatus != VideoPlayerPC::STATUS_ENDED) return;
  vp_pc_->GetNode().SetActive(false);
  // Without this reset the next active frame would run the ending again.
  vp_pc_->PlayerStatus = VideoPlayerPC::STATUS_IDLE;
  EndOfVideoPlayback();
}

bool StateVideoPlayback::OnCanvasClick() {
  if (StateBase::OnCanvasClick()) return true;
  return CancelVideoPlayback();
}

// Returns whether the input was used; outside the album it is refused and the film plays on.
bool StateVideoPlayback::CancelVideoPlayback() {
  if (!CameFromAlbum()) return false;
  StopVideoPlayback();
  return true;
}

void StateVideoPlayback::StopVideoPlayback() { vp_pc_->Stop(); }

void StateVideoPlayback::EndOfVideoPlayback() {
  // Watching a film to its end counts as being there.
  Game().SetTimeOperateZero();
  const Film& film = FilmNamed(movie_name_);
  // Tested before the table, so staff_a replayed from the album returns there instead of starting
  // STORY07A_4.
  if (CameFromAlbum()) {
    Cursor().ShowCustomCursor(true);
    return Ui().ChangeState(STATE_ALBUM);
  }
  if (film.story.empty()) {
    Cursor().ShowCustomCursor(true);
    return Ui().ChangeState(STATE_MENULEVEL);
  }
  Stories().StartStoryDirectly(std::string(film.story));
  Ui().ChangeState(STATE_STORY);
}
