/*
 * Builds picture names from a person's code and what the player has unlocked, and loads them from
 * the built-in resources or from asset bundles. The functions that build names load nothing, and
 * the loaders call them for the name to fetch. Every load ends in Checked, so callers have to
 * expect null.
 */
#include "shell/SharedPictures.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "services/AssetBundleManager.h"
#include "services/utility/Names.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"

using namespace engine;

namespace SharedPictures {
namespace {

// GetSprite searches by the part after the last slash, so these parts must differ from one
// another: the first match wins.
constexpr std::string_view SPRITE_LIBRARY[] = {
    "ui/block_w_v5",
    "ui/block_b_v5",
    "ui/play/cd_hand",
    "ui/play/cd_hand_blue",
    "ui/play/cd_bg",
    "ui/play/cd_bg_blue",
    "ui/levelmenu/rankslotf_v5",
    "ui/levelmenu/rankslote_v5",
    "ui/options_block_empty",
    "ui/options_block_filled",
    "ui/options_button_dark",
    "ui/options_button_light",
    "ui/extras/musics_repeat_mode_repeat_one",
    "ui/extras/musics_repeat_mode_repeat_all",
    "ui/extras/musics_repeat_mode_shuffle",
    "ui/extras/documents_current_page",
    "ui/extras/documents_other_pages",
};

template <class T>
T* Checked(T* picture, std::string_view name) {
  // The pointer is handed on unchanged, null included, so a loader can return this call directly.
  if (!picture) LogError("Missing picture: {}", name);
  return picture;
}

Sprite* LoadFromAtlas(std::string_view bundle, std::string_view atlas, std::string_view name) {
  return Checked(Bundles().LoadAsset<Sprite>(bundle, atlas, name), name);
}

// The order of the tests decides: "gap" has no suffix whatever the flags, and a second avatar
// outranks both unlocks. With the name locked and the avatar unlocked, "pi" gets "_3" and another
// code "_0".
std::string_view HeaderSuffix(std::string_view code, bool second_avatar, bool name_unlocked, bool avatar_unlocked) {
  if (code == "gap") return "";
  if (second_avatar) return "2_2";
  if (name_unlocked) return avatar_unlocked ? "_2" : "_1";
  // The Lodger's face is known long before his name.
  return avatar_unlocked && code == "pi" ? "_3" : "_0";
}

// A sprite of the library, from the built-in resources; loaded on first use, and kept by them.
Sprite* LoadSprite(std::string_view path) { return Checked(Resources::Load<Sprite>(path), path); }

}  // namespace

Sprite* GetSprite(std::string_view key) {
  for (const std::string_view path : SPRITE_LIBRARY) {
    // Compares the whole last part, so "cd_hand" does not find "cd_hand_blue".
    if (path.substr(path.rfind('/') + 1) == key) return LoadSprite(path);
  }
  // An unknown key goes through Checked as well, to be logged like a picture that failed to load.
  return Checked<Sprite>(nullptr, key);
}

// For "pi", a name and avatar both unlocked give "header_pi_2", and a second avatar gives
// "header_pi2_2".
std::string GetHeaderImageName(std::string_view name_code, bool second_avatar, bool name_unlocked,
                               bool avatar_unlocked) {
  return fmt::format("header_{}{}", name_code, HeaderSuffix(name_code, second_avatar, name_unlocked, avatar_unlocked));
}

Sprite* LoadMenuLevelHeaderImage(std::string_view name_code, bool second_avatar, bool name_unlocked,
                                 bool avatar_unlocked) {
  return LoadFromAtlas("ui-headers.bundle", "headers",
                       GetHeaderImageName(name_code, second_avatar, name_unlocked, avatar_unlocked));
}

Sprite* LoadMenuLevelHeaderImageForAllEndings(std::string_view name_code, bool second_avatar, bool name_unlocked,
                                              bool avatar_unlocked) {
  // Tested first, so a locked avatar hides the person even when the name is unlocked or a second
  // avatar is set.
  if (!avatar_unlocked) return LoadFromAtlas("ui-headers.bundle", "headers", "header_who");
  return LoadMenuLevelHeaderImage(name_code, second_avatar, name_unlocked, avatar_unlocked);
}

std::string GetProfilesListImageName(std::string_view name_code, bool second_avatar, bool avatar_unlocked,
                                     bool selected) {
  // A second avatar counts as unlocked. A locked entry stays at 0 even when selected: "pi" gives
  // "profiles_list_pi_0", but with a second avatar, selected, "profiles_list_pi2_2".
  const int state = !second_avatar && !avatar_unlocked ? 0 : selected ? 2 : 1;
  return fmt::format("profiles_list_{}{}_{}", name_code, second_avatar ? "2" : "", state);
}

Texture* LoadProfilesListImage(std::string_view name_code, bool second_avatar, bool avatar_unlocked, bool selected) {
  const std::string name = GetProfilesListImageName(name_code, second_avatar, avatar_unlocked, selected);
  return Checked(Bundles().LoadAsset<Texture>("ui-profiles-list.bundle", name), name);
}

Sprite* LoadButtonLabel(std::string_view name) {
  // The platform prefix picks the atlas, while the label's name is the same in each.
  return LoadFromAtlas("ui-general.bundle", Utility::GetResourcePlatformPrefix() + "_buttons", name);
}

Sprite* LoadPadIcon(std::string_view function_name) {
  // The function is turned into a control's name before the lookup, so a missing icon is logged
  // under that control's name.
  return LoadFromAtlas("ui-consoleicon.bundle", "console_buttons_icon", Utility::GetButtonConsoleName2(function_name));
}

}  // namespace SharedPictures
