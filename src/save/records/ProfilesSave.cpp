/*
 * Records what has been uncovered on the profile pages and what the player has yet to look at.
 * Unlocking a portrait or image, or filling a group, checks an id against the story only if the
 * save does not hold it yet, then raises a stored state and may flag the character as new.
 * MarkProfilesItemAsViewed lowers that flag and raises the items on show to VIEWED, and
 * CheckProfilesItemNew reads both.
 */
#include "save/records/ProfilesSave.h"

#include <algorithm>

#include "data/StoryIds.h"
#include "save/DataSaver.h"
#include "save/records/ExtrasSave.h"
#include "save/records/Story.h"

namespace {

// States are compared with < and merged with std::max, so VIEWED has to stay greater than SHOWN.
constexpr int SHOWN = ExtrasSave::ITEM_STATUS_AVAILABLE;
constexpr int VIEWED = ExtrasSave::ITEM_STATUS_USED;
constexpr std::string_view WITH_TWO_PORTRAITS[] = {person::IVO, person::MAUD};
constexpr std::string_view ALWAYS_PICTURED[] = {person::HERON, person::GAP, person::ORLA, person::HESTER,
                                                person::EDMUND};

}  // namespace

bool ProfilesSave::UnlockProfilesAvatar(std::string_view name_code, int unlock_level) {
  if (name_code.empty()) return false;
  IdMap<int>& avatars = Created(ProfilesAvatars);
  const int* level = FindEntry(avatars, name_code);
  // Levels never go down: asking for 1 when 2 is stored answers true and changes nothing, while
  // going from 1 to 2 flags the character as new again.
  if (level && *level >= unlock_level) return true;
  if (!level && !ListsId(StoryData().GetPersonNameCodes(), name_code)) return false;
  avatars[std::string(name_code)] = unlock_level;
  MarkProfilesItemAsNew(name_code);
  DataSaver::MarkGameDataModified();
  return true;
}

bool ProfilesSave::CheckProfilesAvatarUnlocked(std::string_view name_code) const {
  return ValueOf(ProfilesAvatars, name_code) > 0;
}

bool ProfilesSave::CheckProfilesAvatar2Unlocked(std::string_view name_code) const {
  return std::ranges::count(WITH_TWO_PORTRAITS, name_code) > 0 && ValueOf(ProfilesAvatars, name_code) > 1;
}

bool ProfilesSave::UnlockProfilesImage(std::string_view image_id) {
  if (image_id.empty()) return false;
  IdMap<int>& images = Created(ProfilesImages);
  if (CheckProfilesImageUnlocked(image_id)) return true;
  const ImageData* image = StoryData().GetImageItem(image_id);
  // An id already in the save passes even if the story lacks it, so image can still be null below.
  if (!images.contains(image_id) && !(image && IsAlbumImage(image_id))) return false;

  if (image) {
    for (const std::string& character : image->Characters) {
      // Has to run before the image is stored: afterwards CheckProfilesImageAvailable would find
      // this very image, and no character would be flagged for a first picture.
      if (!CheckProfilesImageAvailable(character)) MarkProfilesItemAsNew(character);
    }
  }
  images[std::string(image_id)] = SHOWN;
  DataSaver::MarkGameDataModified();
  return true;
}

bool ProfilesSave::CheckProfilesImageUnlocked(std::string_view image_id) const {
  return ValueOf(ProfilesImages, image_id) >= SHOWN;
}

bool ProfilesSave::CheckProfilesImageAvailable(std::string_view name_code) const {
  if (std::ranges::count(ALWAYS_PICTURED, name_code) > 0) return true;
  // Walks the story's images rather than the saved ones, so a saved id that the story does not
  // list gives nobody a picture.
  return std::ranges::any_of(StoryData().GetImageItems(), [&](const std::string& id) {
    return CheckProfilesImageUnlocked(id) && ListsId(StoryData().GetImageItem(id)->Characters, name_code);
  });
}

