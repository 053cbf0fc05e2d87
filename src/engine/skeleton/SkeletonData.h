// A figure of bones with sprites, and its animations. docs/figures.md describes the file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

// A bone relative to its parent.
struct BonePose {
  float x = 0;
  float y = 0;
  float rotation = 0;
  float scale_x = 1;
  float scale_y = 1;
  float alpha = 1;
  int sprite = -1;  // into SkeletonData::sprites
};

struct Bone {
  std::string name;
  int parent = -1;  // always an earlier bone
  BonePose rest;
  Vec2 pivot{0.5f, 0.5f};
  Color color = WHITE;
  int order = 0;
};

// One value of one bone over time.
struct AnimationTrack {
  enum class Property { X, Y, Rotation, Scale, ScaleX, ScaleY, Alpha, Sprite };
  enum class Easing { Smooth, Linear, In, Out, Step };
  struct Key {
    float time;
    float value;
  };

  float ValueAt(float time) const;
  void Apply(float time, BonePose& pose) const;

  int bone = 0;
  Property property = Property::X;
  Easing easing = Easing::Smooth;
  std::vector<Key> keys;  // at least one, in rising time
};

struct SkeletonAnimation {
  std::string name;
  float duration = 0;
  std::vector<AnimationTrack> tracks;
};

class SkeletonData : public Asset {
 public:
  using SpriteFinder = std::function<Sprite*(std::string_view name)>;

  // Null when it is malformed; `error` then holds the place and what was expected.
  static std::unique_ptr<SkeletonData> FromXml(std::string name, std::string_view xml, const SpriteFinder& find_sprite,
                                               std::string& error);

  const SkeletonAnimation* FindAnimation(std::string_view name) const;

  std::vector<Bone> bones;
  std::vector<int> draw_order;  // of the bones, back to front
  std::vector<Ref<Sprite>> sprites;
  std::vector<SkeletonAnimation> animations;
};

}  // namespace engine
