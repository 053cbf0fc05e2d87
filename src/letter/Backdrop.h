// What stands behind a letter's text: the writer's paper and figure, the doodles of a few letters, and the title
// that drifts in as a performance begins.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "services/TweenManager.h"

namespace engine {
class Image;
class Node;
class Skeleton;
class Text;
class Texture;
}  // namespace engine

class Backdrop {
 public:
  static constexpr float FIG_ALPHA = 0.3f;
  static constexpr float FIG_SCALE = 0.486f;
  static constexpr engine::Vec2 FIG_OFFSET{591, -29};

  struct Parts {
    engine::Image& figure;
    engine::Node& skeleton_anchor;
    engine::Text& title;
    engine::Image& title_line;
    // Shown on one letter each; any may be missing.
    engine::Node* doodle_142857;
    engine::Node* doodle_scribble;
    engine::Node* doodle_smile;
    // Where the writer's skeleton is drawn among the canvases, above its own screen's page.
    int figure_sorting_order = 50;
  };

  explicit Backdrop(Parts parts);
  Backdrop(const Backdrop&) = delete;
  ~Backdrop();

  // The writer's paper; null for a side without a writer, and, logged once, for a missing picture.
  engine::Texture* LoadLetterBackground(const std::string& name_code);
  // The picture or the skeleton of the writer, in place of the last one.
  void LoadFigure(const std::string& name_code, const std::string& level_id);
  void ReleaseFigure();
  // The figure back at home, as it rests under the text.
  void ResetFigure();
  void UpdateColorTheme(const std::string& name_code);
  engine::Image* FigureImage() const;
  engine::Skeleton* FigureSkeleton() const { return sp_.Get(); }
  engine::Node& FigureNode() const;

  void RefreshDoodle(const std::string& level_id, int side);

  // The title with the line under it, wider than the title by a margin.
  void SetTitle(const std::string& title);
  // Showing plays it once, over 4.3 s; hiding ends it at once and leaves it invisible.
  void TitleAnimation(bool show);

 private:
  Parts parts_;
  engine::Ref<engine::Skeleton> sp_;
  bool figure_is_picture_ = false;
  std::vector<TweenHandle> title_tweens_;
  std::set<std::string> reported_;
};
