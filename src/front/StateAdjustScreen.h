// Shrinks or grows the whole picture, for a television that cuts off its edges; the scale is kept in the options.
#pragma once

#include <memory>
#include <string>

#include "shell/Controls.h"
#include "shell/StateBase.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

class HeldDirections;
class PadHandler;
struct HeldStep;

class StateAdjustScreen : public StateBase {
 public:
  static constexpr int ID = STATE_ADJUSTSCREEN;
  static constexpr float MIN_SCALE = 0.8f;
  static constexpr float MAX_SCALE = 1.25f;
  static constexpr float SCALE_STEP = 0.01f;

  explicit StateAdjustScreen(std::string canvas_name);
  ~StateAdjustScreen() override;

  void Init() override;
  void EnterState() override;
  float LeaveState() override;
  void Update() override;

  void OnButtonConfirm();
  // Applies at once, without the pad's bounds.
  void SetScreenScale(float scale);
  float Scale() const { return scale_; }

 private:
  void OnDirection(const HeldStep& step);
  void UpdateCameraProj();

  std::unique_ptr<PadHandler> h_;
  std::unique_ptr<HeldDirections> held_;
  engine::Ref<engine::Text> txt_tip_;
  engine::Ref<engine::Node> cpc_root_;
  ConsoleTip cpc_ok_;
  ConsoleTip cpc_adjust_;
  engine::Ref<engine::Camera> mainCamera;
  float oldZoom_ = 1;
  float scale_ = 1;
};
