/*
 * Plays an animation on a tree of bones and draws the sprites they show. Update only advances the
 * time; Draw works out the pose for that moment and then adds quads in the data's draw order. The
 * poses in placed_ are worked out afresh at each drawing, so none carries over to the next.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Attributes.h"

namespace engine {

const SkeletonAnimation* Skeleton::FindAnimation(std::string_view name) const {
  const SkeletonData* data = GetData();
  return data ? data->FindAnimation(name) : nullptr;
}

void Skeleton::SetAnimation(std::string_view name, bool loop) {
  // Without data the name cannot be checked and is taken as it is.
  if (GetData() && !FindAnimation(name)) return LogError("{} has no animation \"{}\"", GetData()->Name(), name);
  animation_ = name;
  loop_ = loop;
  time_ = 0;
}

void Skeleton::Update() {
  if (!animation_.empty()) time_ += Time::Delta();
}

void Skeleton::Pose(const SkeletonData& data) {
  placed_.resize(data.bones.size());
  // What no track sets thus has its rest value, not that of the last drawing.
  for (size_t i = 0; i < placed_.size(); ++i) placed_[i].pose = data.bones[i].rest;

  if (const SkeletonAnimation* animation = data.FindAnimation(animation_)) {
    const double duration = animation->duration;
    // With time_ at 2.5 and a duration of 1, a loop shows 0.5 and a single run holds its end at 1.
    const auto time =
        static_cast<float>(loop_ && duration > 0 ? std::fmod(time_, duration) : std::min(time_, duration));
    for (const AnimationTrack& track : animation->tracks) track.Apply(time, placed_[track.bone].pose);
  }

  for (size_t i = 0; i < placed_.size(); ++i) {
    auto& [pose, to_node, alpha] = placed_[i];
    to_node = Affine::From({pose.x, pose.y}, pose.rotation, {pose.scale_x, pose.scale_y});
    alpha = Clamp01(pose.alpha);
    // Needs each parent to come before its children in data.bones, since the parent's to_node must
    // already lead to the node's space.
    if (const int parent = data.bones[i].parent; parent >= 0) {
      to_node = placed_[parent].to_node * to_node;
      alpha *= placed_[parent].alpha;
    }
  }
}

void Skeleton::Draw(DrawList& list, const Affine& to_pixels, Color tint) {
  const SkeletonData* data = Alpha() > 0 ? GetData() : nullptr;
  if (!data) return;
  Pose(*data);
  for (const int index : data->draw_order) {
    const Bone& bone = data->bones[index];
    const auto& [pose, to_node, alpha] = placed_[index];
    const Sprite* sprite = pose.sprite >= 0 && alpha > 0 ? data->sprites[pose.sprite].Get() : nullptr;
    if (!sprite || !sprite->GetTexture()) continue;
    quad_.Clear();
    // Puts the bone's pivot at the origin: a 100 by 40 sprite with pivot (0.5, 0.5) spans (-50,
    // -20) to (50, 20).
    quad_.AddQuad(Rect::FromSize(-sprite->NativeSize() * bone.pivot, sprite->NativeSize()), sprite->OuterUv());
    const Color color = tint * GetColor() * bone.color * WHITE.WithAlpha(alpha);
    list.Add(quad_, to_pixels * to_node, color, sprite->GetTexture(), GetMaterial());
  }
}

void Skeleton::Load(const Attributes& attributes) {
  Graphic::Load(attributes);
  attributes.Read("data", data_);
  attributes.Read("animation", animation_);
  attributes.Read("loop", loop_);
}

}  // namespace engine
