#include "data/DataManager.h"
#include "dialog/MessageManager.h"
#include "driver/LetterReader.h"
#include "driver/Tutorials.h"
#include "extras/StateAlbum.h"
#include "extras/StateDocuments.h"
#include "extras/StateMusics.h"
#include "extras/StateProfileContents.h"
#include "extras/StateProfiles.h"
#include "extras/album/AlbumItem.h"
#include "extras/music/MusicsItem.h"
#include "extras/music/TrackList.h"
#include "extras/profiles/ProfileContentsItem.h"
#include "gallery/Gallery.h"
#include "save/SaveData.h"
#include "save/records/Story.h"
#include "shell/UIManager.h"
#include "text/Localize.h"

namespace {

// Every second track of each collection, so that both looks show.
void UnlockHalf() {
  bool take = true;
  for (const std::string& track : StoryData().GetMusicsItems()) {
    if (take) Save().UnlockMusicsItem(track);
    take = !take;
  }
  for (const std::string& item : StoryData().GetAlbumItems()) {
    for (const std::string& image : StoryData().GetAlbumItem(item)->Images) {
      if (take) Save().UnlockAlbumImage(image);
      take = !take;
    }
  }
}

// Every achievement earned already, so that no toast of a first visit covers the screen.
void EarnAllAchievements() {
  for (const std::string& id : StoryData().GetAchievementsItems()) {
    Save().SetAchievementItem(*StoryData().GetAchievementsItem(id), 1, 1);
  }
}

class ExtrasGallery : public testing::TestWithParam<Controls> {
 protected:
  ExtrasGallery() {
    UnlockHalf();
    EarnAllAchievements();
  }
  Gallery game{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(, ExtrasGallery, testing::Values(Controls::Mouse, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(ExtrasGallery, Hub) {
  game.GoTo(UIManager::STATE_EXTRAS);
  if (game.UsesPad()) game.Press(engine::PadButton::DpadRight);
  game.Wait(0.3);
  game.Shoot("extras-hub");
}

// As a player first comes in, before choosing a track, with an achievement's toast coming up; and the album likewise.
TEST_P(ExtrasGallery, ToastsOverTheMusicAndTheAlbum) {
  game.GoTo(UIManager::STATE_MUSICS);
  game.Wait(1);
  game.Shoot("extras-musics-unchosen");
  Messages().AddAchievementMessage("FIRST_STEP");
  game.Wait(1.2);
  game.Shoot("extras-musics-toast");
  game.GoTo(UIManager::STATE_ALBUM);
  Messages().AddAchievementMessage("ALL_DONE");
  game.Wait(1.2);
  game.Shoot("extras-album-toast");
}

TEST_P(ExtrasGallery, Musics) {
  game.GoTo(UIManager::STATE_MUSICS);
  if (game.UsesPad()) {
    game.Press(engine::PadButton::DpadDown);
    game.Confirm();
  } else {
    const TrackList& list = Ui().GetState<StateMusics>().List();
    int row = TrackList::MUSICS_MIN_VISUAL_INDEX;
    while (list.RowAt(row).ItemStatus() == MusicsItemStatus::Locked) ++row;
    game.MoveTo(list.RowAt(row).GetNode().Path());
    game.Click(list.RowAt(row).GetNode().Path());
  }
  game.Wait(1);
  game.Shoot("extras-musics");
}

TEST_P(ExtrasGallery, Album) {
  game.GoTo(UIManager::STATE_ALBUM);
  if (game.UsesPad()) game.Press(engine::PadButton::DpadRight, 4);
  game.Wait(0.3);
  game.Shoot("extras-album");
}

TEST(ExtrasViewerGallery, AlbumPicture) {
  Gallery game;
  Save().UnlockAlbumImage("ev_office");
  game.GoTo(UIManager::STATE_ALBUM);
  game.Click(Ui().GetState<StateAlbum>().Cells()[1]->GetNode().Path() + "/Image");
  game.Wait(0.8);
  game.Shoot("extras-album-viewer");
}

TEST_P(ExtrasGallery, Events) {
  bool take = true;
  for (const std::string& event : StoryData().GetEventsItems()) {
    if (take) Save().UnlockAlbumEvent(event);
    take = take ? event != "STORY03" : true;
  }
  game.GoTo(UIManager::STATE_EVENTS);
  if (game.UsesPad()) game.Press(engine::PadButton::DpadDown, 2);
  game.Wait(0.3);
  game.Shoot("extras-events");
}

TEST_P(ExtrasGallery, Documents) {
  bool take = true;
  for (const std::string& item : StoryData().GetDocumentsItems()) {
    if (take) Save().UnlockDocumentsItem(item);
    take = !take;
  }
  game.GoTo(UIManager::STATE_DOCUMENTS);
  if (game.UsesPad()) game.Press(engine::PadButton::DpadDown);
  game.Wait(0.3);
  game.Shoot("extras-documents");
}

// A keyword followed during a performance: one document over the letter.
TEST_P(ExtrasGallery, DocumentOverALetter) {
  LetterReader reader{game};
  reader.Open("0001", "lw");
  for (int line = 0; line < 2; ++line) {
    reader.ReadOn();
    game.Wait(4);
  }
  // The one with a picture, which is also the longest.
  Save().UnlockDocumentsItem("HERON");
  reader.Letter().HyperLinkClicked(true);
  auto& documents = Ui().GetState<StateDocuments>();
  documents.SetItemId("HERON");
  documents.SetMode(StateDocuments::MODE_SINGLE);
  Ui().ChangeState(UIManager::STATE_DOCUMENTS);
  game.WaitForState(UIManager::STATE_DOCUMENTS);
  game.Wait(0.5);
  game.Shoot("extras-document-over-letter");
}

TEST_P(ExtrasGallery, Profiles) {
  Save().StartNewGame();
  // Every person of the grid but the last few, whose portraits stay unseen.
  const auto persons = StateProfiles::GridNameCodes();
  for (size_t i = 0; i + 3 < persons.size(); ++i) {
    for (const std::string& letter : StoryData().GetPersonLevelIDs(persons[i])) {
      for (int side = 0; side < StoryData().GetRowCount(letter); ++side) {
        if (StoryData().GetPersonNameCode(letter, side) != persons[i]) continue;
        Save().SetLock(letter, false);
        Save().SetLetterRead(letter, side);
      }
    }
    // Known by face as well as by name, from a picture of them in the album.
    for (const std::string& id : StoryData().GetImageItems()) {
      if (std::ranges::count(StoryData().GetImageItem(id)->Characters, persons[i]) > 0) Save().UnlockProfilesImage(id);
    }
  }
  game.GoTo(UIManager::STATE_PROFILES);
  if (game.UsesPad()) game.Press(engine::PadButton::DpadRight, 2);
  game.Wait(0.3);
  game.Shoot("extras-profiles");
}

TEST_P(ExtrasGallery, ProfilePage) {
  Save().StartNewGame();
  ReadTheMapsTutorials();
  const std::string person = "lw";
  // A second person known by name, so that the buttons to step between them show.
  for (const std::string& known : {person, std::string("carlos")}) {
    for (const std::string& letter : StoryData().GetPersonLevelIDs(known)) {
      Save().SetLock(letter, false);
      for (int side = 0; side < StoryData().GetRowCount(letter); ++side) {
        if (StoryData().GetPersonNameCode(letter, side) == known) Save().SetLetterRead(letter, side);
      }
    }
  }
  // In colour: a picture of them is in the album.
  for (const std::string& id : StoryData().GetImageItems()) {
    if (std::ranges::count(StoryData().GetImageItem(id)->Characters, person) > 0) Save().UnlockProfilesImage(id);
  }
  StoryData().TestProfilesGroups();
  Save().SetProfilesLastNameCode(person);
  game.GoTo(UIManager::STATE_MENULEVEL);
  game.GoTo(UIManager::STATE_PROFILE_CONTENTS);
  game.Wait(1);
  game.Shoot("extras-profile-page");
  // The first line carrying the longest text of anyone's profile in the gallery's language.
  std::string longest;
  for (const std::string& someone : StoryData().GetProfilesCharacters()) {
    for (const std::string& group : StoryData().GetProfilesGroups(someone)) {
      for (const ProfilesData& item : *StoryData().GetProfilesItems(someone, group)) {
        if (Localize("PROFILES2", "contents", item.Id).size() > Localize("PROFILES2", "contents", longest).size())
          longest = item.Id;
      }
    }
  }
  ProfileContentsItem& first = *Ui().GetState<StateProfileContents>().Items().at(0);
  const std::string shown = first.ItemId();
  first.SetItemId(longest);
  game.Wait(0.2);
  game.Shoot("extras-profile-page-longest");
  first.SetItemId(shown);
  // Their voice, with its line under the name.
  if (game.UsesPad()) return;
  game.Click("CanvasProfileContents/General/Voice");
  game.Wait(0.2);
  game.Shoot("extras-profile-voice");
}

// Not begun, half-way and earned, in turn.
class ExtrasAchievementsGallery : public testing::TestWithParam<Controls> {
 protected:
  Gallery game{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(, ExtrasAchievementsGallery, testing::Values(Controls::Mouse, Controls::Pad),
                         testing::PrintToStringParamName());

TEST_P(ExtrasAchievementsGallery, Achievements) {
  int n = 0;
  for (const std::string& id : StoryData().GetAchievementsItems()) {
    Save().SetAchievementItem(*StoryData().GetAchievementsItem(id), static_cast<float>(n % 3), 2);
    ++n;
  }
  game.GoTo(UIManager::STATE_ACHIEVEMENTS);
  // The pad's picture shows a page of totals.
  if (game.UsesPad()) game.Press(engine::PadButton::DpadRight, 2);
  game.Wait(0.3);
  game.Shoot("extras-achievements");
}

}  // namespace
