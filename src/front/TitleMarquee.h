// The quote that drifts across the title in two slanted lanes, each made of two copies that follow each other.
#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class LocalizedText;

class TitleMarquee {
 public:
  static constexpr float LANTERN_SPEED = 100;  // Units per second.
  // Where the first text of the flat and of the steep pair start.
  static constexpr float LANTERN_HSTARTX = -5;
  static constexpr float LANTERN_HSTARTY = 145;
  static constexpr float LANTERN_VSTARTX = 36;
  static constexpr float LANTERN_VSTARTY = 0;
  // Spaces between one copy of the quote and the next within a text.
  static constexpr int GAP = 30;
  static constexpr int COPIES = 3;

  // Finds "Text/TextH1", "Text/TextH2", "Text/TextV1" and "Text/TextV2" under the title's canvas.
  explicit TitleMarquee(engine::Node& canvas);

  void ResetLanternText(const std::string& quote);
  // Once a frame while the title shows.
  void UpdateLanternText(float delta_time);

  const std::string& Shown() const { return shown_; }
  float Length() const { return lantern_len_; }
  engine::Vec2 Position(int text) const;

 private:
  struct Lane {
    engine::Ref<engine::Text> first;
    engine::Ref<engine::Text> second;
    engine::Ref<LocalizedText> lt_first;
    engine::Ref<LocalizedText> lt_second;
    float sin = 0;
    float cos = 1;
  };

  void StepLane(Lane& lane, float delta_time) const;

  engine::Ref<engine::Node> canvas_;
  std::array<Lane, 2> lanes_;  // The gentle pair H, then the steep pair V.
  std::string shown_;
  float lantern_len_ = 0;
};
