// Animates one property of a target from the value it has when the delay is over to a requested one.
#pragma once

#include <string_view>
#include <vector>

#include "framework/LiveInstance.h"
#include "services/Tween.h"

// A tween never starts in the frame that made it. It supersedes earlier ones of its kind and target whose time it
// overlaps, and ends silently when its target is destroyed. Callbacks may add and remove tweens.
class TweenManager : public LiveInstance<TweenManager> {
 public:
  template <class T>
  using Handle = std::shared_ptr<T>;

  void Init();
  void Update();

  Handle<TweenPosition> AddTweenPosition(TweenTarget target, engine::Vec2 position, float duration, float delay = 0,
                                         Ease ease = Ease::Linear);
  // Size (the size delta) and scale are properties of nodes only.
  Handle<TweenSize> AddTweenSize(TweenTarget target, engine::Vec2 size, float duration, float delay = 0,
                                 Ease ease = Ease::Linear);
  Handle<TweenSize> AddTweenScale(TweenTarget target, engine::Vec2 scale, float duration, float delay = 0,
                                  Ease ease = Ease::Linear);
  // Always starts from 0 degrees.
  Handle<TweenRotation> AddTweenRotation(TweenTarget target, float degrees, float duration, float delay = 0,
                                         Ease ease = Ease::Linear);
  Handle<TweenAlpha> AddTweenAlpha(TweenTarget target, float alpha, float duration, float delay = 0,
                                   Ease ease = Ease::Linear);
  // Leaves alpha alone, except on a skeleton. `color_name` is a material's property; empty means its main colour.
  Handle<TweenColor> AddTweenColor(TweenTarget target, engine::Color color, std::string_view color_name, float duration,
                                   float delay = 0, Ease ease = Ease::Linear);
  // Counts the number that a text widget shows after `prefix`.
  Handle<TweenNum> AddTweenNum(TweenTarget target, int number, float duration, float delay = 0,
                               Ease ease = Ease::Linear, std::string_view prefix = {});
  Handle<TweenVolume> AddTweenVolume(TweenTarget target, float volume, bool stop_after, float duration, float delay = 0,
                                     Ease ease = Ease::Linear);

  // Ends the target's tweens where they stand, except those made since the last update.
  void RemoveTweens(TweenTarget target);

 private:
  struct Entry {
    const engine::Tracked* target;  // Beside the handle, so that a search by target stays within the list.
    TweenHandle tween;
  };

  template <class Tween, class Value>
  Handle<Tween> Add(TweenType type, TweenTarget target, Value value, float duration, float delay, Ease ease);

  void ClearEndedTweens();
  void CheckAddTweens();
  void ClearRepeatedTweens(const Entry& later);
  void DetectDelay(double now);
  void UpdateTween(double now);

  std::vector<Entry> tweens_;
  std::vector<Entry> tweens_to_add_;
};
