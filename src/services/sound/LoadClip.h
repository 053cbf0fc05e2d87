// Where the sound manager's clips come from.
#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "services/AssetBundleManager.h"

inline constexpr std::string_view MUSIC_BUNDLE = "sounds-mu.bundle";
inline constexpr std::string_view EFFECTS_BUNDLE = "sounds.bundle";
inline constexpr std::string_view VOICES_BUNDLE = "sounds-helps.bundle";

// Null when there is no bundle manager, so callers must check the clip, as MusicChannel::StartMU
// does: it logs the name and starts nothing.
inline engine::AudioClip* LoadClip(std::string_view bundle, std::string_view name) {
  auto* bundles = AssetBundles::AssetBundleManager::Instance();
  return bundles ? bundles->LoadAsset<engine::AudioClip>(bundle, name) : nullptr;
}
