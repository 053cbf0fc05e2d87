// A named shader with the values it reads. docs/rendering.md lists the shaders and their properties.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Asset {
 public:
  using TextureFinder = std::function<Texture*(std::string_view name)>;

  static constexpr std::string_view DEFAULT_SHADER = "Default";

  // An unknown shader is logged and draws like the default one.
  explicit Material(std::string name = {}, std::string_view shader = DEFAULT_SHADER);

  // Reads <material shader="..."> with its <float>, <color>, <vector>, <texture> and <keyword> children.
  // Null when it is malformed; `error` then holds "line N: what was expected".
  static std::unique_ptr<Material> FromXml(std::string name, std::string_view xml, const TextureFinder& find_texture,
                                           std::string& error);

  // For a widget that must change values without touching the others that use this material.
  std::unique_ptr<Material> Copy() const;

  const std::string& ShaderName() const { return shader_name_; }

  // What was never set reads as 0, white, the zero vector and null.
  float GetFloat(std::string_view name, float otherwise = 0) const;
  Color GetColor(std::string_view name = "_Color") const;
  Vec4 GetVector(std::string_view name) const;
  Texture* GetTexture(std::string_view name = "_MainTex") const;
  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, Color value);
  void SetVector(std::string_view name, Vec4 value);
  void SetTexture(std::string_view name, Texture* texture);

  // Switches such as "EFF_ON".
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }
  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword) { keywords_.erase(std::string(keyword)); }

 private:
  template <typename T>
  using Table = std::vector<std::pair<std::string, T>>;

  std::string shader_name_;
  Table<Vec4> values_;
  Table<Ref<Texture>> textures_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