bool ProfilesSave::SetProfilesGroup(std::string_view character, std::string_view group_id, std::string_view item_id) {
  if (character.empty() || group_id.empty()) return false;
  auto& all_groups = Created(ProfilesGroups);
  auto& all_contents = Created(ProfilesContents);
  if (item_id.empty()) return ClearProfilesGroup(character, group_id);
  if (!all_groups.contains(character) && !ListsId(StoryData().GetProfilesCharacters(), character)) return false;

  IdMap<std::string>& groups = all_groups[std::string(character)];
  IdMap<int>& contents = all_contents[std::string(character)];
  const std::string* shown = FindEntry(groups, group_id);
  // A group that already shows something accepts any different item; one that shows nothing must
  // be known to the story for this character.
  if (shown ? *shown == item_id : !ListsId(StoryData().GetProfilesGroups(character), group_id)) return false;

  int& state = contents[std::string(item_id)];
  // States are kept by item, not by group, so an item that returns to a group after being viewed
  // stays VIEWED instead of falling back to SHOWN.
  state = std::max(state, SHOWN);
  groups[std::string(group_id)] = item_id;
  MarkProfilesItemAsNew(character);
  DataSaver::MarkGameDataModified();
  return true;
}

bool ProfilesSave::ClearProfilesGroup(std::string_view character, std::string_view group_id) {
  IdMap<std::string>* groups = FindEntry(ProfilesGroups, character);
  if (!groups || groups->erase(group_id) == 0) return false;
  // Drops a character whose last group is gone. The item states in ProfilesContents stay, so a
  // later return still knows what was viewed.
  if (groups->empty()) ProfilesGroups->erase(character);
  DataSaver::MarkGameDataModified();
  return true;
}

std::string ProfilesSave::GetProfilesGroup(std::string_view character, std::string_view group_id) const {
  const IdMap<std::string>* groups = FindEntry(ProfilesGroups, character);
  return groups ? ValueOf(*groups, group_id) : std::string();
}

int* ProfilesSave::ShownItemState(std::string_view character, std::string_view group_id) {
  IdMap<int>* contents = FindEntry(ProfilesContents, character);
  // The pointer leads into the map's own storage: use it before anything is inserted for the
  // character.
  return contents ? FindEntry(*contents, GetProfilesGroup(character, group_id)) : nullptr;
}

void ProfilesSave::MarkProfilesItemAsNew(std::string_view name_code) {
  // Does not mark the game data as modified; the methods here that call it do so themselves.
  Created(ProfilesItemNew)[std::string(name_code)] = true;
}

void ProfilesSave::MarkProfilesItemAsViewed(std::string_view name_code) {
  // Stores false instead of erasing, since CheckProfilesItemNew looks at the items only when a
  // flag exists.
  auto [flag, was_missing] = Created(ProfilesItemNew).try_emplace(std::string(name_code));
  if (std::exchange(flag.value(), false) || was_missing) DataSaver::MarkGameDataModified();

  if (!FindEntry(ProfilesContents, name_code)) return;
  for (const std::string& group_id : StoryData().GetProfilesGroups(name_code)) {
    if (int* state = ShownItemState(name_code, group_id)) *state = std::max(*state, VIEWED);
    DataSaver::MarkGameDataModified();
  }
}

bool ProfilesSave::CheckProfilesItemNew(std::string_view name_code) {
  const bool* flag = FindEntry(Created(ProfilesItemNew), name_code);
  // No flag means not new and a raised flag means new; only a lowered one goes on to look for
  // unviewed items.
  if (!flag || *flag) return flag != nullptr;
  if (!FindEntry(ProfilesContents, name_code)) return false;
  return std::ranges::any_of(StoryData().GetProfilesGroups(name_code), [&](const std::string& group_id) {
    const int* state = ShownItemState(name_code, group_id);
    return state && *state < VIEWED;
  });
}

void ProfilesSave::OpenProfiles() {
  ProfilesOpened = true;
  StoryData().RetestAchievements(AchievementCategory::Open);
}

void ProfilesSave::SetProfilesLastNameCode(std::string_view name_code) {
  // An absent name equals no string, so even an empty name is stored the first time.
  if (ProfilesLastNameCode == name_code) return;
  ProfilesLastNameCode = name_code;
  DataSaver::MarkGameDataModified();
}
