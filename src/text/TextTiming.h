// How fast texts are revealed in the current language.
#pragma once

#include <array>
#include <string>

namespace CONST {

// Seconds, by speed step. All zero until the first ChangeLanguage.
using TimingTable = std::array<float, 6>;
extern TimingTable TXT_APPEAR_SPEED;
extern TimingTable TXT_FADEAPPEAR_SPEED;
extern TimingTable TXT_DIALOG_TEXT_CYCLE;
extern TimingTable TXT_DIALOG_BLIP_CYCLE;

// The characters after which a reveal takes a breath.
extern std::string WAIT_AT_PUNCTUATIONS;

// Applies TextSettings::CurrentLanguage: fonts (if a FontTable exists), the values above, and every caption.
void ChangeLanguage();

}  // namespace CONST
