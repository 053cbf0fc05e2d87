// Polls the pad once a frame, while enabled, and offers every change to a stack of handlers, top first.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/SingletonManager.h"
#include "input/ConsoleInputHandler.h"

// Handlers may change the stack while they handle an event; the rest of the pass goes to the changed stack.
class RewiredConsoleInputManager : public VantorPlatform::SingletonManager<RewiredConsoleInputManager> {
 public:
  static constexpr int PLAYERS_MAX = 1;

  // False, with nothing changed, when it is null or on the stack already.
  bool AddHandler(ConsoleInputHandler* handler);
  bool RemoveHandler(ConsoleInputHandler* handler);
  // Removes it and all above it, and answers how many that were.
  int RemoveHandlerFrom(ConsoleInputHandler* handler);
  // From the bottom up.
  std::vector<const ConsoleInputHandler*> Handlers();

  // These answer whether the manager is enabled or not.
  static bool GetButtonTL2();
  static bool GetButtonSBL();
  // Empty with no pad.
  static std::string GetControllerName();
  static ControllerModel GetControllerModel(int player_id = 0);
  static std::string GetModelName(ControllerModel model);
  // "PS4" or "XBOX". Also sets OKCANCEL_REVERT, so that confirm lies where that pad's players expect it.
  static std::string GetControllerModelNameForPCIcons();

  void OnCreated() override;
  void OnDisabled() override;
  void Update() override;

 private:
  using Stack = std::vector<engine::Ref<ConsoleInputHandler>>;

  ConsoleInputHandler* Top();
  Stack::iterator Find(const ConsoleInputHandler* handler);
  template <class Event>
  bool Offer(Event event);
  void PollButtons();
  void PollAxes();

  Stack console_input_handlers_;  // The top is last.
  std::array<float, 4> axis_last_values_{};
};
