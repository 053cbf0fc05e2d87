/*
 * Polls the gamepad once per update and offers each change to a stack of handlers from the top
 * down, until one takes it. Buttons go first, then axes, and then the handlers still on the stack
 * are told that the pass has ended. Handlers may add, remove or destroy one another while being
 * called, so the passes walk over copies of the stack and look each handler up again first. A
 * handler that leaves the top is told through OnCovered, so that it can let go of what it holds.
 */
#include "input/RewiredConsoleInputManager.h"

#include <algorithm>
#include <ranges>

#include "engine/platform/Gamepad.h"
#include "framework/GameConfig.h"
#include "services/Environment.h"
#include "services/utility/Platform.h"

namespace {

namespace Gamepad = engine::Gamepad;
using engine::PadAxis;
using engine::PadButton;
using enum ConsoleInputAbstractButton;
using enum ConsoleInputAbstractAxis;

// Both in the order in which they are polled.
// clang-format off
constexpr std::pair<ConsoleInputAbstractButton, PadButton> BUTTONS[] = {
    {DPL, PadButton::DpadLeft},       {DPR, PadButton::DpadRight},
    {DPD, PadButton::DpadDown},       {DPU, PadButton::DpadUp},
    {ABL, PadButton::FaceLeft},       {ABR, PadButton::FaceRight},
    {ABD, PadButton::FaceDown},       {ABU, PadButton::FaceUp},
    {LSL, PadButton::StickLeft},      {LSR, PadButton::StickRight},
    {LSD, PadButton::StickDown},      {LSU, PadButton::StickUp},
    {TL1, PadButton::LeftShoulder},   {TR1, PadButton::RightShoulder},
    {TL2, PadButton::LeftTrigger},    {TR2, PadButton::RightTrigger},
    {TL3, PadButton::LeftStickClick}, {TR3, PadButton::RightStickClick},
    {SBL, PadButton::Select},         {SBR, PadButton::Start},
    {TPC, PadButton::TouchPad},
};
constexpr std::pair<ConsoleInputAbstractAxis, PadAxis> AXES[] = {
    {LSX, PadAxis::LeftX},  {LSY, PadAxis::LeftY},
    {RSX, PadAxis::RightX}, {RSY, PadAxis::RightY},
};
// clang-format on

void ReportActivity() {
  if (const auto& on_pad_activity = Environment::Current().on_pad_activity) on_pad_activity();
}

}  // namespace

bool RewiredConsoleInputManager::AddHandler(ConsoleInputHandler* handler) {
  // A handler already on the stack keeps its place; adding it again does not bring it to the top.
  if (!handler || Find(handler) != console_input_handlers_.end()) return false;
  // Taken before the new handler goes on, since afterwards Top would return the new one.
  ConsoleInputHandler* covered = Top();
  console_input_handlers_.emplace_back(handler);
  if (covered) covered->OnCovered();
  return true;
}

bool RewiredConsoleInputManager::RemoveHandler(ConsoleInputHandler* handler) {
  // Ask Top before Find: it erases dead entries, which would invalidate the iterator.
  const bool was_on_top = handler == Top();
  const auto place = Find(handler);
  if (place == console_input_handlers_.end()) return false;
  console_input_handlers_.erase(place);
  if (was_on_top) handler->OnCovered();
  return true;
}

// Takes off the handler and everything above it: with A, B, C and D on the stack, removing from B
// leaves A and returns 3. An unknown handler removes nothing and returns 0.
int RewiredConsoleInputManager::RemoveHandlerFrom(ConsoleInputHandler* handler) {
  ConsoleInputHandler* top = Top();
  const auto place = Find(handler);
  const int count = static_cast<int>(console_input_handlers_.end() - place);
  console_input_handlers_.erase(place, console_input_handlers_.end());
  // Only the top one is told, as the others were told when they were covered. It cannot be null
  // here, because a count above 0 means the stack was not empty.
  if (count > 0) top->OnCovered();
  return count;
}

std::vector<const ConsoleInputHandler*> RewiredConsoleInputManager::Handlers() {
  // Called only to clear out dead entries. The list then runs from bottom to top.
  Top();
  std::vector<const ConsoleInputHandler*> handlers;
  for (const auto& handler : console_input_handlers_) handlers.push_back(handler.Get());
  return handlers;
}

bool RewiredConsoleInputManager::GetButtonTL2() { return Gamepad::Held(PadButton::LeftTrigger); }

bool RewiredConsoleInputManager::GetButtonSBL() { return Gamepad::Held(PadButton::Select); }

std::string RewiredConsoleInputManager::GetControllerName() { return Gamepad::Name(); }

