#include "app/Loaders.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/StoryIds.h"
#include "dialog/StateHelp.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneLoader.h"
#include "extras/StateProfiles.h"
#include "framework/GameConfig.h"
#include "front/StateOpening.h"
#include "map/StateMenuLevel2.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "services/utility/Platform.h"
#include "shell/Game.h"
#include "shell/SharedPictures.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

// All asked for at once, so that their pictures are decoded side by side.
template <class T>
Routine Preload(std::string bundle, Names names) {
  std::vector<AssetBundles::AssetBundleLoadAssetOperation<T>> loads;
  for (const std::string& name : names) loads.push_back(Bundles().LoadAssetAsync<T>(bundle, name));
  for (auto& load : loads) co_await load;
}

Routine LoadSideMenuResourcesAsync() {
  return Preload<Sprite>("ui-sidemenu.bundle", {"background", "selected_frame", "side_buttons"});
}

Routine LoadMenuLevelHeaderResourcesAsync() { co_await NextFrame{}; }

Routine LoadMenuLevelConnectingLinesResourcesAsync() {
  return Preload<SceneTemplate>("ui-menulevel.bundle", {"LevelConnectingLineV5"});
}

Routine LoadLetterBackgroundResourcesAsync() {
  const std::string level = Ui().GetState(UIManager::STATE_LETTER)->GetLevelID();
  Names backgrounds;
  for (int side = 0; side < Data().GetRowCount(level); ++side) {
    backgrounds.emplace_back(Data().GetPersonLetterBackground(Data().GetPersonNameCode(level, side)));
  }
  return Preload<Texture>("ui-letter.bundle", std::move(backgrounds));
}

Routine LoadDifficultyResourcesAsync() {
  return Preload<Sprite>("ui-difficulty.bundle", {"separator", "normal", "very_hard"});
}

// The first page as a phone or a pad shows it. The desktop's and the handheld's own first pages are not loaded ahead:
// the help screen loads whichever it shows as it enters.
Routine LoadHelpResourcesAsync() {
  const char* first = !Utility::UseConsolePlatformControls()   ? "help1_mobile"
                      : GameConfig::Instance().OKCANCEL_REVERT ? "help1_ps4x"
                                                               : "help1_ps4o";
  return Preload<Texture>(std::string(StateHelp::BUNDLE), {first, "help2", "help3"});
}

// All three pages, so that turning one shows the next at once, with no decoding under the page's fade.
Routine LoadOpeningResourcesAsync() {
  Names pages;
  for (const std::string& key : StateOpening::PageKeys()) {
    auto name = LocalizeWithPlatformSupport("UI", "opening", key);
    if (name) {
      pages.push_back(std::move(*name));
    } else {
      LogError("LoadOpeningResourcesAsync: no picture is named for {}", key);
    }
  }
  return Preload<Texture>(std::string(StateOpening::BUNDLE), std::move(pages));
}

// The portraits of the characters whose names are still unknown. Only Maud and Ivo have a second portrait; Orla, Edmund
// and Hester are loaded without their picture, and the heron always with its.
Routine LoadProfilesResourcesAsync() {
  using namespace person;
  constexpr std::string_view CODES[] = {"alicia", "carlos", "ci", "dh",  "gap",  "jby",  "jz", "lw",
                                        "pi",     "psj",    "st", "wzr", "yang", "ying", "zjm"};
  constexpr std::string_view KEEP_SECOND[] = {MAUD, GAP, IVO};
  constexpr std::string_view NO_PICTURE[] = {ORLA, EDMUND, HESTER};
  // A story without one of them has no portrait of theirs to load.
  const auto& cast = Data().GetPersonNameCodes();
  Names pictures;
  for (const std::string_view code : CODES) {
    if (std::ranges::find(cast, code) == cast.end() || Save().CheckPersonNameAvailable(code, false)) continue;
    const bool second = Save().CheckProfilesAvatar2Unlocked(code) && std::ranges::count(KEEP_SECOND, code) > 0;
    const bool image =
        code == HERON || (Save().CheckProfilesImageAvailable(code) && !std::ranges::count(NO_PICTURE, code));
    for (const bool selected : {false, true}) {
      std::string name = SharedPictures::GetProfilesListImageName(code, second, image, selected);
      if (std::ranges::find(pictures, name) == pictures.end()) pictures.push_back(std::move(name));
    }
  }
  return Preload<Texture>(std::string(StateProfiles::BUNDLE), std::move(pictures));
}

Routine BuildMap() {
  auto build = Ui().GetState<StateMenuLevel2>().InitializeLevelBlocks();
  co_await build;
}

// The title is where a game is left: what the map and the game's screens had loaded goes, unless something still
// shows it. A frame first, since the map's nodes are destroyed at the end of one.
Routine ReleaseMapAndUnusedAssets() {
  if (StateBase* map = Ui().GetState(UIManager::STATE_MENULEVEL)) map->Release();
  co_await NextFrame{};
  Bundles().UnloadUnusedAssets();
}

std::vector<Routine (*)()> StepsFor(int from, int to) {
  const bool game_loaded = from == UIManager::STATE_LOADGAMEDATA;
  if (game_loaded && (to == UIManager::STATE_MENULEVEL || to == UIManager::STATE_STORY)) {
    return {LoadSideMenuResourcesAsync, LoadMenuLevelHeaderResourcesAsync, LoadMenuLevelConnectingLinesResourcesAsync,
            BuildMap};
  }
  switch (to) {
    case UIManager::STATE_MENULEVEL: return {LoadSideMenuResourcesAsync, LoadMenuLevelHeaderResourcesAsync};
    case UIManager::STATE_STORY: return {BuildMap};
    case UIManager::STATE_LETTER: return {LoadLetterBackgroundResourcesAsync};
    case UIManager::STATE_START: return {ReleaseMapAndUnusedAssets};
    case UIManager::STATE_DIFFICULTY: return {LoadDifficultyResourcesAsync};
    case UIManager::STATE_PROFILES: return {LoadProfilesResourcesAsync};
    case UIManager::STATE_HELP: return {LoadHelpResourcesAsync};
    case UIManager::STATE_OPENING: return {LoadOpeningResourcesAsync};
    default: return {};
  }
}

}  // namespace

Routine LoadResourcesFor(int from, int to) {
  const auto steps = StepsFor(from, to);
  for (const auto start : steps) {
    auto step = start();
    co_await step;
  }
}
