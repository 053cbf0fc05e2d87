/*
 * Keeps one dot image for each page of a Pager, adding or destroying only the difference, then
 * sizes the dots and marks the current page with its own sprite.
 */
#include "extras/common/PageIndicators.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "extras/common/Pager.h"
#include "shell/SharedPictures.h"

using namespace engine;

namespace {

constexpr float DOT_SIZE = 32;
constexpr char CURRENT_PAGE[] = "documents_current_page";
constexpr char OTHER_PAGE[] = "documents_other_pages";

}  // namespace

PageIndicators::PageIndicators(Node& area) : area_(&area) {}

void PageIndicators::Show(const Pager& pager) {
  // An object made by the default constructor has no area and draws nothing.
  if (!area_) return;
  const int count = pager.PageCount();
  while (static_cast<int>(dots_.size()) > count) {
    dots_.back()->GetNode().Destroy();
    dots_.pop_back();
  }
  while (static_cast<int>(dots_.size()) < count) {
    Node& dot = area_->AddChild("PageIndicator");
    auto& image = dot.Add<Image>();
    image.SetPointerTarget(false);
    dots_.emplace_back(&image);
  }
  // In an area 320 wide, 5 pages keep the full 32, while 20 pages shrink to 16 each. The test for
  // zero avoids a division by zero.
  const float size = count == 0 ? DOT_SIZE : std::min(DOT_SIZE, area_->Size().x / static_cast<float>(count));
  Sprite* current = SharedPictures::GetSprite(CURRENT_PAGE);
  Sprite* other = SharedPictures::GetSprite(OTHER_PAGE);
  for (int page = 0; page < count; ++page) {
    Image& dot = *dots_[page];
    dot.GetNode().SetSize({size, size});
    Sprite* wanted = page == pager.Page() ? current : other;
    if (dot.GetSprite() != wanted) dot.SetSprite(wanted);
  }
}

void PageIndicators::Release() {
  for (auto& dot : dots_) {
    // Tests each reference first, in case a dot has already gone together with its area.
    if (dot) dot->GetNode().Destroy();
  }
  dots_.clear();
}
