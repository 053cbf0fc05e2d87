// The three pages that open every run, turned one by one by a click or the pad's confirm.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Timer.h"
#include "services/Tween.h"
#include "shell/StateBase.h"

namespace engine {
class RawImage;
class Skeleton;
class Texture;
}  // namespace engine

class PadHandler;

class StateOpening : public StateBase {
 public:
  static constexpr int ID = STATE_OPENING;
  static constexpr int PAGE_COUNT = 3;
  static constexpr float PAGE_FADE_TIME = 0.3f;
  static constexpr std::string_view BUNDLE = "ui-opening.bundle";
  // The publisher whose build signs in to its store before the logos.
  static constexpr std::string_view STORE_PUBLISHER = "kivkiv";

  // The keys of the page pictures' names in the string tables, with the Switch's own first page.
  static std::array<std::string, PAGE_COUNT> PageKeys();

  explicit StateOpening(std::string canvas_name);
  ~StateOpening() override;

  void Init() override;
  void EnterState() override;
  float LeaveState() override;
  void LeftState() override;

  void NextPage();
  void OnClick() { NextPage(); }
  void OnButtonConfirm();

  int PageIndex() const { return index_; }
  bool IsTurning() const { return is_turning_; }

 private:
  void ChangeSprite();
  void PlaceArrow(int page);
  void EndTweens();

  std::unique_ptr<PadHandler> h_;
  std::array<engine::Ref<engine::Texture>, PAGE_COUNT> spr_pages_;
  std::array<std::string, PAGE_COUNT> next_x_;
  std::array<std::string, PAGE_COUNT> next_y_;
  engine::Ref<engine::RawImage> img_page_;
  engine::Ref<engine::Skeleton> sp_next_;
  std::vector<TweenHandle> tweens_;
  engine::Timer timer_;
  int index_ = 0;
  bool is_leaving_ = false;
  bool is_turning_ = false;
};
