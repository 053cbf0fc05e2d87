// The records of running animations, and what they can be aimed at.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "services/Equations.h"

namespace engine {
class Component;
class Material;
class Node;
}  // namespace engine

enum class TweenType { TPosition, TRotation, TAlpha, TColor, TNum, TTextAppear, TSize, TVolume, TScale };

enum class TargetType {
  TGImage,
  TGText,
  TGGameObject,
  TGCanvasGroup,
  TGMaterial,
  TGCustomMaterial,
  TGSkeleton,
  TGTransform,
  TGAudioSource,
  TGRawImage,
};

// Made from a node, a component or a material, given as a pointer, a reference or a Ref. It may be null.
// Nodes and images move by their anchored position, everything else by its node's local position.
struct TweenTarget {
  TweenTarget(engine::Node* node);
  TweenTarget(engine::Component* component);
  TweenTarget(engine::Material* material);
  template <class T>
  TweenTarget(const engine::Ref<T>& target) : TweenTarget(target.Get()) {}
  template <std::derived_from<engine::Tracked> T>
  TweenTarget(T& target) : TweenTarget(&target) {}

  // A node that moves by its local position.
  static TweenTarget Local(engine::Node* node);

  engine::Tracked* object = nullptr;
  TargetType type = TargetType::TGGameObject;
  bool is_node = false;
};

struct TweenBase {
  // Set it to stop the tween where it stands, without its callback.
  bool ended = false;
  // Runs once when the time is up; not when the tween is ended, superseded or loses its target.
  std::function<void()> onComplete;
  // Keeps an ended tween in the manager's list.
  bool loop = false;

  TweenType tweenType = TweenType::TPosition;
  Ease ease = Ease::Linear;
  double startTime = 0;
  float delay = 0;
  float totalTime = 0;
  // The delay has passed and the start value has been read.
  bool canStart = false;
  engine::Ref<engine::Tracked> target;
  TargetType target_type = TargetType::TGGameObject;
  bool target_is_node = false;

  double BeginsAt() const { return startTime + delay; }
  double EndsAt() const { return BeginsAt() + totalTime; }
};

template <class Value>
struct TweenOf : TweenBase {
  Value tweenValue{};
  Value startValue{};
};

struct TweenPosition : TweenOf<engine::Vec2> {};
struct TweenSize : TweenOf<engine::Vec2> {};
struct TweenRotation : TweenOf<float> {};
struct TweenAlpha : TweenOf<float> {};
struct TweenColor : TweenOf<engine::Color> {
  std::string color_name;
};
struct TweenNum : TweenOf<int> {
  std::string prefix;
};
struct TweenVolume : TweenOf<float> {
  bool stopAfter = false;
};

// Stays valid after the manager has dropped the tween.
using TweenHandle = std::shared_ptr<TweenBase>;

// Stops the tween, if there is one, and lets go of it.
template <class Tween>
void EndTween(std::shared_ptr<Tween>& tween) {
  if (tween) tween->ended = true;
  tween.reset();
}
