/*
 * Runs the tweens of one list and keeps new ones in a second list until the next Update. Update
 * first drops finished tweens, then lets the new ones in and ends those they supersede, then reads
 * the start values of tweens whose delay has passed, and last writes values and runs callbacks.
 * The records are shared with the callers' handles, so a flag set there is enough to end a tween.
 */
#include "services/TweenManager.h"

#include <utility>

#include "engine/core/Time.h"
#include "services/TweenProperties.h"

using engine::Vec2;

namespace {

// Compares time spans: a tween from 0 to 1 gives way to a later one from 0.5 to 1.5, but not to
// one that begins at 1. Colour tweens on different properties of one material run side by side.
bool Supersedes(const TweenBase& later, const TweenBase& earlier) {
  if (later.tweenType != earlier.tweenType) return false;
  if (later.tweenType == TweenType::TColor &&
      static_cast<const TweenColor&>(later).color_name != static_cast<const TweenColor&>(earlier).color_name) {
    return false;
  }
  // Delays and durations are single precision, so times that were meant to touch can miss by a hair.
  constexpr double TOUCHING = 1e-6;
  return earlier.EndsAt() > later.BeginsAt() + TOUCHING && earlier.BeginsAt() + TOUCHING < later.EndsAt();
}

void Complete(TweenBase& tween) {
  tween.ended = true;
  // Moved out, since a callback that holds its own tween would keep both alive for ever.
  if (const auto callback = std::exchange(tween.onComplete, nullptr)) callback();
}

// With a start time of 10, a delay of 0.5 and a total of 2, eased values are written up to 12.5;
// at 11.5 the elapsed time is 1. A total of 0 goes straight to the requested value.
void Advance(TweenBase& tween, double now) {
  const float elapsed = static_cast<float>(now - tween.BeginsAt());
  if (tween.totalTime != 0 && now <= tween.EndsAt()) {
    WriteEasedValue(tween, elapsed);
  } else if (tween.tweenType == TweenType::TVolume) {
    // Stopped first, so that the callback may start the source again.
    WriteRequestedValue(tween);
    Complete(tween);
  } else {
    // The callback comes first here, so the requested value overrides what it wrote to the same
    // property. It may also have destroyed the target, hence the check.
    Complete(tween);
    if (tween.target) WriteRequestedValue(tween);
  }
}

}  // namespace

template <class Tween, class Value>
TweenManager::Handle<Tween> TweenManager::Add(TweenType type, TweenTarget target, Value value, float duration,
                                              float delay, Ease ease) {
  auto tween = std::make_shared<Tween>();
  tween->tweenType = type;
  tween->target = target.object;
  tween->target_type = target.type;
  tween->target_is_node = target.is_node;
  tween->tweenValue = value;
  tween->startTime = engine::Time::Now();
  tween->totalTime = duration;
  tween->delay = delay;
  tween->ease = ease;
  // The callers can still fill in further fields through the handle, since the record is not read
  // before the next Update.
  tweens_to_add_.push_back({target.object, tween});
  return tween;
}

auto TweenManager::AddTweenPosition(TweenTarget target, Vec2 position, float duration, float delay, Ease ease)
    -> Handle<TweenPosition> {
  return Add<TweenPosition>(TweenType::TPosition, target, position, duration, delay, ease);
}

auto TweenManager::AddTweenSize(TweenTarget target, Vec2 size, float duration, float delay, Ease ease)
    -> Handle<TweenSize> {
  return Add<TweenSize>(TweenType::TSize, target, size, duration, delay, ease);
}

auto TweenManager::AddTweenScale(TweenTarget target, Vec2 scale, float duration, float delay, Ease ease)
    -> Handle<TweenSize> {
  return Add<TweenSize>(TweenType::TScale, target, scale, duration, delay, ease);
}

