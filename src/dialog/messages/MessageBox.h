// What the boxes of the three kinds of message have in common: they grow, may take an answer, and shrink.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "input/PointerMenu.h"
#include "services/Tween.h"

namespace engine {
class Text;
}

struct Message;

class MessageBox {
 public:
  explicit MessageBox(engine::Node& box);
  virtual ~MessageBox() = default;

  // Both answer how many seconds to allow for it.
  virtual float Appear(const Message& message) = 0;
  virtual float Disappear() = 0;
  void Hide();

  // For boxes that take an answer.
  virtual void OnShown() {}
  virtual void FollowPointer() {}
  virtual void Step(int /*by*/) {}
  virtual std::optional<int> Armed() const { return std::nullopt; }
  // The entry last armed, which the pointer leaving it keeps; -1 before any.
  virtual int EntryIndex() const { return -1; }

 protected:
  static constexpr float FADE_DURATION = 0.2f;
  static constexpr float SETTLED_AFTER = 0.25f;

  static void Write(engine::Text& label, std::string_view text);
  void Unfold(engine::Node& node, float height);
  void Fold(engine::Node& node, float delay = 0);
  void FadeTo(TweenTarget target, float alpha, float duration = FADE_DURATION, float delay = 0);

  engine::Ref<engine::Node> box_;

 private:
  std::vector<TweenHandle> tweens_;
};

// A box whose entries are first armed and then confirmed.
class ChoiceBox : public MessageBox {
 public:
  ChoiceBox(engine::Node& box, std::function<void()> on_answer);

  void OnShown() override { menu_.Open(); }
  void FollowPointer() override { menu_.Update(); }
  std::optional<int> Armed() const override { return selected_ ? std::optional(last_index_) : std::nullopt; }
  int EntryIndex() const override { return last_index_; }

 protected:
  virtual void Arm(int index) = 0;
  virtual void Disarm() { selected_ = false; }

  std::vector<engine::Ref<engine::Node>> entries_;
  bool selected_ = false;
  // Stays as it was when the pointer leaves the armed entry.
  int last_index_ = PointerMenu::NONE;

 private:
  PointerMenu menu_;
};
