// One opacity that fades over time or changes at once, without an older fade taking it back afterwards.
#pragma once

#include "engine/core/Ref.h"
#include "services/TweenManager.h"
#include "shell/Game.h"

template <class Widget>
class Fader {
 public:
  explicit Fader(Widget& widget) : widget_(&widget) {}

  void To(float alpha, float seconds) {
    Stop();
    if (seconds > 0) {
      tween_ = Tweens().AddTweenAlpha(widget_, alpha, seconds);
    } else {
      widget_->SetAlpha(alpha);
    }
  }
  void Stop() {
    if (tween_) tween_->ended = true;
    tween_.reset();
  }
  float Alpha() const { return widget_->Alpha(); }
  Widget& Get() const { return *widget_; }

 private:
  engine::Ref<Widget> widget_;
  TweenManager::Handle<TweenAlpha> tween_;
};
