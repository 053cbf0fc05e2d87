// Finds the pictures that a stage shows, and enters in the album those that the player has seen.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/AssetBundleLoadOperation.h"
#include "stage/StageRules.h"

namespace engine {
class Texture;
}

class StagePictures {
 public:
  explicit StagePictures(const StageRules& rules) : rules_(rules) {}

  // Both answer null for a missing picture, and log it the first time.
  engine::Texture* LoadCg(std::string_view target);
  engine::Texture* LoadPicture(std::string_view target);
  void PrefetchCg(std::string_view target, std::vector<AssetBundles::AssetBundleLoadOperation>& loads) const;

  void MarkCgSeen(std::string_view target) const;
  void MarkPictureSeen(std::string_view target) const;

 private:
  std::string CgName(std::string_view target) const;
  void ReportMissing(std::string_view name);

  const StageRules& rules_;
  std::set<std::string> reported_;
};
