// The assets that are plain data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

// UTF-8: story JSON and string tables.
struct TextAsset : Asset {
  std::string text;
};

// "AssetBundleManifest" of the bundle "AssetBundles".
struct BundleManifest : Asset {
  // File names, such as "ui-general.bundle.jpn-jpan-jp".
  std::vector<std::string> bundles_with_variant;
};

// "<atlas>_conf", present when some sprite of the atlas lost a transparent margin in packing.
struct TrimTable : Asset {
  // Of the sprites' names, ascending.
  std::vector<int32_t> hashes;
  // Left, bottom, right and top in pixels, for each hash.
  std::vector<Vec4> trims;
};

}  // namespace engine
