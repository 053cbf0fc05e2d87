/*
 * Tracks how far the player has got with music, album images and events, documents and
 * achievements, as one value per item id in lazily created maps. Unlocks, purchases, achievement
 * progress and merges from a loaded slot go through Raise, which never lowers a value, while
 * viewing or playing goes through MarkUsed. Reads fall back on a shared empty record, so asking
 * about an item creates nothing. Writers obtain the record through WritableExtras first, and
 * several then use extras_save_ directly, relying on that call.
 */
#include "save/CollectionAccess.h"

#include <algorithm>
#include <cmath>

#include "save/DataSaver.h"
#include "save/records/Story.h"

namespace {

// The comparisons below rely on these three rising in this order.
constexpr int UNLOCKED = ExtrasSave::ITEM_STATUS_UNLOCKED;
constexpr int AVAILABLE = ExtrasSave::ITEM_STATUS_AVAILABLE;
constexpr int USED = ExtrasSave::ITEM_STATUS_USED;

// Whether a catalogue lists an id.
using Catalogue = bool (*)(std::string_view id);

bool IsMusic(std::string_view id) { return StoryData().GetMusicsItem(id) != nullptr; }
bool IsEvent(std::string_view id) { return ListsId(StoryData().GetEventsItems(), id); }
bool IsDocument(std::string_view id) { return StoryData().GetDocumentsItem(id) != nullptr; }
bool IsAchievement(std::string_view id) { return StoryData().GetAchievementsItem(id) != nullptr; }

// The same extras record is sealed into the game slot and into the system file, so a change makes
// both out of date.
void MarkBoth() {
  DataSaver::MarkGameDataModified();
  DataSaver::MarkSystemDataModified();
}

// The int overload changes nothing; it lets the templates treat states and progress alike. For
// progress, a stored infinity would otherwise outrank every later value, so anything not finite
// counts as 0.
int Sound(int state) { return state; }
float Sound(float progress) { return std::isfinite(progress) ? progress : 0; }

// The one way an item changes: upwards, and into the map only if its catalogue lists it.
template <class V>
bool Raise(LazyMap<V>& items, std::string_view id, V value, Catalogue is_listed) {
  if (id.empty()) return false;
  if (V* stored = FindEntry(Created(items), id)) {
    if (value <= Sound(*stored)) return true;
    *stored = value;
  } else if (is_listed(id)) {
    items->emplace(std::string(id), value);
  } else {
    return false;
  }
  MarkBoth();
  return true;
}

// Using an item twice succeeds both times, but only the first marks the files. Nothing is ever
// added to the map here.
bool MarkUsed(LazyMap<int>& items, std::string_view id) {
  int* state = FindEntry(items, id);
  if (!state || *state < AVAILABLE) return false;
  if (*state < USED) {
    *state = USED;
    MarkBoth();
  }
  return true;
}

template <class V>
void Merge(LazyMap<V>& live, const LazyMap<V>& incoming, Catalogue is_listed) {
  if (!incoming) return;
  Created(live);
  // The answer is ignored, so ids that are neither held already nor listed are dropped without
  // stopping the merge.
  for (const auto& [id, value] : *incoming) Raise(live, id, Sound(value), is_listed);
}

void MergeOpened(bool& live, bool incoming) {
  // An incoming false never closes an opened page, and the files are marked only when the flag
  // really flips.
  if (incoming && !std::exchange(live, true)) MarkBoth();
}

void Open(bool& opened) {
  // The flag goes up before the retest, so that a check of the opened pages already sees it.
  opened = true;
  StoryData().RetestAchievements(AchievementCategory::Open);
}

}  // namespace

const ExtrasSave& CollectionAccess::Extras() const {
  static const ExtrasSave EMPTY;
  return extras_save_ ? *extras_save_ : EMPTY;
}

// Creating the record does not mark it modified; only a change to its contents does.
ExtrasSave& CollectionAccess::WritableExtras() {
  if (!extras_save_) extras_save_ = std::make_shared<ExtrasSave>();
  return *extras_save_;
}

bool CollectionAccess::UnlockMusicsItem(std::string_view item_id) {
  return Raise(WritableExtras().MusicsItems, item_id, UNLOCKED, IsMusic);
}

