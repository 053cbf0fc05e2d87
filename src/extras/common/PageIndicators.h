// The row of dots that says which page of a list is shown.
#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Image;
class Node;
}  // namespace engine
class Pager;

class PageIndicators {
 public:
  PageIndicators() = default;
  explicit PageIndicators(engine::Node& area);

  // One dot for each page. They close ranks when there are more than the area holds.
  void Show(const Pager& pager);
  void Release();

 private:
  engine::Ref<engine::Node> area_;
  std::vector<engine::Ref<engine::Image>> dots_;
};
