// A scene on the fake clock with default settings and a tween manager.
#pragma once

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiSystem.h"
#include "framework/GameConfig.h"
#include "services/Environment.h"
#include "services/ServiceComponents.h"
#include "services/TweenManager.h"
#include "support/LogWatch.h"

class ServicesFixture : public testing::Test {
 protected:
  ServicesFixture() {
    engine::Time::UseFakeClock();
    engine::RegisterWidgets();
    RegisterServiceComponents();
    // Settings are global, so a test starts from the defaults whatever the last one changed.
    GameConfig::Instance() = {};
  }
  ~ServicesFixture() override {
    GameConfig::Unload();
    Environment::Reset();
  }

  // 1/64 has an exact binary form, so 64 frames add up to one second without rounding.
  void Frame(double seconds = 1.0 / 64) {
    engine::Time::BeginFrame(seconds);
    scene.RunFrame();
    // Runs after the scene, so a tween has the last word in a frame.
    tweens.Update();
  }

  template <class T>
  T& Make(std::string name = "Thing") {
    return scene.Root().AddChild(std::move(name)).Add<T>();
  }
  engine::Node& Build(std::string_view xml) { return scene.Root().Adopt(engine::BuildNode("test", xml)); }

  // Declared first, so it is destroyed after the scene and the tweens.
  LogWatch log;
  engine::Scene scene;
  TweenManager tweens;
};
