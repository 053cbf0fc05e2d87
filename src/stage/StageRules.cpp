/*
 * Sets up the three rule sets; a field that an initializer leaves out keeps its default from the
 * header.
 */
#include "stage/StageRules.h"

namespace {

constexpr StageRules::Unlock CG_UNLOCKS[] = {
    {"ev008", "ev008_1"},
    {"ev011_1", "ev011_0"},
    {"ev068", "ev068_1"},
    {"ev068", "ev068_2"},
};
constexpr StageRules::Unlock LETTER_PICTURE_UNLOCKS[] = {
    {"ev052_gun", "ev052"},
    {"ev030_part", "ev030"},
    {"ev017_part", "ev017"},
};
constexpr StageRules::Unlock ENDING_PICTURE_UNLOCKS[] = {{"ev052_gun", "ev052"}};

}  // namespace

constinit const StageRules StageRules::LETTER{.cg_unlocks = CG_UNLOCKS, .picture_unlocks = LETTER_PICTURE_UNLOCKS};

constinit const StageRules StageRules::ENDING{
    .shake_blackens_overlay = true,
    .cg_unlocks = CG_UNLOCKS,
    .picture_unlocks = ENDING_PICTURE_UNLOCKS,
};

// With no unlock tables, a dialog's pictures add no companions, though MarkCgSeen still enters the
// CG itself. Without localizes_cgs its name is used for loading as it stands.
constinit const StageRules StageRules::DIALOG{
    .has_background = false,
    .localizes_cgs = false,
    .lines_drive_pictures = false,
    .fits_pictures = true,
    .timed_blur_prevails = false,
    .blur_starts_from_own = false,
};
