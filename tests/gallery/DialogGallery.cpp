#include "data/Catalogues.h"
#include "dialog/DialogManager.h"
#include "dialog/MessageManager.h"
#include "dialog/player/ClickToPlay.h"
#include "dialog/player/Performances.h"
#include "dialog/player/ScriptRunner.h"
#include "dialog/player/SpeechBox.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "gallery/Gallery.h"
#include "shell/UIManager.h"

namespace {

std::string Step() {
  const DialogContent* step = Dialogs().Script().CurrentStep();
  return step ? step->dc_id_ : "";
}

// Plays the scene on, answering every question with its first option, until `step` is complete.
void PlayTo(Gallery& game, const std::string& step) {
  game.WaitUntil(step, [&] {
    if (Step() == step && !Dialogs().Box().IsRevealing()) return true;
    if (Messages().CurrentMessage()) {
      game.ChooseOption(0);
    } else if (Dialogs().Box().IsNextMarkerShown()) {
      Dialogs().OnClick();
    }
    return false;
  });
  game.Wait(0.6);
}

void Start(Gallery& game, const std::string& scene) {
  game.Settle();
  // As if the story screen had faded in below.
  Ui().SetOverlayAlpha(0);
  Dialogs().StartDialog(scene);
}

// Starts `scene` and waits for its hotspots to take the pointer.
void StartHotspots(Gallery& game, const std::string& scene) {
  Start(game, scene);
  game.WaitUntil("the hotspots", [] {
    if (Dialogs().Box().IsNextMarkerShown()) Dialogs().OnClick();
    return Dialogs().Hotspots().IsRunning();
  });
}

// Points the mouse at `point` of the 1920 x 1080 picture, from its top left.
void PointAt(Gallery& game, engine::Vec2 point) {
  const engine::Vec2 centred{point.x - 960, 540 - point.y};
  game.MoveTo(Dialogs().Pictures().OverLayer().GetNode().LocalToWorld().Point(centred));
}

}  // namespace

TEST(DialogGallery, SpeechAndNarration) {
  Gallery game;
  Start(game, "STORY00_0");
  PlayTo(game, "STORY00_0_03");
  game.Shoot("dialog-narration");
  PlayTo(game, "STORY00_0_08");
  game.Shoot("dialog-speech");
  PlayTo(game, "STORY00_0_11");
  game.Shoot("dialog-speech-reply");
  PlayTo(game, "STORY00_0_14");
  game.Shoot("dialog-speech-with-picture");
}

TEST(DialogGallery, ClickToPlay) {
  for (const Controls controls : {Controls::Mouse, Controls::Pad}) {
    Gallery game(controls);
    StartHotspots(game, "STORY08_0");
    // Over the ledger.
    if (controls == Controls::Mouse) {
      PointAt(game, {465, 630});
    } else {
      game.Hold(engine::PadButton::DpadLeft);
      game.Wait(0.55);
      game.Hold(engine::PadButton::DpadLeft, false);
      game.Hold(engine::PadButton::DpadDown);
      game.Wait(0.1);
      game.Hold(engine::PadButton::DpadDown, false);
    }
    game.Wait(0.5);
    game.Shoot("dialog-click-to-play");
  }
}

TEST(DialogGallery, ClickToPlayInTheLoft) {
  Gallery game;
  StartHotspots(game, "STORY07A_5");
  // Over the nest on the chest.
  PointAt(game, {447, 698});
  game.Wait(0.5);
  game.Shoot("dialog-click-to-play-loft");
}

// The heron's key to the ranks and to the star, the longest of the lessons' lines.
TEST(DialogGallery, TheRanksTutorial) {
  Gallery game;
  Start(game, "TUTORIAL18");
  PlayTo(game, "TUTORIAL18_03");
  game.Shoot("tutorial-ranks");
  PlayTo(game, "TUTORIAL18_04");
  game.Shoot("tutorial-ranks-star");
}
