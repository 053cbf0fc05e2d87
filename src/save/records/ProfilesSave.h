// What one game has uncovered of the characters' profile pages.
#pragma once

#include "save/records/SaveTypes.h"

class ProfilesSave {
 public:
  // Each Unlock answers false for an id that the story does not know.
  bool UnlockProfilesAvatar(std::string_view name_code, int unlock_level);
  bool CheckProfilesAvatarUnlocked(std::string_view name_code) const;
  bool CheckProfilesAvatar2Unlocked(std::string_view name_code) const;

  bool UnlockProfilesImage(std::string_view image_id);
  bool CheckProfilesImageUnlocked(std::string_view image_id) const;
  // Whether there is a picture to show for the character.
  bool CheckProfilesImageAvailable(std::string_view name_code) const;

  // An empty item clears the group. Answers whether anything changed.
  bool SetProfilesGroup(std::string_view character, std::string_view group_id, std::string_view item_id);
  std::string GetProfilesGroup(std::string_view character, std::string_view group_id) const;

  void MarkProfilesItemAsNew(std::string_view name_code);
  void MarkProfilesItemAsViewed(std::string_view name_code);
  bool CheckProfilesItemNew(std::string_view name_code);

  void OpenProfiles();
  bool CheckProfilesOpened() const { return ProfilesOpened; }
  std::string GetProfilesLastNameCode() const { return ProfilesLastNameCode.value_or(""); }
  void SetProfilesLastNameCode(std::string_view name_code);

  LazyMap<int> ProfilesAvatars;                // character -> portraits unlocked
  LazyMap<int> ProfilesImages;                 // image -> item state
  LazyMap<IdMap<std::string>> ProfilesGroups;  // character -> group -> the item it shows
  LazyMap<IdMap<int>> ProfilesContents;        // character -> item -> item state
  LazyMap<bool> ProfilesItemNew;               // by character
  bool ProfilesOpened = false;
  std::optional<std::string> ProfilesLastNameCode;

 private:
  bool ClearProfilesGroup(std::string_view character, std::string_view group_id);
  // The state of the item that a group shows; null for none.
  int* ShownItemState(std::string_view character, std::string_view group_id);
};
