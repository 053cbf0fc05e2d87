// The screens that each journey enters. Between them the journeys enter every screen of the game, which
// EveryScreenIsEnteredByAJourney checks against the screens that the game registers.
#pragma once

#include <set>

#include "driver/GameDriver.h"
#include "shell/GameManager.h"
#include "shell/StateIds.h"
#include "shell/UIManager.h"

namespace journey_screens {

using S = StateIds;

// Journeys compare what they entered with their set for equality, so a screen missing here fails a
// test as surely as one too many.
inline const std::set<int> TO_THE_GOOD_END = {
    S::STATE_OPENING,       S::STATE_LOGO,         S::STATE_START,  S::STATE_DIFFICULTY, S::STATE_STORY,
    S::STATE_VIDEOPLAYBACK, S::STATE_MENULEVEL,    S::STATE_LETTER, S::STATE_ALLENDINGS, S::STATE_PLAY,
    S::STATE_ENDING,        S::STATE_LOADGAMEDATA, S::STATE_FINAL,
};
// The good end's screens without STATE_LOADGAMEDATA and STATE_FINAL.
inline const std::set<int> TO_THE_BAD_CLOSING = {
    S::STATE_OPENING,    S::STATE_LOGO,          S::STATE_START,     S::STATE_DIFFICULTY,
    S::STATE_STORY,      S::STATE_VIDEOPLAYBACK, S::STATE_MENULEVEL, S::STATE_LETTER,
    S::STATE_ALLENDINGS, S::STATE_PLAY,          S::STATE_ENDING,
};
inline const std::set<int> KIOSK = {
    S::STATE_OPENING, S::STATE_LOGO, S::STATE_START, S::STATE_DIFFICULTY, S::STATE_STORY, S::STATE_MENULEVEL,
};
inline const std::set<int> BY_PAD = {
    S::STATE_OPENING,      S::STATE_LOGO,     S::STATE_START,
    S::STATE_DIFFICULTY,   S::STATE_STORY,    S::STATE_MENULEVEL,
    S::STATE_LETTER,       S::STATE_PLAY,     S::STATE_ENDING,
    S::STATE_LOADGAMEDATA, S::STATE_OPTIONS,  S::STATE_ADJUSTSCREEN,
    S::STATE_HELP,         S::STATE_EXTRAS,   S::STATE_MUSICS,
    S::STATE_ALBUM,        S::STATE_EVENTS,   S::STATE_DOCUMENTS,
    S::STATE_ACHIEVEMENTS, S::STATE_PROFILES, S::STATE_PROFILE_CONTENTS,
};
inline const std::set<int> STORE_START = {S::STATE_OPENING, S::STATE_SDKLOGIN,   S::STATE_LOGO,
                                          S::STATE_START,   S::STATE_DIFFICULTY, S::STATE_STORY};

// The union must equal the registered screens: 13 to the good end, 11 more by pad and
// STATE_SDKLOGIN from the store make 25. A set left out of this list is not counted.
inline const std::set<int>* const EVERY_JOURNEY[] = {&TO_THE_GOOD_END, &TO_THE_BAD_CLOSING, &KIOSK, &BY_PAD,
                                                     &STORE_START};

// Keeps, from now on, every screen that has been current in that game.
inline void Record(GameDriver& game, std::set<int>& entered) {
  // Both are held by reference and must outlive the hook. Assigning after_frame again replaces it
  // and ends the recording.
  game.after_frame = [&game, &entered] {
    // The order matters: Game() is asked only once an instance exists, as there may be none during
    // a restart. Ids without a screen are left out, as they are from the registered set.
    if (GameManager::Instance() && Game().IsStarted() && Ui().GetState(game.State())) entered.insert(game.State());
  };
  // Run once at once, so that a screen already current counts without waiting for another frame.
  game.after_frame();
}

}  // namespace journey_screens
