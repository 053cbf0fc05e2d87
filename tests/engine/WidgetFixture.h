// A scene with one canvas, stepped without a window and worked by a made-up pointer.
#pragma once

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Route.h"
#include "engine/ui/UiSystem.h"
#include "support/LogWatch.h"

namespace engine {

inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << rect.min.x << ',' << rect.min.y << " to " << rect.max.x << ',' << rect.max.y;
}

class WidgetFixture : public testing::Test, public Tracked {
 protected:
  static constexpr Vec2 CENTER{960, 540};

  WidgetFixture() {
    Time::UseFakeClock();
    SetSceneDocuments({});
    RegisterWidgets();
    Routes().Connect(*this,
                     [this](const RouteCall& call) { heard += (heard.empty() ? "" : " ") + call.name + call.arg; });
  }

  void Load(const std::string& xml) {
    scene.Root().AdoptChildrenOf(*BuildNode("test.xml", "<Scene>" + xml + "</Scene>"));
    Step();
  }
  void Show(const std::string& widgets) { Load("<Canvas name='Canvas'>" + widgets + "</Canvas>"); }

  Node& At(std::string_view path) { return scene.Require(path); }
  template <class T>
  T& The(std::string_view path) {
    return scene.Require<T>(path);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Time::BeginFrame();
      ui.DispatchPointer(pointer);
      scene.RunFrame();
      UpdateLayouts();
      pointer.wheel = {0, 0};
      for (auto& button : pointer.buttons) button.pressed = false;
    }
  }

  // Points are measured from the centre of the window.
  void MoveTo(Vec2 point) {
    pointer.position = CENTER + point;
    Step();
  }
  void Press(Vec2 point, PointerButton button = PointerButton::Left) {
    pointer.buttons[static_cast<size_t>(button)] = {true, true};
    MoveTo(point);
  }
  void Release() {
    pointer.buttons = {};
    Step();
  }
  void Click(Vec2 point, PointerButton button = PointerButton::Left) {
    Press(point, button);
    Release();
  }

  // The routes called since the last time of asking.
  std::string Heard() { return std::exchange(heard, {}); }

  // The bounds of each quad that would be drawn, in the order they were added, from the centre of the window.
  std::vector<Rect> Quads() {
    ui.Paint();
    std::vector<Rect> quads;
    const auto points = ui.GetDrawList().Points();
    for (size_t i = 0; i + 3 < points.size(); i += 4) {
      quads.push_back({points[i].position - CENTER, points[i + 2].position - CENTER});
    }
    return quads;
  }

  LogWatch log;
  Scene scene;
  UiSystem ui;
  PointerState pointer;
  std::string heard;
};

}  // namespace engine