bool CollectionAccess::PurchaseMusicsItem(std::string_view item_id) {
  // An item that was never unlocked is turned away here, before extras_save_ is used.
  if (!CheckMusicsItemUnlocked(item_id)) return false;
  Raise(extras_save_->MusicsItems, item_id, AVAILABLE, IsMusic);
  // Raise marks nothing for an item already bought, so this call marks the files for a repeated
  // purchase too.
  MarkBoth();
  return true;
}

bool CollectionAccess::MarkMusicsItemAsPlayed(std::string_view item_id) {
  // With no record there is nothing to mark, and none is created for it.
  return extras_save_ && MarkUsed(extras_save_->MusicsItems, item_id);
}

bool CollectionAccess::CheckMusicsItemUnlocked(std::string_view item_id) const {
  return GetMusicsItemState(item_id) >= UNLOCKED;
}

// Only the exact state counts: music that is unlocked but not bought is not new, nor is music
// already played.
bool CollectionAccess::CheckMusicsItemNew(std::string_view item_id) const {
  return GetMusicsItemState(item_id) == AVAILABLE;
}

bool CollectionAccess::IsMusicsAvailable() const {
  return std::ranges::any_of(StoryData().GetMusicsItems(), [&](const auto& id) { return CheckMusicsItemUnlocked(id); });
}

void CollectionAccess::OpenMusics() { Open(WritableExtras().MusicsOpened); }

// Images skip the UNLOCKED step that music has, and are available at once.
bool CollectionAccess::UnlockAlbumImage(std::string_view image_id) {
  return Raise(WritableExtras().AlbumImages, image_id, AVAILABLE, IsAlbumImage);
}

bool CollectionAccess::MarkAlbumImageAsViewed(std::string_view image_id) {
  return extras_save_ && MarkUsed(extras_save_->AlbumImages, image_id);
}

bool CollectionAccess::CheckAlbumImageUnlocked(std::string_view image_id) const {
  return ValueOf(Extras().AlbumImages, image_id) >= AVAILABLE;
}

bool CollectionAccess::CheckAlbumImageNew(std::string_view image_id) const {
  return ValueOf(Extras().AlbumImages, image_id) == AVAILABLE;
}

// One unlocked image is enough. An unknown group, or one without images, counts as locked.
bool CollectionAccess::CheckAlbumItemUnlocked(std::string_view item_id) const {
  const AlbumData* group = StoryData().GetAlbumItem(item_id);
  return group && std::ranges::any_of(group->Images, [&](const auto& id) { return CheckAlbumImageUnlocked(id); });
}

bool CollectionAccess::CheckAlbumItemNew(std::string_view item_id) const {
  const AlbumData* group = StoryData().GetAlbumItem(item_id);
  if (!group) return false;
  for (const std::string& image_id : group->Images) {
    // The first image with an entry settles it, whatever follows: with no entry, USED and
    // AVAILABLE in that order, the group is not new.
    if (const int* state = FindEntry(Extras().AlbumImages, image_id)) return *state == AVAILABLE;
  }
  return false;
}

bool CollectionAccess::UnlockAlbumEvent(std::string_view event_id) {
  return Raise(WritableExtras().AlbumEvents, event_id, AVAILABLE, IsEvent);
}

bool CollectionAccess::MarkAlbumEventAsViewed(std::string_view event_id) {
  return extras_save_ && MarkUsed(extras_save_->AlbumEvents, event_id);
}

bool CollectionAccess::CheckAlbumEventUnlocked(std::string_view event_id) const {
  return ValueOf(Extras().AlbumEvents, event_id) >= AVAILABLE;
}

bool CollectionAccess::CheckAlbumEventNew(std::string_view event_id) const {
  return ValueOf(Extras().AlbumEvents, event_id) == AVAILABLE;
}

// Only image groups count; unlocked events alone do not make the album available.
bool CollectionAccess::IsAlbumAvailable() const {
  return std::ranges::any_of(StoryData().GetAlbumItems(), [&](const auto& id) { return CheckAlbumItemUnlocked(id); });
}

void CollectionAccess::OpenAlbum() { Open(WritableExtras().AlbumOpened); }

bool CollectionAccess::UnlockDocumentsItem(std::string_view item_id) {
  return Raise(WritableExtras().DocumentsItems, item_id, AVAILABLE, IsDocument);
}

bool CollectionAccess::MarkDocumentsItemAsRead(std::string_view item_id) {
  return extras_save_ && MarkUsed(extras_save_->DocumentsItems, item_id);
}

