// The widgets' share of the frame, for the current scene.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/DrawList.h"
#include "engine/ui/Painter.h"
#include "engine/ui/PointerDispatcher.h"

namespace engine {

// Lets scene files use every component of ui/ and skeleton/.
void RegisterWidgets();

// A frame runs: DispatchPointer, Scene::RunFrame, UpdateLayouts (Layout.h), and Paint if it is to be seen.
class UiSystem {
 public:
  void DispatchPointer(const PointerState& state) { pointer_.Dispatch(state); }
  Node* HitTest(Vec2 point) { return pointer_.HitTest(point); }

  // Refills the draw list. False when it would draw the same picture as the one before.
  bool Paint();
  const DrawList& GetDrawList() const { return list_; }

 private:
  PointerDispatcher pointer_;
  Painter painter_;
  DrawList list_;
  std::optional<uint64_t> painted_hash_;
};

}  // namespace engine
