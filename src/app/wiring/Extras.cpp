/*
 * Wires the extras: the item components are registered under the names given here, the screens get
 * their makers, and each screen gets a table from route names to its methods. A route added
 * through AddFor belongs to its screen and is meant to act while that screen is current. The
 * options beside a route limit it to the general controls, add the current state to the logged
 * error, or give it another name in the log.
 */
#include "app/Wiring.h"
#include "engine/scene/SceneLoader.h"
#include "extras/StateAchievements.h"
#include "extras/StateAlbum.h"
#include "extras/StateDocuments.h"
#include "extras/StateEvents.h"
#include "extras/StateExtras.h"
#include "extras/StateMusics.h"
#include "extras/StateProfileContents.h"
#include "extras/StateProfiles.h"
#include "extras/achievements/AchievementsItem.h"
#include "extras/album/AlbumItem.h"
#include "extras/documents/DocumentsItem.h"
#include "extras/events/EventsItem.h"
#include "extras/music/MusicsItem.h"
#include "extras/profiles/ProfileContentsItem.h"
#include "extras/profiles/ProfilesItem.h"

void WireExtras(Wiring& wiring) {
  // The string is the key under which the component is known, kept apart from the C++ type:
  // renaming the class leaves it alone, while changing the string breaks whatever still uses the
  // old name.
  engine::RegisterComponent<MusicsItem>("MusicsItem");
  engine::RegisterComponent<AlbumItem>("AlbumItem");
  engine::RegisterComponent<EventsItem>("EventsItem");
  engine::RegisterComponent<DocumentsItem>("DocumentsItem");
  engine::RegisterComponent<AchievementsItem>("AchievementsItem");
  engine::RegisterComponent<ProfilesItem>("ProfilesItem");
  engine::RegisterComponent<ProfileContentsItem>("ProfileContentsItem");
  wiring.AddScreen<StateExtras>();
  wiring.AddScreen<StateMusics>();
  wiring.AddScreen<StateAlbum>();
  wiring.AddScreen<StateEvents>();
  wiring.AddScreen<StateDocuments>();
  wiring.AddScreen<StateAchievements>();
  wiring.AddScreen<StateProfiles>();
  wiring.AddScreen<StateProfileContents>();
  wiring.routes.AddFor<StateExtras>({
      {"OnExtrasReturnToPreviousState", &StateExtras::ReturnToPreviousState},
  });
  // The scroll and repeat buttons are for the general controls only and go unheard under the pad,
  // while the way back to the extras works under both. The four drag routes carry no such limit;
  // they differ from the others in naming the current state when they fail.
  wiring.routes.AddFor<StateMusics>({
      {"OnMusicsScrollUp", &StateMusics::ClickToScrollUp, GENERAL_ONLY},
      {"OnMusicsScrollDown", &StateMusics::ClickToScrollDown, GENERAL_ONLY},
      {"OnMusicsSwitchRepeatMode", &StateMusics::SwitchRepeatMode, GENERAL_ONLY},
      {"OnMusicsReturnToExtras", &StateMusics::ReturnToExtras},
      {"OnMusicsInitializePotentialDrag", &StateMusics::OnMusicsInitializePotentialDrag, NAMES_STATE},
      {"OnMusicsBeginDrag", &StateMusics::OnMusicsBeginDrag, NAMES_STATE},
      {"OnMusicsDrag", &StateMusics::OnMusicsDrag, NAMES_STATE},
      {"OnMusicsEndDrag", &StateMusics::OnMusicsEndDrag, NAMES_STATE},
  });
  // A click on a picture is limited to the general controls, but turning pages and leaving are
  // not. Page down logs under a name that differs from its route, so look for OnAlbumShowPageDown
  // in the log.
  wiring.routes.AddFor<StateAlbum>({
      {"OnAlbumClickOnImage", &StateAlbum::OnButtonConfirm, GENERAL_ONLY},
      {"OnAlbumSwitchToEvents", &StateAlbum::SwitchToEvents},
      {"OnAlbumPageUp", &StateAlbum::PageUp},
      {"OnAlbumPageDown", &StateAlbum::PageDown, {.logs_as = "OnAlbumShowPageDown"}},
      {"OnAlbumReturnToExtras", &StateAlbum::ReturnToExtras},
  });
  wiring.routes.AddFor<StateEvents>({
      {"OnEventsSwitchToPhotos", &StateEvents::SwitchToPhotos},
      {"OnEventsReturnToExtras", &StateEvents::ReturnToExtras},
  });
  wiring.routes.AddFor<StateDocuments>({
      {"OnDocumentsPageUp", &StateDocuments::PageUp},
      {"OnDocumentsPageDown", &StateDocuments::PageDown},
      {"OnDocumentsShowMoreContents", &StateDocuments::ShowMoreContents},
      {"OnDocumentsReturnToPreviousState",
       &StateDocuments::ReturnToPreviousState,
       {.logs_as = "OnDocumentsReturnToPreviousScreen"}},
  });
  wiring.routes.AddFor<StateAchievements>({
      {"OnAchievementsPageUp", &StateAchievements::PageUp},
      {"OnAchievementsPageDown", &StateAchievements::PageDown},
      {"OnAchievementsReturnToExtras", &StateAchievements::ReturnToExtras},
  });
  // The item click needs a lambda because the screen must learn which profile was meant: the
  // handler takes the node the call came from and requires its ProfilesItem, so this route may be
  // put only on a node that has that component.
  wiring.routes.AddFor<StateProfiles>({
      {"OnProfilesItemClick",
       [](StateProfiles& profiles, const engine::RouteCall& call) {
         profiles.OnItemClick(call.source->Require<ProfilesItem>());
       },
       GENERAL_ONLY},
      {"OnProfilesReturnToMenuLevel", &StateProfiles::OnReturnToMenuLevel},
  });
  // Several routes here log with the prefix OnProfiles instead of OnProfileContents. Previous and
  // next spell out both options, as GENERAL_ONLY alone carries no log name; the designators must
  // keep this order, which C++20 requires to match that of the fields.
  wiring.routes.AddFor<StateProfileContents>({
      {"OnProfileContentsNextAvatar", &StateProfileContents::NextAvatar, GENERAL_ONLY},
      {"OnProfileContentsPlayHelpVoice", &StateProfileContents::PlayHelpVoice},
      {"OnProfileContentsSwitchAvatarSize",
       &StateProfileContents::SwitchAvatarSize,
       {.logs_as = "OnProfilesSwitchAvatarSize"}},
      {"OnProfileContentsPrevious",
       &StateProfileContents::Previous,
       {.general_controls_only = true, .logs_as = "OnProfilesPrevious"}},
      {"OnProfileContentsNext",
       &StateProfileContents::Next,
       {.general_controls_only = true, .logs_as = "OnProfilesNext"}},
      {"OnProfileContentsReturnToPreviousState",
       &StateProfileContents::ReturnToPreviousState,
       {.logs_as = "OnProfilesReturnToPreviousState"}},
  });
}
