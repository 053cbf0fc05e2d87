// The part of SaveData that keeps the collections. Every change marks both files modified, except opening a page.
//
// An Unlock answers false for an id that its catalogue does not list, a Mark for an item that is not available yet.
// An item is new from becoming available until it is marked.
#pragma once

#include <memory>

#include "data/Progress.h"
#include "save/records/ExtrasSave.h"

class CollectionAccess : public virtual ProgressView, public virtual ProgressWriter {
 public:
  // Music is unlocked by hearing it, and becomes available by buying it.
  bool UnlockMusicsItem(std::string_view item_id);
  bool PurchaseMusicsItem(std::string_view item_id);
  bool MarkMusicsItemAsPlayed(std::string_view item_id);
  bool CheckMusicsItemUnlocked(std::string_view item_id) const;
  bool CheckMusicsItemNew(std::string_view item_id) const;
  // ExtrasSave::ITEM_STATUS_*.
  int GetMusicsItemState(std::string_view item_id) const { return ValueOf(Extras().MusicsItems, item_id); }
  bool IsMusicsAvailable() const;
  void OpenMusics();
  bool CheckMusicsOpened() const override { return Extras().MusicsOpened; }

  // An album item is a group of images.
  bool UnlockAlbumImage(std::string_view image_id);
  bool MarkAlbumImageAsViewed(std::string_view image_id);
  bool CheckAlbumImageUnlocked(std::string_view image_id) const override;
  bool CheckAlbumImageNew(std::string_view image_id) const;
  bool CheckAlbumItemUnlocked(std::string_view item_id) const;
  // Decided by the group's first image that has a state.
  bool CheckAlbumItemNew(std::string_view item_id) const;
  bool UnlockAlbumEvent(std::string_view event_id);
  bool MarkAlbumEventAsViewed(std::string_view event_id);
  bool CheckAlbumEventUnlocked(std::string_view event_id) const;
  bool CheckAlbumEventNew(std::string_view event_id) const;
  bool IsAlbumAvailable() const;
  void OpenAlbum();
  bool CheckAlbumOpened() const override { return Extras().AlbumOpened; }

  bool UnlockDocumentsItem(std::string_view item_id);
  bool MarkDocumentsItemAsRead(std::string_view item_id);
  bool CheckDocumentsItemUnlocked(std::string_view item_id) const override;
  bool CheckDocumentsItemNew(std::string_view item_id) const override;
  bool IsDocumentsAvailable() const;
  void OpenDocuments();
  bool CheckDocumentsOpened() const override { return Extras().DocumentsOpened; }

  bool SetAchievementItem(const AchievementsData& ad, float completed, float total) override;
  float GetAchievementItem(std::string_view item_id) const override;
  bool IsAchievementsAvailable() const { return true; }

  int GetTitleScreenBackgroundMusic() const { return Extras().TitleScreenBackgroundMusic; }
  void SetTitleScreenBackgroundMusic(int title_music);

  // Merges in the collections of a loaded slot. Nothing is ever lowered; play time and thumbnail are not taken.
  void UpdateExtrasSaveFrom(const ExtrasSave& es);

  // The record, created if there is none yet.
  ExtrasSave& WritableExtras();

  std::shared_ptr<ExtrasSave> extras_save_;

 private:
  const ExtrasSave& Extras() const;

  void UpdateMusicsItems(const LazyMap<int>& items, bool opened);
  void UpdateAlbumItems(const LazyMap<int>& images, const LazyMap<int>& events, bool opened);
  void UpdateDocumentsItems(const LazyMap<int>& items, bool opened);
  void UpdateAchievementsItems(const LazyMap<float>& items);
  // Answers whether it changed; marks nothing.
  bool UpdateTitleScreenBackgroundMusic(int title_music);
};
