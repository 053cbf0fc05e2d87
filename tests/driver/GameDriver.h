// Starts the whole game and plays it through real input events.
#pragma once

#include <functional>
#include <string>

#include "shell/Game.h"
#include "shell/StateIds.h"
#include "support/Driver.h"

struct GameConfig;

enum class Controls {
  Mouse,  // The desktop.
  Touch,  // A phone.
  Pad,    // The desktop with a pad plugged in.
};

std::ostream& operator<<(std::ostream& stream, Controls controls);

struct GameSetup {
  Controls controls = Controls::Mouse;
  // A folder of tests/fixtures/, an absolute path, or empty for the shipped story.
  std::string fixture = "story";
  // The pad plugged in with Controls::Pad.
  VirtualPad::Layout pad = VirtualPad::Layout::PlayStation;
  engine::Resolution size = {1920, 1080};
  // A language tag, which the machine speaks too, so that the game starts in it; English if empty.
  std::string language = {};
  // Changes the build settings before each start.
  std::function<void(GameConfig&)> configure = {};
};

// Once constructed, start-up is over and the first screen has faded in. Reach the game through shell/Game.h.
class GameDriver : public Driver, public StateIds {
 public:
  explicit GameDriver(GameSetup setup = {});
  ~GameDriver() override;

  Controls GetControls() const { return setup_.controls; }
  bool UsesPad() const { return setup_.controls == Controls::Pad; }

  // Quits, and starts again with the files that the game left.
  void Restart();
  void WaitForStartUp();

  int State() const;
  // Until that screen is current and has faded in.
  void WaitForState(int state, double limit_seconds = 30);
  // Until no screen is changing or fading.
  void Settle();
  // A short cut past the screens in between.
  void GoTo(int state);

  // The pad's confirm and cancel buttons, wherever this pad has them.
  void Confirm();
  void Cancel();
  // Picks an entry of a menu that arms and then confirms: one click of the mouse, or two touches.
  void Pick(Target target);

  // These wait for a message to be fully shown, answer it with the controls in use (the mouse once the pad has been
  // unplugged), and wait until it has gone.
  void WaitForMessage();
  void DismissMessage();
  void AnswerQuestion(bool yes);
  void ChooseOption(int index);

 private:
  void Start();
  void WaitForMessageToClose();

  GameSetup setup_;
};
