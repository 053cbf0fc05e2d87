// What kind of device the game runs as, and so which controls the screens show. The answers follow from the
// PLATFORM setting and the two console test flags; on the desktop also from the operate mode and the pad.
#pragma once

#include <string>
#include <string_view>

namespace Utility {

// The name under which the one pad model with its own icons and button meanings reports itself.
inline constexpr std::string_view PS4_CONTROLLER_NAME = "Sony DualShock 4";

bool IsMobile();
bool IsPC();
bool IsiOS();
bool IsSwitch();
bool IsHandheldPlatform();
// On the desktop, in joystick mode, with a pad connected.
bool IsPCWithJoystick();
bool IsConsolePlatform();
bool IsPlayStation4();
bool IsPlayStationVita();

// Pad controls: on consoles, and on the desktop in joystick mode.
bool UseConsolePlatformControls();
// Touch and mouse controls: whenever pad controls are not in use.
bool UseGeneralPlatformControls();
bool UseHandheldPlatformControls();
bool AllowTouchPad();

bool IsFrequentAutoSave();
bool IsScreenAdjustable();
bool IsResolutionAdjustable();

// "PSV", "PS4", "SWITCH" or "XBOX" under pad controls, else empty.
std::string GetPlatformForIcons();
// "console" or "general".
std::string GetResourcePlatformPrefix();
// The key F, the left trigger or the left system button is held, in a build that allows it.
bool IsFastSkipping();
std::string GetStreamingAssetsPath4WWW();

}  // namespace Utility
