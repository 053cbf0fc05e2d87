/*
 * Builds a figure from its XML and works out the values of its animation tracks at a given time.
 * FromXml lets a Reader fill a new SkeletonData: first the bones, flattened into one list, then
 * the animations, whose tracks refer to bones by index, and last the draw order. A fault at any
 * point is thrown as a FatalError, which FromXml turns into a null result and a message. Once
 * loaded, FindAnimation picks an animation, and Apply puts a track's value into a BonePose.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Attributes.h"
#include "engine/scene/SceneElement.h"

namespace engine {
namespace {

using Property = AnimationTrack::Property;
using Easing = AnimationTrack::Easing;

// The attributes of a <track> that hold keys. One element may have several, and each becomes a
// track of its own, in the order of this table.
constexpr std::pair<std::string_view, Property> PROPERTIES[] = {
    {"x", Property::X},
    {"y", Property::Y},
    {"rotation", Property::Rotation},
    {"scale", Property::Scale},
    {"scale-x", Property::ScaleX},
    {"scale-y", Property::ScaleY},
    {"alpha", Property::Alpha},
    {"sprite", Property::Sprite},
};
constexpr std::string_view NO_SPRITE = "none";

// Maps progress between two keys, 0 to 1, to a share of the change. At t = 0.25, In gives 0.0625,
// Out 0.4375 and Smooth about 0.146. Step stays at 0, so the earlier key holds until the next one
// is reached.
float Ease(Easing easing, float t) {
  switch (easing) {
    case Easing::Smooth: return (1 - std::cos(t * PI)) / 2;
    case Easing::In: return t * t;
    case Easing::Out: return t * (2 - t);
    case Easing::Step: return 0;
    case Easing::Linear: break;
  }
  return t;
}

// Fills a SkeletonData from the elements of its file; throws a FatalError at the first fault.
class Reader {
 public:
  Reader(SkeletonData& data, const SkeletonData::SpriteFinder& find_sprite) : data_(data), find_sprite_(find_sprite) {}

  void Read(const SceneElement& root) {
    for (const SceneElement& element : root.children) {
      if (element.type == "bone") {
        ReadBone(element, -1);
      } else if (element.type != "animation") {
        element.Fail("expected a <bone> or an <animation>");
      }
    }
    // A second pass, because an animation may stand before the bones it names, and BoneIndex finds
    // only bones already read.
    for (const SceneElement& element : root.children) {
      if (element.type == "animation") ReadAnimation(element);
    }
    data_.draw_order.resize(data_.bones.size());
    std::iota(data_.draw_order.begin(), data_.draw_order.end(), 0);
    // Stable, so bones of equal order keep the order of the file and later ones are drawn in
    // front. Orders 0, 1, 0 give the bones 0, 2, 1.
    std::ranges::stable_sort(data_.draw_order, {}, [&](int bone) { return data_.bones[bone].order; });
  }

 private:
  // Checks the element's type, lets `use` read what it knows, then fails on any attribute left
  // unread. So `use` must read each attribute it accepts, even one it has no need of, or a valid
  // file is refused.
  template <class Use>
  void WithAttributes(const SceneElement& element, std::string_view type, const Use& use) {
    if (element.type != type) element.Fail(fmt::format("expected <{}>", type));
    const Attributes attributes(element, no_node_, no_palette_, no_paths_);
    use(attributes);
    for (const auto& name : attributes.Unread()) element.Fail(fmt::format("unknown attribute \"{}\"", name));
  }

  int BoneIndex(std::string_view name) const {
    const auto found = std::ranges::find(data_.bones, name, &Bone::name);
    return found == data_.bones.end() ? -1 : static_cast<int>(found - data_.bones.begin());
  }

  // Gives the index of a new entry in `sprites`, or -1 for no sprite. Names are not compared with
  // earlier ones, so a sprite mentioned twice has two entries.
  int AddSprite(const Attributes& attributes, std::string_view name) {
    if (name == NO_SPRITE) return -1;
    Sprite* sprite = find_sprite_(name);
    if (!sprite) attributes.Fail("sprite", fmt::format("the name of a part, not \"{}\"", name));
    data_.sprites.emplace_back(sprite);
    return static_cast<int>(data_.sprites.size()) - 1;
  }

  void ReadBone(const SceneElement& element, int parent) {
    // A child starts with its parent's order, so one `order` on a bone moves its whole branch
    // unless a bone below sets its own.
    Bone bone{.parent = parent, .order = parent < 0 ? 0 : data_.bones[parent].order};
    WithAttributes(element, "bone", [&](const Attributes& attributes) {
      if (attributes.Read("name", bone.name) && BoneIndex(bone.name) >= 0) attributes.Fail("name", "a new name");
      const Vec2 position = attributes.Get("pos", Vec2{0, 0});
      const Vec2 scale = attributes.Get("scale", Vec2{1, 1});
      bone.rest = {position.x, position.y, attributes.Get("rotation", 0.0f), scale.x, scale.y};
      attributes.Read("alpha", bone.rest.alpha);
      if (std::string sprite; attributes.Read("sprite", sprite)) bone.rest.sprite = AddSprite(attributes, sprite);
      attributes.Read("pivot", bone.pivot);
      attributes.Read("color", bone.color);
      attributes.Read("order", bone.order);
    });
    // The bone is stored before its children are read: they need its index and look up its order,
    // and this keeps every parent ahead of its children in the list.
    const auto index = static_cast<int>(data_.bones.size());
    data_.bones.push_back(std::move(bone));
    for (const SceneElement& child : element.children) ReadBone(child, index);
  }

  void ReadAnimation(const SceneElement& element) {
    SkeletonAnimation animation;
    for (const SceneElement& child : element.children) {
      // Tracks come before the animation's own attributes, as each may raise the duration to the
      // time of its last key.
      WithAttributes(child, "track", [&](const Attributes& attributes) { ReadTracks(attributes, animation); });
    }
    WithAttributes(element, "animation", [&](const Attributes& attributes) {
      attributes.Read("name", animation.name);
      if (animation.name.empty() || data_.FindAnimation(animation.name)) attributes.Fail("name", "a new name");
      // A written duration replaces the one found from the keys, even if it is shorter: with a
      // last key at 2, "3" gives 3 and "1" gives 1.
      attributes.Read("duration", animation.duration);
      // Written as a negation so that NaN fails as well as negative numbers.
      if (!(animation.duration >= 0)) attributes.Fail("duration", "seconds");
    });
    data_.animations.push_back(std::move(animation));
  }

  void ReadTracks(const Attributes& attributes, SkeletonAnimation& animation) {
    const std::string name = attributes.Get<std::string>("bone", "");
    const int bone = BoneIndex(name);
    // Bones may go unnamed, and an empty name would match the first of those, so it is refused
    // before the index counts.
    if (name.empty() || bone < 0) attributes.Fail("bone", "the name of a bone");
    Easing easing = Easing::Smooth;
    attributes.Read("ease", easing,
                    {{"smooth", Easing::Smooth},
                     {"linear", Easing::Linear},
                     {"in", Easing::In},
                     {"out", Easing::Out},
                     {"step", Easing::Step}});
    for (const auto& [attribute, property] : PROPERTIES) {
      if (!attributes.Has(attribute)) continue;
      const bool is_sprite = property == Property::Sprite;
      auto keys = ReadKeys(attributes, attribute, is_sprite);
      animation.duration = std::max(animation.duration, keys.back().time);
      // Sprite keys hold indexes, and a blend of two indexes would point at an unrelated sprite,
      // so they step whatever `ease` says.
      animation.tracks.push_back({bone, property, is_sprite ? Easing::Step : easing, std::move(keys)});
    }
  }

  // Reads words such as "0:5 1.5:20". Extra spaces are skipped, but an attribute without a single
  // key fails, which lets ValueAt and ReadTracks count on at least one.
  std::vector<AnimationTrack::Key> ReadKeys(const Attributes& attributes, std::string_view name, bool are_sprites) {
    constexpr std::string_view EXPECTED = "keys written time:value, in rising time";
    const std::string text = attributes.Get<std::string>(name, "");
    std::vector<AnimationTrack::Key> keys;
    for (const std::string_view word : Split(text, ' ')) {
      if (word.empty()) continue;
      const auto halves = Split(word, ':');
      if (halves.size() != 2) attributes.Fail(name, EXPECTED);
      const auto time = ParseFloat(halves[0]);
      const auto value = are_sprites ? static_cast<float>(AddSprite(attributes, halves[1])) : ParseFloat(halves[1]);
      // Times start at 0 or later and may repeat but not fall. Two keys at one time make a jump:
      // "0:1 1:1 1:5" holds 1 and turns to 5 at time 1.
      if (!time || !value || !(*time >= (keys.empty() ? 0 : keys.back().time))) attributes.Fail(name, EXPECTED);
      keys.push_back({*time, *value});
    }
    if (keys.empty()) attributes.Fail(name, EXPECTED);
    return keys;
  }

  SkeletonData& data_;
  const SkeletonData::SpriteFinder& find_sprite_;
  Node no_node_;
  StringMap<Color> no_palette_;
  Attributes::Deferred no_paths_;
};

}  // namespace

// Holds the first value before the first key and the last value after the last one, and eases in
// between. Linear keys 0:10 and 2:20 give 12.5 at time 0.5.
float AnimationTrack::ValueAt(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = *(next - 1);
  if (next == keys.end()) return last.value;
  // `next` is later than `time` and `last` is not, so the divisor is above zero even where keys
  // share a time.
  return Lerp(last.value, next->value, Ease(easing, (time - last.time) / (next->time - last.time)));
}

// Position and rotation add to what the pose holds and scales multiply it, while alpha and sprite
// replace it. With x at 5 and scale at 2, track values of 3 and 0.5 give 8 and 1. A Scale track
// and a ScaleX track on one bone therefore multiply together.
void AnimationTrack::Apply(float time, BonePose& pose) const {
  const float value = ValueAt(time);
  if (property == Property::X) pose.x += value;
  if (property == Property::Y) pose.y += value;
  if (property == Property::Rotation) pose.rotation += value;
  if (property == Property::Scale || property == Property::ScaleX) pose.scale_x *= value;
  if (property == Property::Scale || property == Property::ScaleY) pose.scale_y *= value;
  if (property == Property::Alpha) pose.alpha = value;
  if (property == Property::Sprite) pose.sprite = static_cast<int>(value);
}

std::unique_ptr<SkeletonData> SkeletonData::FromXml(std::string name, std::string_view xml,
                                                    const SpriteFinder& find_sprite, std::string& error) {
  auto data = std::make_unique<SkeletonData>();
  try {
    Reader(*data, find_sprite).Read(SceneElement::Parse(name, xml));
  } catch (const FatalError& fault) {
    error = fault.what();
    return nullptr;
  }
  // The name is moved only now because Parse still needed it above.
  data->SetName(std::move(name));
  return data;
}

// The pointer leads into `animations`, so it lasts only until that vector changes.
const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const {
  const auto found = std::ranges::find(animations, name, &SkeletonAnimation::name);
  return found == animations.end() ? nullptr : &*found;
}

}  // namespace engine
