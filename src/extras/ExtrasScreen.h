// What the screens of the extras have in common: a way back, two sets of controls, a pad handler and a short fade.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/HeldDirections.h"
#include "input/PadHandler.h"
#include "shell/Controls.h"
#include "shell/StateBase.h"

// A screen's Init calls this one's and then UsePad; its EnterState calls this one's and then fills its widgets.
class ExtrasScreen : public StateBase {
 public:
  using StateBase::StateBase;

  void Init() override;
  void EnterState() override;
  // A screen whose widgets also answer the controls in use adds them to this one's.
  void OnPadLost() override;
  float LeaveState() override;
  void Update() override;

  // For the pad handler; null on a screen without held directions.
  HeldDirections* Held() const { return held_.get(); }

 protected:
  // The parent of the two groups of controls.
  virtual engine::Node& Chrome() const { return Find(); }
  virtual bool FadesThroughOverlay() const { return true; }
  virtual void OnDirection(HeldStep) {}
  virtual bool RefusesDirections() const { return IsFading(); }
  // Whether a screen narrower than the design shrinks the whole layout; one that fits its own column says no.
  virtual bool ShrinksWhenNarrow() const { return true; }

  template <class Handler, class Screen>
  void UsePad(Screen& screen, const HeldRules* directions = nullptr) {
    if (directions) HoldDirections(*directions);
    handler_ = std::make_unique<Handler>(screen);
  }
  // These name nodes of the two groups of controls. What they answer is set up afresh at every entry.
  Bookmark AddBookmark(std::string_view name, std::string label);
  ConsoleTip AddHint(std::string_view name, std::string label, std::string button);
  // A button of widgets/LabelButton.xml, whose label is a bookmark's in the current language.
  void AddLabelButton(std::string_view name, std::string label);
  // With a mouse, the wheel over `area` calls one of the two.
  void OnWheel(engine::Node& area, std::function<void()> up, std::function<void()> down);

  // Unless fading: the click, the bookmark's slide and the change of screen.
  void LeaveBy(Bookmark& bookmark, int state);

  Bookmark back_;

 private:
  struct Hint {
    ConsoleTip tip;
    std::string label;
    std::string button;
  };

  // The group of the controls in use, its bookmarks at rest and its labels or tips filled.
  void ShowControls();
  void HoldDirections(const HeldRules& rules);
  void FitDesign();

  struct Label {
    engine::Ref<engine::Image> image;
    std::string label;
  };

  std::vector<Bookmark> bookmarks_;
  std::vector<Label> labels_;
  std::vector<Hint> hints_;
  std::unique_ptr<HeldDirections> held_;
  std::unique_ptr<PadHandler> handler_;
  engine::Ref<engine::Node> wheel_area_;
  std::function<void()> wheel_up_;
  std::function<void()> wheel_down_;
};
