// The built-in resources: assets and scene documents that are loaded by path, with no bundle to name or to close.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/assets/Asset.h"

namespace engine::Resources {

// What an asset address starts with when it means a resource: "resources/ui/extras/album_frame".
inline constexpr std::string_view ADDRESS_PREFIX = "resources/";

// Null when there is none. Resources come from the current assets folder, and stay loaded until UnloadAllAssets.
Asset* Load(std::string_view path, const std::type_info& type);
template <class T>
T* Load(std::string_view path) {
  return static_cast<T*>(Load(path, typeid(T)));
}

// The XML of a scene document; made to be given to SetSceneDocuments. Throws a FatalError naming the pack when it is
// missing or cannot be read whole.
std::optional<std::string> SceneDocument(std::string_view name);

}  // namespace engine::Resources
