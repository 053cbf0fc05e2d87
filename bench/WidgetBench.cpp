// A whole frame of widgets up to the draw list: pointer, update, layout and painting.
#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "engine/SystemFonts.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr int PER_ROW = 50;
constexpr int ROWS_ON_SCREEN = 40;
constexpr int WARM_UP_FRAMES = 100;

// Rows of sprites from two atlases. Three widgets in twenty are labels of ten glyphs, and one in fifty is a button.
class Crowd {
 public:
  explicit Crowd(int count) {
    Time::UseFakeClock();
    Node& canvas = scene_.Root().AddChild("Canvas");
    canvas.Add<Canvas>();
    for (int row = 0; row < count / PER_ROW; ++row) {
      Node& line = canvas.AddChild("Row");
      line.SetSize({1880, 26});
      line.SetAnchoredPosition({0, 510 - row % ROWS_ON_SCREEN * 26});
      line.Add<CanvasGroup>().SetAlpha(0.9f);
      line.Add<GridLayout>().SetCellSize({37, 20});
      for (int i = 0; i < PER_ROW; ++i) AddWidget(line, sprites_[row % 2]);
      line.Child(PER_ROW - 1).Add<Button>();
    }
  }

  bool Frame(bool moving) {
    Time::BeginFrame();
    const Vec2 step(Time::Frame() / 16 % 2 ? 0.25f : -0.25f);
    if (moving) {
      pointer_.position += step;
      for (Node* widget : widgets_) widget->SetAnchoredPosition(widget->AnchoredPosition() + step);
    }
    ui_.DispatchPointer(pointer_);
    scene_.RunFrame();
    UpdateLayouts();
    return ui_.Paint();
  }

  size_t DrawCalls() const { return ui_.GetDrawList().Batches().size(); }

 private:
  void AddWidget(Node& line, Sprite& sprite) {
    Node& node = line.AddChild("Widget");
    if (widgets_.size() % 20 < 3) {
      auto& label = node.Add<Text>();
      label.SetFont(&font_);
      label.SetFontSize(6);
      label.SetText("Saltmarrow");
    } else {
      node.Add<Image>().SetSprite(&sprite);
    }
    widgets_.push_back(&node);
  }

  Font font_ = MakeTestFont();
  Texture atlases_[2] = {{"a", Picture(8, 8)}, {"b", Picture(8, 8)}};
  Sprite sprites_[2] = {{"a", &atlases_[0]}, {"b", &atlases_[1]}};
  Scene scene_;
  UiSystem ui_;
  PointerState pointer_{.position = {960, 540}};
  std::vector<Node*> widgets_;
};

// Aims: 2,000 moving widgets with their 3,000 glyphs in 1 ms and 20 draw calls with no allocation, ten times as many
// in at most twelve times as long, and no redraw of a still scene.
void WidgetFrame(benchmark::State& state, bool moving) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (int i = 0; i < WARM_UP_FRAMES; ++i) crowd.Frame(moving);

  size_t allocated = 0;
  size_t redraws = 0;
  for (auto _ : state) {
    const size_t before = Allocations();
    redraws += crowd.Frame(moving);
    allocated += Allocations() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocated);
  state.counters["draw_calls"] = static_cast<double>(crowd.DrawCalls());
  state.counters["redrawn"] = {static_cast<double>(redraws), benchmark::Counter::kAvgIterations};
}
BENCHMARK_CAPTURE(WidgetFrame, moving, true)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WidgetFrame, still, false)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
