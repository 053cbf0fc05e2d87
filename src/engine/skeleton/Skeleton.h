// Shows and animates a figure, with its origin at the node's pivot.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The graphic's colour tints the whole figure. While it is not enabled it is hidden and its time stands still.
class Skeleton : public Graphic {
 public:
  Skeleton() { SetPointerTarget(false); }

  SkeletonData* GetData() const { return data_.Get(); }
  void SetData(AssetLink<SkeletonData> data) { data_ = std::move(data); }
  const SkeletonAnimation* FindAnimation(std::string_view name) const;

  // Plays from the start. One that does not loop holds its last pose and stays current. An unknown name is logged.
  void SetAnimation(std::string_view name, bool loop);
  // Back to the rest pose.
  void ClearAnimation() { animation_.clear(); }
  const SkeletonAnimation* CurrentAnimation() const { return FindAnimation(animation_); }
  bool IsLooping() const { return loop_; }
  // Seconds since the animation was set.
  double AnimationTime() const { return time_; }
  void SetAnimationTime(double seconds) { time_ = seconds; }

  void Draw(DrawList& list, const Affine& to_pixels, Color tint) override;
  void Load(const Attributes& attributes) override;
  void Update() override;

 private:
  struct PlacedBone {
    BonePose pose;
    Affine to_node;
    float alpha;
  };

  void Pose(const SkeletonData& data);

  AssetLink<SkeletonData> data_;
  std::string animation_;
  bool loop_ = false;
  double time_ = 0;
  std::vector<PlacedBone> placed_;
  Mesh quad_;
};

}  // namespace engine
