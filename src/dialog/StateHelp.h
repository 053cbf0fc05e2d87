// The help pages: the controls, and two more that open once their tutorials have been seen.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "shell/StateBase.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Texture;
}  // namespace engine

class HeldDirections;
class PadHandler;
struct HeldStep;

class StateHelp : public StateBase {
 public:
  static constexpr int ID = STATE_HELP;
  static constexpr int PAGE_COUNT = 3;
  static constexpr std::string_view BUNDLE = "ui-help.bundle";

  // The pictures for the controls in use.
  static std::array<std::string, PAGE_COUNT> PageNames();

  explicit StateHelp(std::string canvas_name);
  ~StateHelp() override;

  void Init() override;
  void EnterState() override;
  void OnPadLost() override;
  float LeaveState() override;
  void LeftState() override;
  void Update() override;
  bool OnCanvasClick() override;

  void OnClickLeft(bool boop_when_failed) { Turn(-1, boop_when_failed); }
  void OnClickRight(bool boop_when_failed) { Turn(1, boop_when_failed); }
  void OnButtonCancel();
  void ReturnToPreviousState();

  int CurrentPage() const { return cur_id_; }

 private:
  void Turn(int by, bool boop_when_failed);
  void ShowPage(int page);
  void RefreshAvailables();
  void RefreshButtons();
  void OnDirection(const HeldStep& step);

  engine::Ref<engine::RawImage> img_page_;
  std::array<engine::Ref<engine::Texture>, PAGE_COUNT> spr_pages_;
  // Arrows for mouse and touch; dots for the pad.
  engine::Ref<engine::Node> gpc_root_;
  engine::Ref<engine::Button> gpc_left_;
  engine::Ref<engine::Button> gpc_right_;
  engine::Ref<engine::Node> cpc_root_;
  std::array<engine::Ref<engine::Image>, PAGE_COUNT> cpc_img_pages_;
  std::unique_ptr<HeldDirections> held_;
  std::unique_ptr<PadHandler> handler_;
  std::array<bool, PAGE_COUNT> available_{true, false, false};
  int cur_id_ = 0;
};
