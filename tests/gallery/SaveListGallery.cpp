/*
 * Files a set of games, then shoots the load list, the save list and the question that choosing a
 * slot to save in raises. Mouse and pad each get a fresh Gallery in turn; the mouse has to be
 * moved on to a slot, while the pad confirms whatever the list has chosen.
 */
#include "dialog/FiledGames.h"
#include "dialog/MessageManager.h"
#include "dialog/SaveLoadListManager.h"
#include "gallery/Gallery.h"

namespace {

constexpr const char* SLOT_02 = "CanvasSaveLoadList/BaseAnchor/MenuBackground/ItemsAnchor/SaveLoadListItem02";

// Slots 4 and 5 are not filed. The play times differ in length to try the layout: 125 seconds is
// 2:05, 3725 is 1:02:05 and 41,000 is 11:23:20.
void FileSomeGames(Gallery& game) {
  File({.slot = 1, .play_seconds = 3725, .ending = ENDING_GOOD, .mode = SaveThumbnailMode::TrueEnding});
  game.Wait(600);
  File({.slot = 2, .play_seconds = 41'000, .thumbnail = Banded({79, 138, 131, 255}, {20, 32, 46, 255})});
  game.Wait(600);
  File({.slot = 3, .play_seconds = 9000, .ending = ENDING_BAD, .mode = SaveThumbnailMode::CommonEnding});
  File({.slot = 6, .play_seconds = 125});
  File({.slot = 0, .play_seconds = 130});
}

}  // namespace

TEST(SaveListGallery, LoadingAndSaving) {
  for (const Controls controls : {Controls::Mouse, Controls::Pad}) {
    Gallery game(controls);
    game.Settle();
    FileSomeGames(game);
    SaveLoadList().OpenLoadList();
    WaitForSlots(game);
    if (!game.UsesPad()) game.MoveTo(SLOT_02);
    game.Frames(2);
    game.Shoot("save-list-load");
    SaveLoadList().CloseSaveLoadList();

    SaveLoadList().OpenSaveList(SaveThumbnailMode::Screenshot);
    WaitForSlots(game);
    game.Shoot("save-list-save");
    // A list that has just opened waits for the pointer to move, so a hand resting on a slot nudges it first.
    if (!game.UsesPad()) game.MoveTo(game.Find(SLOT_02).WorldRect().Center() + engine::Vec2{8, 0});
    game.UsesPad() ? game.Confirm() : game.Click(SLOT_02);
    game.WaitForMessage();
    game.Shoot("save-list-question");
  }
}
