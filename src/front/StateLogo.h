// The logos of the partner, the publisher and the maker, shown one after another on timers before the title.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Timer.h"
#include "services/Tween.h"
#include "shell/StateBase.h"

namespace engine {
class Image;
}

class PadHandler;

class StateLogo : public StateBase {
 public:
  static constexpr int ID = STATE_LOGO;
  static constexpr float SHOW_TIME = 3.0f;
  static constexpr float PAGE_FADE_TIME = 1.0f;
  static constexpr std::string_view BUNDLE = "ui-logo.bundle";
  static constexpr std::string_view PARTNER = "pradun";
  static constexpr std::string_view MAKER = "orvworks";

  // In showing order, for the build's publisher setting.
  static std::vector<std::string> LogoKeys();

  explicit StateLogo(std::string canvas_name);
  ~StateLogo() override;

  void Init() override;
  void EnterState() override;
  float LeaveState() override;
  void LeftState() override;

  // The logos cannot be skipped.
  void OnClick() {}
  void OnButtonConfirm() {}

  const std::vector<std::string>& Logos() const { return logos_; }
  int LogoIndex() const { return logo_index_; }

 private:
  void NextImage();
  void ChangeSprite();
  void ShowLogo(int index);
  void EndTweens();

  std::unique_ptr<PadHandler> h_;
  engine::Ref<engine::Image> img_logo_;
  std::vector<std::string> logos_;
  std::vector<TweenHandle> tweens_;
  engine::Timer timer_;
  int logo_index_ = 0;
  bool is_leaving_ = false;
  bool is_turning_ = false;
};
