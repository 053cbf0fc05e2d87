/*
 * Gathers what the areas of the game contribute and later makes the screens from it. The
 * constructor runs the Wire functions, which fill the routes and the makers by screen id;
 * RegisterScreens then walks SCREENS, so that table and not the order of wiring decides the order
 * of the screens.
 */
#include "app/Wiring.h"

namespace {

// In the order in which the screens are initialised and updated. The letter screen makes a pool that the ending
// screen takes from.
constexpr std::pair<int, std::string_view> SCREENS[] = {
    {UIManager::STATE_PLAY, "CanvasPlay"},
    {UIManager::STATE_MENULEVEL, "CanvasMenuLevel2"},
    {UIManager::STATE_LETTER, "CanvasLetter2"},
    {UIManager::STATE_ALLENDINGS, "CanvasAllEndings"},
    {UIManager::STATE_START, "CanvasStart"},
    {UIManager::STATE_STORY, "CanvasStory"},
    {UIManager::STATE_FINAL, "CanvasFinal"},
    {UIManager::STATE_ENDING, "CanvasEnding"},
    {UIManager::STATE_OPTIONS, "CanvasOptions"},
    {UIManager::STATE_LOADGAMEDATA, "CanvasLoadGameData"},
    {UIManager::STATE_ADJUSTSCREEN, "CanvasAdjustScreen"},
    {UIManager::STATE_DIFFICULTY, "CanvasDifficulty"},
    {UIManager::STATE_VIDEOPLAYBACK, "CanvasVideoPlayback"},
    {UIManager::STATE_EXTRAS, "CanvasExtras"},
    {UIManager::STATE_ALBUM, "CanvasAlbum"},
    {UIManager::STATE_EVENTS, "CanvasEvents"},
    {UIManager::STATE_MUSICS, "CanvasMusics"},
    {UIManager::STATE_DOCUMENTS, "CanvasDocuments"},
    {UIManager::STATE_HELP, "CanvasHelp"},
    {UIManager::STATE_PROFILES, "CanvasProfiles"},
    {UIManager::STATE_PROFILE_CONTENTS, "CanvasProfileContents"},
    {UIManager::STATE_ACHIEVEMENTS, "CanvasAchievements"},
    {UIManager::STATE_OPENING, "CanvasOpening"},
    {UIManager::STATE_LOGO, "CanvasLogo"},
    {UIManager::STATE_SDKLOGIN, "CanvasSDKLogin"},
};

}  // namespace

Wiring::Wiring() {
  // A new area needs its function in this list as well as its declaration in the header, or none
  // of its screens and routes exist.
  for (const auto wire :
       {WireShell, WireTestTools, WireDialog, WireMenus, WireLetter, WirePlay, WireMap, WireFront, WireExtras}) {
    wire(*this);
  }
}

void Wiring::RegisterScreens(UIManager& ui) const {
  for (const auto& [id, canvas] : SCREENS) {
    // An id in the table with no maker is passed over. The reverse is just as quiet: a screen
    // given to AddScreen but absent from SCREENS is not made here.
    if (makers_.contains(id)) ui.Register(id, makers_.at(id)(std::string(canvas)));
  }
}
