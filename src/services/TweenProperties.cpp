/*
 * Turns a tween's progress into a value and writes it to the target. The target kind stored in the
 * tween selects a typed pointer; for a kind that lacks the property it is null and the access is
 * skipped. ReadStartValue stores the start once, and after that WriteEasedValue and
 * WriteRequestedValue both go through Write, which picks the property by tween type.
 */
#include "services/TweenProperties.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Strings.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using namespace engine;
using enum TargetType;
using enum TweenType;

namespace {

// A component of another class falls through to TGGameObject and can still be moved and rotated
// through its node. Null falls through too, as each cast of it fails.
TargetType GetTargetType(Component* component) {
  if (dynamic_cast<RawImage*>(component)) return TGRawImage;
  if (dynamic_cast<Image*>(component)) return TGImage;
  if (dynamic_cast<Text*>(component)) return TGText;
  if (dynamic_cast<CanvasGroup*>(component)) return TGCanvasGroup;
  if (dynamic_cast<Skeleton*>(component)) return TGSkeleton;
  if (dynamic_cast<AudioSource*>(component)) return TGAudioSource;
  return TGGameObject;
}

// The kind was settled when the tween was made, so that a frame costs no run-time type tests.
template <class T, TargetType... KINDS>
T* TargetAs(const TweenBase& tween) {
  return ((tween.target_type == KINDS) || ...) ? static_cast<T*>(tween.target.Get()) : nullptr;
}

constexpr auto GraphicOf = TargetAs<Graphic, TGImage, TGText, TGRawImage, TGSkeleton>;
constexpr auto MaterialOf = TargetAs<Material, TGMaterial, TGCustomMaterial>;
constexpr auto GroupOf = TargetAs<CanvasGroup, TGCanvasGroup>;
constexpr auto TransformOf = TargetAs<Node, TGTransform>;
constexpr auto TextOf = TargetAs<Text, TGText>;
constexpr auto SourceOf = TargetAs<AudioSource, TGAudioSource>;

Node* NodeOf(const TweenBase& tween) {
  // Checked first, since a node from TweenTarget::Local carries TGGameObject and would otherwise
  // be cast to a component.
  if (tween.target_is_node) return static_cast<Node*>(tween.target.Get());
  return MaterialOf(tween) ? nullptr : &static_cast<Component*>(tween.target.Get())->GetNode();
}

bool IsAnchored(const TweenBase& tween) { return tween.target_type == TGImage || tween.target_type == TGTransform; }

// An alpha tween is no TweenColor and has no name to read, so it works on the main colour even of
// a custom material.
std::string_view ColorProperty(const TweenBase& tween) {
  if (tween.tweenType != TColor || tween.target_type != TGCustomMaterial) return MAIN_COLOR;
  return static_cast<const TweenColor&>(tween).color_name;
}

Color ColorOf(const TweenBase& tween) {
  if (const Graphic* graphic = GraphicOf(tween)) return graphic->GetColor();
  if (const Material* material = MaterialOf(tween)) return material->GetColor(ColorProperty(tween));
  if (const CanvasGroup* group = GroupOf(tween)) return WHITE.WithAlpha(group->Alpha());
  return CLEAR;
}

void SetColor(const TweenBase& tween, Color color) {
  if (Graphic* graphic = GraphicOf(tween)) graphic->SetColor(color);
  if (Material* material = MaterialOf(tween)) material->SetColor(ColorProperty(tween), color);
  if (CanvasGroup* group = GroupOf(tween)) group->SetAlpha(color.a);
}

// With a prefix of 5 characters, "Gold 120" gives 120; only the prefix's length counts. The cut is
// limited to the text's size, because substr throws beyond it. Text that does not parse counts as
// 0.
int ShownNumber(const Text& text, std::size_t prefix_length) {
  const std::string_view shown = text.GetText();
  return ParseInt(shown.substr(std::min(prefix_length, shown.size()))).value_or(0);
}

template <class Value>
Value& Start(TweenBase& tween) {
  // The cast is unchecked: Value must be the type the record was made with, such as int for TNum.
  return static_cast<TweenOf<Value>&>(tween).startValue;
}

// How far a tween has come: a share of the change, or exactly the requested value.
struct Progress {
  const TweenBase& tween;
  float share;
  bool is_over;

