// Builds the event records from the parameters of their tags. A builder starts from the record's defaults, applies
// "preset", then the other keys. A value that does not read is logged and changes nothing.
#pragma once

#include <string_view>

#include "markup/MarkupScanner.h"
#include "text/LetterEvents.h"

namespace Utility {

using ParseLetterContentEventProcessor = LetterEventPtr (*)(const TagParameters& parameters);

LetterEventPtr ParseLetterContentDelayEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentTextCycleEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentBlipCycleEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentBlipToneEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentMusicEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentSoundEffectEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentEnvironmentalSoundEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentStopSoundEffectEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentStopEnvironmentalSoundEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentCameraShakeEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentCgPerformanceEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentBlurEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentPictureTrembleEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentStopPictureTrembleEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentPicturePerformanceEvent(int slot, const TagParameters& parameters);
LetterEventPtr ParseLetterContentDecorationEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentStopDecorationEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentClearDecorationEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentStartStabsEvent(const TagParameters& parameters);
LetterEventPtr ParseLetterContentStopStabsEvent(const TagParameters& parameters);

}  // namespace Utility

// The builder of the event tag that `text` begins with ("[mu:", "[startstabs]"), or null.
Utility::ParseLetterContentEventProcessor FindEventBuilder(std::string_view text);