auto TweenManager::AddTweenRotation(TweenTarget target, float degrees, float duration, float delay, Ease ease)
    -> Handle<TweenRotation> {
  return Add<TweenRotation>(TweenType::TRotation, target, degrees, duration, delay, ease);
}

auto TweenManager::AddTweenAlpha(TweenTarget target, float alpha, float duration, float delay, Ease ease)
    -> Handle<TweenAlpha> {
  return Add<TweenAlpha>(TweenType::TAlpha, target, alpha, duration, delay, ease);
}

auto TweenManager::AddTweenColor(TweenTarget target, engine::Color color, std::string_view color_name, float duration,
                                 float delay, Ease ease) -> Handle<TweenColor> {
  auto tween = Add<TweenColor>(TweenType::TColor, target, color, duration, delay, ease);
  tween->color_name = color_name.empty() ? MAIN_COLOR : color_name;
  return tween;
}

auto TweenManager::AddTweenNum(TweenTarget target, int number, float duration, float delay, Ease ease,
                               std::string_view prefix) -> Handle<TweenNum> {
  auto tween = Add<TweenNum>(TweenType::TNum, target, number, duration, delay, ease);
  tween->prefix = prefix;
  return tween;
}

auto TweenManager::AddTweenVolume(TweenTarget target, float volume, bool stop_after, float duration, float delay,
                                  Ease ease) -> Handle<TweenVolume> {
  auto tween = Add<TweenVolume>(TweenType::TVolume, target, volume, duration, delay, ease);
  tween->stopAfter = stop_after;
  return tween;
}

void TweenManager::RemoveTweens(TweenTarget target) {
  for (const Entry& entry : tweens_) {
    if (entry.target != target.object) continue;
    entry.tween->ended = true;
    // Otherwise a looping tween would stay in the list for as long as its target lives.
    entry.tween->loop = false;
  }
}

void TweenManager::Init() {
  tweens_.clear();
  tweens_to_add_.clear();
}

void TweenManager::Update() {
  const double now = engine::Time::Now();
  ClearEndedTweens();
  CheckAddTweens();
  DetectDelay(now);
  UpdateTween(now);
}

void TweenManager::ClearEndedTweens() {
  const auto is_finished = [](const Entry& entry) {
    TweenBase& tween = *entry.tween;
    // A tween made for a null target, or whose target has gone, ends here without its callback,
    // looping or not.
    if (!tween.target) tween.ended = true;
    return tween.ended && !(tween.loop && tween.target);
  };
  std::erase_if(tweens_, is_finished);
  std::erase_if(tweens_to_add_, is_finished);
}

void TweenManager::CheckAddTweens() {
  for (Entry& entry : tweens_to_add_) {
    // Before the entry joins the list, or it could supersede itself. Going one by one also lets
    // the second of two new tweens end the first.
    ClearRepeatedTweens(entry);
    tweens_.push_back(std::move(entry));
  }
  tweens_to_add_.clear();
}

void TweenManager::ClearRepeatedTweens(const Entry& later) {
  for (const Entry& earlier : tweens_) {
    if (earlier.target == later.target && Supersedes(*later.tween, *earlier.tween)) earlier.tween->ended = true;
  }
}

void TweenManager::DetectDelay(double now) {
  for (const Entry& entry : tweens_) {
    TweenBase& tween = *entry.tween;
    if (tween.canStart || tween.BeginsAt() >= now) continue;
    // Read this late so that a delayed tween picks up what has happened to the property meanwhile.
    // No callback has run since ClearEndedTweens, so the target is still there.
    ReadStartValue(tween);
    tween.canStart = true;
  }
}

// Callbacks cannot disturb the walk: what they add waits in another list, and what they remove is only marked.
void TweenManager::UpdateTween(double now) {
  for (const Entry& entry : tweens_) {
    TweenBase& tween = *entry.tween;
    // The target is checked again, as an earlier callback in this walk may have destroyed it.
    if (tween.canStart && !tween.ended && tween.target) Advance(tween, now);
  }
}
