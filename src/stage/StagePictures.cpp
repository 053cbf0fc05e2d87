/*
 * Turns the names in a stage's events into textures, and records in the save which ones the player
 * has seen. Loading and marking are separate steps: a load changes no album entry, and marking
 * loads nothing. A CG's name goes through the language's table before loading, but the album goes
 * by the untranslated name.
 */
#include "stage/StagePictures.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "shell/Game.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

using namespace engine;

namespace {

constexpr std::string_view CG_BUNDLES[] = {"cg-demo.bundle", "cg-retail.bundle"};
constexpr std::string_view PICTURE_BUNDLE = "ui-story.bundle";

bool IsReplay() { return Ui().PreviousState() == UIManager::STATE_EVENTS; }

void Unlock(std::string_view image) {
  Save().UnlockProfilesImage(image);
  Save().UnlockAlbumImage(image);
}

// Does not stop at a match, since one picture can have several companions: "ev068" unlocks both
// "ev068_1" and "ev068_2".
bool UnlockCompanions(std::span<const StageRules::Unlock> unlocks, std::string_view target) {
  bool any = false;
  for (const auto& [seen, also] : unlocks) {
    if (seen != target) continue;
    Unlock(also);
    any = true;
  }
  return any;
}

}  // namespace

std::string StagePictures::CgName(std::string_view target) const {
  const auto localized = rules_.localizes_cgs ? TryLocalize("ALBUM2", "images", target) : std::nullopt;
  return localized.value_or(std::string(target));
}

Texture* StagePictures::LoadCg(std::string_view target) {
  const std::string name = CgName(target);
  // The bundles are tried in this order, and the name is reported only once both have failed.
  for (const auto bundle : CG_BUNDLES) {
    if (auto* texture = Bundles().LoadAsset<Texture>(bundle, name)) return texture;
  }
  ReportMissing(name);
  return nullptr;
}

Texture* StagePictures::LoadPicture(std::string_view target) {
  auto* texture = Bundles().LoadAsset<Texture>(PICTURE_BUNDLE, target);
  if (!texture) ReportMissing(target);
  return texture;
}

void StagePictures::PrefetchCg(std::string_view target,
                               std::vector<AssetBundles::AssetBundleLoadOperation>& loads) const {
  const std::string name = CgName(target);
  // Which bundle has the CG is not known yet, so each call adds two loads.
  for (const auto bundle : CG_BUNDLES) loads.push_back(Bundles().LoadAssetAsync<Texture>(bundle, name));
}

void StagePictures::ReportMissing(std::string_view name) {
  // emplace answers true just for a new name, so repeated requests log once.
  if (reported_.emplace(name).second) LogError("Stage: there is no picture \"{}\"", name);
}

void StagePictures::MarkCgSeen(std::string_view target) const {
  if (!IsReplay()) {
    UnlockCompanions(rules_.cg_unlocks, target);
    Unlock(target);
  }
  Data().RetestAchievements(AchievementCategory::Album);
}

void StagePictures::MarkPictureSeen(std::string_view target) const {
  // The picture itself is not unlocked here, only its companions.
  if (!IsReplay() && UnlockCompanions(rules_.picture_unlocks, target)) {
    Data().RetestAchievements(AchievementCategory::Album);
  }
}