bool CollectionAccess::CheckDocumentsItemUnlocked(std::string_view item_id) const {
  return ValueOf(Extras().DocumentsItems, item_id) >= AVAILABLE;
}

bool CollectionAccess::CheckDocumentsItemNew(std::string_view item_id) const {
  return ValueOf(Extras().DocumentsItems, item_id) == AVAILABLE;
}

bool CollectionAccess::IsDocumentsAvailable() const {
  return std::ranges::any_of(StoryData().GetDocumentsItems(),
                             [&](const auto& id) { return CheckDocumentsItemUnlocked(id); });
}

void CollectionAccess::OpenDocuments() { Open(WritableExtras().DocumentsOpened); }

// True means the achievement is known, not that it advanced. With 3 of 4 done, 0.75 is stored; a
// later 1 of 2 gives 0.5, which is left out, and the answer is still true.
bool CollectionAccess::SetAchievementItem(const AchievementsData& ad, float completed, float total) {
  if (ad.Id.empty() || (!FindEntry(Created(WritableExtras().AchievementsItems), ad.Id) && !IsAchievement(ad.Id))) {
    return false;
  }
  // 0 out of 0 is not a number, and so not greater than anything.
  if (const float progress = std::min(completed / total, 1.0f); progress > GetAchievementItem(ad.Id)) {
    Raise(extras_save_->AchievementsItems, ad.Id, progress, IsAchievement);
  }
  return true;
}

float CollectionAccess::GetAchievementItem(std::string_view item_id) const {
  // Sound has to come first, because clamp would let a value that is not a number through. A
  // stored infinity therefore reads as 0, not 1.
  return std::clamp(Sound(ValueOf(Extras().AchievementsItems, item_id)), 0.0f, 1.0f);
}

void CollectionAccess::SetTitleScreenBackgroundMusic(int title_music) {
  if (UpdateTitleScreenBackgroundMusic(title_music)) MarkBoth();
}

bool CollectionAccess::UpdateTitleScreenBackgroundMusic(int title_music) {
  int& stored = WritableExtras().TitleScreenBackgroundMusic;
  // Once TITLE_MUSIC_WHISPER is stored, the test fails before the exchange and no other choice
  // replaces it. Otherwise the new value goes in, and the answer is true only if it differs from
  // the old.
  return stored != ExtrasSave::TITLE_MUSIC_WHISPER && std::exchange(stored, title_music) != title_music;
}

void CollectionAccess::UpdateExtrasSaveFrom(const ExtrasSave& es) {
  UpdateMusicsItems(es.MusicsItems, es.MusicsOpened);
  UpdateAlbumItems(es.AlbumImages, es.AlbumEvents, es.AlbumOpened);
  UpdateDocumentsItems(es.DocumentsItems, es.DocumentsOpened);
  UpdateAchievementsItems(es.AchievementsItems);
  // Title music has no ranking, so the slot's choice replaces the live one unless that is
  // TITLE_MUSIC_WHISPER.
  UpdateTitleScreenBackgroundMusic(es.TitleScreenBackgroundMusic);
}

void CollectionAccess::UpdateMusicsItems(const LazyMap<int>& items, bool opened) {
  // This line must stay first: WritableExtras creates the record that the next line dereferences.
  // The album and document merges follow the same order.
  Merge(WritableExtras().MusicsItems, items, IsMusic);
  MergeOpened(extras_save_->MusicsOpened, opened);
}

void CollectionAccess::UpdateAlbumItems(const LazyMap<int>& images, const LazyMap<int>& events, bool opened) {
  Merge(WritableExtras().AlbumImages, images, IsAlbumImage);
  Merge(extras_save_->AlbumEvents, events, IsEvent);
  MergeOpened(extras_save_->AlbumOpened, opened);
}

void CollectionAccess::UpdateDocumentsItems(const LazyMap<int>& items, bool opened) {
  Merge(WritableExtras().DocumentsItems, items, IsDocument);
  MergeOpened(extras_save_->DocumentsOpened, opened);
}

void CollectionAccess::UpdateAchievementsItems(const LazyMap<float>& items) {
  // Merge passes each progress through Sound, so a damaged fraction in the slot arrives as 0 and
  // cannot lower what is held.
  Merge(WritableExtras().AchievementsItems, items, IsAchievement);
}
