/*
 * Answers each question afresh from GameConfig and the Environment and caches nothing, so a
 * changed setting shows at the next call. The basic checks read the settings, and the questions
 * about controls and icons are built on them.
 */
#include "services/utility/Platform.h"

#include "engine/platform/Gamepad.h"
#include "engine/platform/Input.h"
#include "engine/platform/Os.h"
#include "framework/GameConfig.h"
#include "services/Environment.h"

namespace Utility {
namespace {

const GameConfig& Config() { return GameConfig::Instance(); }

// Does not ask whether a pad is connected, so the pad controls stay on screen when the pad is
// unplugged.
bool IsPCInJoystickMode() { return IsPC() && Environment::Current().joystick_mode; }

}  // namespace

bool IsMobile() { return Config().PLATFORM == PlatformProfile::MOBILE || IsiOS(); }
// A desktop build with either console test flag set counts as a console and not as a PC.
// IsConsolePlatform must not call back to this function, or the two would recurse without end.
bool IsPC() { return Config().PLATFORM == PlatformProfile::DESKTOP && !IsConsolePlatform(); }
bool IsiOS() { return Config().PLATFORM == PlatformProfile::IOS; }
bool IsSwitch() { return Config().PLATFORM == PlatformProfile::SWITCH; }
bool IsHandheldPlatform() { return !IsMobile() && (IsSwitch() || IsPlayStationVita()); }
bool IsPCWithJoystick() { return IsPCInJoystickMode() && engine::Gamepad::IsConnected(); }
bool IsConsolePlatform() { return Config().CONSOLE_INPUT_TEST || Config().PSV_UI_TEST || IsSwitch(); }
// CONSOLE_INPUT_TEST alone means PS4; together with PSV_UI_TEST it means Vita. The two answers
// exclude each other.
bool IsPlayStation4() { return Config().CONSOLE_INPUT_TEST && !Config().PSV_UI_TEST; }
bool IsPlayStationVita() { return Config().CONSOLE_INPUT_TEST && Config().PSV_UI_TEST; }

bool UseConsolePlatformControls() { return IsConsolePlatform() || IsPCInJoystickMode(); }
bool UseGeneralPlatformControls() { return !UseConsolePlatformControls(); }
bool UseHandheldPlatformControls() { return Config().PSV_UI_TEST; }
bool AllowTouchPad() { return !IsPlayStation4(); }

bool IsFrequentAutoSave() { return !IsPlayStationVita(); }
bool IsScreenAdjustable() { return Config().SCREEN_ADJUSTABLE; }
bool IsResolutionAdjustable() { return IsPC(); }

std::string GetPlatformForIcons() {
  if (IsPlayStationVita()) return "PSV";
  if (IsPlayStation4()) return "PS4";
  if (IsSwitch()) return "SWITCH";
  // Any pad name other than the PS4 model's gives the Xbox icons.
  if (IsPCInJoystickMode()) return engine::Gamepad::Name() == PS4_CONTROLLER_NAME ? "PS4" : "XBOX";
  return {};
}

std::string GetResourcePlatformPrefix() { return UseConsolePlatformControls() ? "console" : "general"; }

bool IsFastSkipping() {
  using namespace engine;
  // The setting is tested first, so no input is read when fast skipping is off.
  return Config().FAST_SKIP &&
         (Gamepad::Held(PadButton::LeftTrigger) || Gamepad::Held(PadButton::Select) || Input::KeyHeld(Key::F));
}

std::string GetStreamingAssetsPath4WWW() { return engine::Os::AssetsFolder(); }

}  // namespace Utility