  template <class Value>
  Value Now() const {
    const auto& values = static_cast<const TweenOf<Value>&>(tween);
    // The end takes the stored value itself, free of rounding. Before that, a share outside 0 to 1
    // is let through.
    return is_over ? values.tweenValue : LerpUnclamped(values.startValue, values.tweenValue, share);
  }
};

void WritePosition(const TweenBase& tween, Vec2 position) {
  Node* node = NodeOf(tween);
  if (!node) return;
  if (IsAnchored(tween)) {
    node->SetAnchoredPosition(position);
  } else {
    node->SetLocalPosition(position);
  }
}

void WriteNumber(const TweenNum& tween, const Progress& progress) {
  Text* text = TextOf(tween);
  if (!text) return;
  const float eased = LerpUnclamped<float>(tween.startValue, tween.tweenValue, progress.share);
  // Rounded up: from 10 to 20, a share of 0.25 gives 12.5 and shows 13. The end bypasses float,
  // which cannot hold every large int.
  const int number = progress.is_over ? tween.tweenValue : static_cast<int>(std::ceil(eased));
  text->SetText(tween.prefix + std::to_string(number));
}

void WriteVolume(const TweenVolume& tween, const Progress& progress) {
  AudioSource* source = SourceOf(tween);
  if (!source) return;
  source->SetVolume(progress.Now<float>());
  if (progress.is_over && tween.stopAfter) source->Stop();
}

void Write(const Progress& progress) {
  const TweenBase& tween = progress.tween;
  switch (tween.tweenType) {
    case TPosition: return WritePosition(tween, progress.Now<Vec2>());
    case TRotation:
      if (Node* node = NodeOf(tween)) node->SetRotation(progress.Now<float>());
      return;
    // The present colour is read again for each write and only its alpha replaced, so a colour
    // tween can run beside this one.
    case TAlpha: return SetColor(tween, ColorOf(tween).WithAlpha(progress.Now<float>()));
    case TColor: {
      const Color color = progress.Now<Color>();
      // A skeleton takes the requested alpha as well, so there a colour tween and an alpha tween
      // write the same channel.
      return SetColor(tween, tween.target_type == TGSkeleton ? color : color.WithAlpha(ColorOf(tween).a));
    }
    case TNum: return WriteNumber(static_cast<const TweenNum&>(tween), progress);
    case TSize:
      if (Node* node = TransformOf(tween)) node->SetSizeDelta(progress.Now<Vec2>());
      return;
    case TScale:
      if (Node* node = TransformOf(tween)) node->SetScale(progress.Now<Vec2>());
      return;
    case TVolume: return WriteVolume(static_cast<const TweenVolume&>(tween), progress);
    case TTextAppear: return;
  }
}

}  // namespace

TweenTarget::TweenTarget(Node* node) : object(node), type(TGTransform), is_node(true) {}

TweenTarget::TweenTarget(Component* component) : object(component), type(GetTargetType(component)) {}

// A null material counts as the plain kind, and its shader name is not read. Only the custom kind
// honours a colour name.
TweenTarget::TweenTarget(Material* material)
    : object(material), type(material && Contains(material->ShaderName(), "Custom") ? TGCustomMaterial : TGMaterial) {}

TweenTarget TweenTarget::Local(Node* node) {
  TweenTarget target(node);
  // This makes IsAnchored false, while is_node stays set so that NodeOf still finds the node.
  // TransformOf now answers null, so size and scale tweens leave such a target alone.
  target.type = TGGameObject;
  return target;
}

void ReadStartValue(TweenBase& tween) {
  switch (tween.tweenType) {
    case TPosition:
      if (const Node* node = NodeOf(tween)) {
        Start<Vec2>(tween) = IsAnchored(tween) ? node->AnchoredPosition() : node->LocalPosition();
      }
      return;
    case TAlpha: Start<float>(tween) = ColorOf(tween).a; return;
    case TColor: Start<Color>(tween) = ColorOf(tween); return;
    case TNum:
      if (const Text* text = TextOf(tween)) {
        Start<int>(tween) = ShownNumber(*text, static_cast<TweenNum&>(tween).prefix.size());
      }
      return;
    case TSize:
      if (const Node* node = TransformOf(tween)) Start<Vec2>(tween) = node->SizeDelta();
      return;
    case TScale:
      if (const Node* node = TransformOf(tween)) Start<Vec2>(tween) = node->Scale();
      return;
    case TVolume:
      if (const AudioSource* source = SourceOf(tween)) Start<float>(tween) = source->GetVolume();
      return;
    // Nothing is read, so a rotation keeps the start value 0 from its record.
    case TRotation:
    case TTextAppear: return;
  }
}

void WriteEasedValue(const TweenBase& tween, float elapsed) {
  // Eased from 0 to 1, so that one share serves all value types: 0.5 out of a total of 2 gives
  // 0.25 when linear.
  Write({tween, Equations::ChangeFloat(elapsed, 0, 1, tween.totalTime, tween.ease), false});
}

void WriteRequestedValue(const TweenBase& tween) { Write({tween, 1, true}); }
