// The pictures of the side menu and how they move: the dark background, the column of entries, the armed frame.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "services/Tween.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class SideMenuView {
 public:
  static constexpr float FADE_IN_DURATION = 0.5f;
  static constexpr float FADE_ITEM_DURATION = 0.15f;
  static constexpr float FADE_ITEM_INTERVAL = 0.05f;
  static constexpr float FADE_OUT_DURATION = 0.5f;

  // Under the canvas, in menu order: Save, Load, Profiles, Options, Help, Extras, Title, Back.
  static constexpr const char* ENTRIES[] = {"Save", "Load", "Profiles", "Options", "Help", "Extras", "Title", "Back"};
  static constexpr int BACK = 7;

  explicit SideMenuView(engine::Node& canvas);

  void InitUIFitting();
  // "Back" is one of the entries with mouse and touch only.
  void ShowBack(bool shown);
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Contains(int index, engine::Vec2 screen_point) const;
  // A greyed entry cannot be chosen.
  void SetEnabled(int index, bool enabled);
  bool IsEnabled(int index) const;

  void Appear();
  // The others slide out; the chosen one stays until it is put away.
  void Disappear(int chosen);
  void PutAway(int chosen);
  void Close();
  void Release();

  void ShowFrame(int index);
  void HideFrame();

 private:
  engine::Image& Picture(int index) const;
  void SlideOut(int index, float delay);

  engine::Ref<engine::Node> canvas_;
  engine::Ref<engine::Image> background_;
  engine::Ref<engine::Image> frame_;
  engine::Ref<engine::Node> anchor_;
  engine::Ref<engine::Node> back_;
  std::vector<engine::Ref<engine::Image>> entries_;
  std::vector<TweenHandle> tweens_;
};