// The argument is ignored, and any pad whose name is not the PS4 one counts as XBOXONE.
ControllerModel RewiredConsoleInputManager::GetControllerModel(int) {
  return GetControllerName() == Utility::PS4_CONTROLLER_NAME ? ControllerModel::PS4 : ControllerModel::XBOXONE;
}

std::string RewiredConsoleInputManager::GetModelName(ControllerModel model) {
  switch (model) {
    case ControllerModel::PS4: return "PS4";
    case ControllerModel::XBOXONE: return "XBOXONE";
    case ControllerModel::XBOX360: return "XBOX360";
    case ControllerModel::NINTENDO_PRO: return "NINTENDO_PRO";
    default: return "UNKNOWN";
  }
}

std::string RewiredConsoleInputManager::GetControllerModelNameForPCIcons() {
  const bool is_ps4 = GetControllerModel() == ControllerModel::PS4;
  // More than a getter: each call also writes this setting, false for a PS4 pad and true for any
  // other.
  GameConfig::Instance().OKCANCEL_REVERT = !is_ps4;
  return is_ps4 ? "PS4" : "XBOX";
}

void RewiredConsoleInputManager::OnCreated() {
  SingletonManager::OnCreated();
  SetEnabled(Utility::UseConsolePlatformControls());
}

// The last stick readings outlive a pause: a stick left where it was while the pad was off reports nothing new.
void RewiredConsoleInputManager::OnDisabled() {
  // The handlers further down already let go when they were covered.
  if (ConsoleInputHandler* top = Top()) top->OnCovered();
}

void RewiredConsoleInputManager::Update() {
  PollButtons();
  PollAxes();
  // Ending its pass may take another handler off the stack or destroy it, and one that has gone hears no more.
  const Stack snapshot = console_input_handlers_;
  // Unlike a button or axis event, this goes to every handler and does not stop at the first.
  for (const auto& handler : snapshot | std::views::reverse) {
    if (Find(handler) != console_input_handlers_.end()) handler->OnEndHandling();
  }
}

ConsoleInputHandler* RewiredConsoleInputManager::Top() {
  // Entries whose handler is gone are erased on the way, so any call to Top may invalidate
  // iterators into the stack.
  std::erase_if(console_input_handlers_, [](const auto& handler) { return !handler; });
  return console_input_handlers_.empty() ? nullptr : console_input_handlers_.back().Get();
}

auto RewiredConsoleInputManager::Find(const ConsoleInputHandler* handler) -> Stack::iterator {
  if (!handler) return console_input_handlers_.end();
  return std::ranges::find(console_input_handlers_, handler, &engine::Ref<ConsoleInputHandler>::Get);
}

// Returns whether some handler took the event. A handler pushed during the pass is not in the
// copy, so a press that opens a screen is not also handed to that screen. One removed meanwhile is
// skipped.
template <class Event>
bool RewiredConsoleInputManager::Offer(Event event) {
  const Stack snapshot = console_input_handlers_;
  return std::ranges::any_of(snapshot | std::views::reverse, [&](const auto& handler) {
    return Find(handler) != console_input_handlers_.end() && event(*handler);
  });
}

// A handler may switch the pad off (a screen chosen for the mouse, say), and the pass then stops: switching off has
// let go of everything held, and a press handed out after it would stay held, since no release could follow.
void RewiredConsoleInputManager::PollButtons() {
  // The d-pad rows come before the stick rows. If DPD and LSD go down in one frame under the
  // Vertical rules, DPD is already held when LSD arrives, so there is one step and not two.
  for (const auto& row : BUTTONS) {
    if (!IsEnabled()) return;
    // A button reported as both released and pressed in one frame is handed out as a release only.
    // Activity is reported for releases that were taken, not for presses.
    if (Gamepad::Released(row.second)) {
      if (Offer([&](ConsoleInputHandler& handler) { return handler.BtnRlzd(row.first); })) ReportActivity();
    } else if (Gamepad::Held(row.second) && Gamepad::Pressed(row.second)) {
      Offer([&](ConsoleInputHandler& handler) { return handler.BtnPrsd(row.first); });
    }
  }
}

void RewiredConsoleInputManager::PollAxes() {
  for (std::size_t i = 0; i < std::size(AXES) && IsEnabled(); ++i) {
    const float value = Gamepad::Axis(AXES[i].second);
    // Stored whether or not a handler takes it. A handler that comes on while a stick is held
    // steady thus hears nothing until the reading changes.
    if (std::exchange(axis_last_values_[i], value) == value) continue;
    if (Offer([&](ConsoleInputHandler& handler) { return handler.AxisValueChanged(AXES[i].first, value); })) {
      ReportActivity();
    }
  }
}
