// Blurs what a camera films, with one number for the strength.
#pragma once

#include "engine/ui/Camera.h"

using CameraEffectBase = engine::CameraEffect;

class CameraEffectGaussianBlur : public CameraEffectBase {
 public:
  // Strengths above this are drawn as this one.
  static constexpr int DRAWN_STRENGTH_MAX = 200;

  // A wide blur is made cheap by shrinking the picture first and repeating a narrow one.
  static engine::Blur BlurOfStrength(int v);

  // 0 is off.
  int V() const { return v_; }
  void SetV(int v) { v_ = v; }

  engine::Blur GetBlur() const override { return BlurOfStrength(v_); }
  void Load(const engine::Attributes& attributes) override;

 private:
  int v_ = 0;
};
