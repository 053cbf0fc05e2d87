// Developers' scenes that show, live, what the pad manager reports for one layout of pad. See docs/testing.md.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/scene/Component.h"
#include "input/ConsoleInput.h"

// Each control is shown by the text of the same name below this node, after whatever that text says at the start.
class ControllerTest : public engine::Component {
 public:
  struct Layout {
    struct Button {
      ConsoleInputAbstractButton button;
      std::string_view control;
    };
    struct Axis {
      ConsoleInputAbstractAxis axis;
      std::string_view control;
    };

    // Beside the face buttons and the sticks, which every pad has.
    std::span<const Button> buttons;
    std::span<const Axis> analog_triggers;
    // The d-pad shows in the two texts "DPHorizontal" and "DPVertical", not in one for each direction.
    bool dpad_is_paired = false;
    bool enables_the_manager = false;
  };

  ~ControllerTest() override;

  void OnStart() override;

 protected:
  explicit ControllerTest(const Layout& layout);

 private:
  class Handler;

  Layout layout_;
  std::unique_ptr<Handler> handler_;
};

struct TestDualShock4OnWindows : ControllerTest {
  TestDualShock4OnWindows();
};

struct TestPlayStation4 : ControllerTest {
  TestPlayStation4();
};

struct TestPlayStationVita : ControllerTest {
  TestPlayStationVita();
};
