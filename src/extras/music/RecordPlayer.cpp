/*
 * Animates the record beside the title of the current track. The title methods change the texts
 * and picture at once, while Update, called with the frame time, slides the group between its two
 * resting places and turns the record. Clear therefore does not move anything but the note; the
 * group goes back through later updates with playing false.
 */
#include "extras/music/RecordPlayer.h"

#include "data/DataManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "save/records/Story.h"
#include "shell/Game.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

// Distance over duration, in units per second: a travel of 100 in 0.5 seconds would give 200, or
// 20 for a frame of 0.1. Update relies on the playing position being the larger x.
constexpr float SLIDE_SPEED =
    (RecordPlayer::RECORD_AND_COVER_X_PLAYING - RecordPlayer::RECORD_AND_COVER_X_NOT_PLAYING) /
    RecordPlayer::RECORD_AND_COVER_ANIMATION_DURATION;
constexpr char RECORD_SPRITE[] = "ui/extras/musics_record_";

}  // namespace

RecordPlayer::RecordPlayer(Node& group, Image& record, Text& title, Node& note)
    : group_(&group), record_(&record), title_(&title), note_(&note) {}

void RecordPlayer::Reset() {
  SetGroupX(RECORD_AND_COVER_X_NOT_PLAYING);
  record_->GetNode().SetRotation(0);
}

void RecordPlayer::UpdateRecordCoverAndTitle(const std::string& id) {
  // An id without data keeps the previous sprite, but its title is still written.
  if (const MusicsData* data = StoryData().GetMusicsItem(id)) {
    record_->SetSprite(Resources::Load<Sprite>(RECORD_SPRITE + data->Disc));
  }
  title_->SetText(Localize("MUSICS2", "name", ToUpper(id)));
  // The text must be set before this, as the note is placed by the width of the new title.
  SetNoteX(title_->GetNode().AnchoredPosition().x + title_->PreferredWidth() + NOW_PLAYING_PADDING_RIGHT);
}

void RecordPlayer::Clear() {
  title_->SetText("");
  SetNoteX(NOW_PLAYING_PADDING_RIGHT);
}

void RecordPlayer::RefreshTitle() { LocalizedText::SafeRefresh(title_->GetNode().Get<LocalizedText>()); }

void RecordPlayer::Update(float delta_time, bool playing) {
  const float step = SLIDE_SPEED * delta_time;
  Node& record = record_->GetNode();
  if (playing) {
    const float x = GroupX() + step;
    // Returning here keeps the record from turning until the group has arrived.
    if (x < RECORD_AND_COVER_X_PLAYING) return SetGroupX(x);
    SetGroupX(RECORD_AND_COVER_X_PLAYING);
    record.SetRotation(record.Rotation() + RECORD_ROTATION_SPEED * delta_time);
    return;
  }
  const float x = GroupX() - step;
  if (x > RECORD_AND_COVER_X_NOT_PLAYING) return SetGroupX(x);
  SetGroupX(RECORD_AND_COVER_X_NOT_PLAYING);
  // The angle is kept during the slide back and reset only once the group is home.
  record.SetRotation(0);
}

float RecordPlayer::GroupX() const { return group_->AnchoredPosition().x; }
float RecordPlayer::Rotation() const { return record_->GetNode().Rotation(); }
const std::string& RecordPlayer::Title() const { return title_->GetText(); }

void RecordPlayer::SetGroupX(float x) { group_->SetAnchoredPosition({x, group_->AnchoredPosition().y}); }
void RecordPlayer::SetNoteX(float x) { note_->SetAnchoredPosition({x, note_->AnchoredPosition().y}); }
