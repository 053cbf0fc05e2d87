// Developers' scenes that show, live, what the pad manager reports for one layout of pad. See docs/testing.md.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "input/ConsoleInput.h"
#include "input/ConsoleInputHandler.h"

// Each control is shown by the text of the same name below this node, after whatever that text says at the start.
class ControllerTest : public engine::Component {
 public:
  ~ControllerTest() override;

  void OnStart() override;

 protected:
  explicit ControllerTest(bool enables_the_manager = false);

 private:
  virtual std::unique_ptr<ConsoleInputHandler> MakeHandler() = 0;

  bool enables_the_manager_;
  std::unique_ptr<ConsoleInputHandler> handler_;
};

// Takes every event, shown or not, so that nothing below hears the pad; buttons are taken as they come, without the
// swap of confirm and cancel. The handler of each scene brings which of its texts shows which button and axis.
class ControllerTestHandler : public ConsoleInputHandler {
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
  };

  bool BtnPrsd(ConsoleInputAbstractButton button) override;
  bool BtnRlzd(ConsoleInputAbstractButton button) override;
  bool AxisValueChanged(ConsoleInputAbstractAxis axis, float value) override;
  void OnEndHandling() override;

 protected:
  ControllerTestHandler(const ControllerTest& test, const Layout& layout);

 private:
  struct Label {
    engine::Ref<engine::Text> text;
    std::string prefix;
    std::function<std::string()> reading;
  };

  void Show(std::string_view control, std::function<std::string()> reading);
  void ShowButton(const Layout::Button& row);
  void ShowPair(std::string_view control, ConsoleInputAbstractButton low, ConsoleInputAbstractButton high);
  void ShowAxis(const Layout::Axis& row, float at_rest);
  template <class Key, class Value>
  void Store(std::map<Key, Value>& shown, Key key, Value value);
  void UpdateTexts();

  const ControllerTest& test_;
  std::map<ConsoleInputAbstractButton, bool> pressed_;
  std::map<ConsoleInputAbstractAxis, float> values_;
  std::vector<Label> labels_;
};

class TestDualShock4OnWindowsHandler : public ControllerTestHandler {
 public:
  explicit TestDualShock4OnWindowsHandler(const ControllerTest& test);
};

class TestPlayStation4Handler : public ControllerTestHandler {
 public:
  explicit TestPlayStation4Handler(const ControllerTest& test);
};

class TestPlayStationVitaHandler : public ControllerTestHandler {
 public:
  explicit TestPlayStationVitaHandler(const ControllerTest& test);
};

// The scenes' components, one for each handler.
template <class Handler, bool EnablesTheManager = false>
class ControllerTestScene : public ControllerTest {
 public:
  ControllerTestScene() : ControllerTest(EnablesTheManager) {}

 private:
  std::unique_ptr<ConsoleInputHandler> MakeHandler() override { return std::make_unique<Handler>(*this); }
};

struct TestDualShock4OnWindows : ControllerTestScene<TestDualShock4OnWindowsHandler> {};
struct TestPlayStation4 : ControllerTestScene<TestPlayStation4Handler, /*EnablesTheManager=*/true> {};
struct TestPlayStationVita : ControllerTestScene<TestPlayStationVitaHandler> {};
