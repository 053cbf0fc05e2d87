// Pictures that several screens use: the sprite library, and the persons' portraits in each of their states.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

// Every function that loads logs a missing picture and answers null.
namespace SharedPictures {

// By the last part of its resource path, such as "cd_hand".
engine::Sprite* GetSprite(std::string_view key);

std::string GetHeaderImageName(std::string_view name_code, bool second_avatar, bool name_unlocked,
                               bool avatar_unlocked);
engine::Sprite* LoadMenuLevelHeaderImage(std::string_view name_code, bool second_avatar, bool name_unlocked,
                                         bool avatar_unlocked);
// The same, but a question mark until the portrait is unlocked.
engine::Sprite* LoadMenuLevelHeaderImageForAllEndings(std::string_view name_code, bool second_avatar,
                                                      bool name_unlocked, bool avatar_unlocked);

std::string GetProfilesListImageName(std::string_view name_code, bool second_avatar, bool avatar_unlocked,
                                     bool selected);
engine::Texture* LoadProfilesListImage(std::string_view name_code, bool second_avatar, bool avatar_unlocked,
                                       bool selected);

// A bookmark's label in the current language and control scheme, such as "button_general_back".
engine::Sprite* LoadButtonLabel(std::string_view name);
// The pad control mapped to a function, such as "ABR" or "L1R1".
engine::Sprite* LoadPadIcon(std::string_view function_name);

}  // namespace SharedPictures
