/*
 * Wires the screens around the start of the game and the options: one component, the makers of the
 * screens, and the routes that lead from button names to screen methods. Screens and routes are
 * added in turn, but the order of the AddScreen calls does not matter, since makers are kept by id
 * and the screens are made in the order of the SCREENS table. Most routes here name the current
 * state when they fail; those of the difficulty and options screens do not.
 */
#include "app/Wiring.h"
#include "engine/scene/SceneLoader.h"
#include "front/StateAdjustScreen.h"
#include "front/StateDifficulty.h"
#include "front/StateLogo.h"
#include "front/StateOpening.h"
#include "front/StateOptions.h"
#include "front/StateSDKLogin.h"
#include "front/StateStart.h"
#include "front/StateVideoPlayback.h"
#include "front/VideoPlayerPC.h"

void WireFront(Wiring& wiring) {
  engine::RegisterComponent<VideoPlayerPC>("VideoPlayerPC");
  // This screen gets a maker but no route in this function, and so does StateAdjustScreen further
  // down.
  wiring.AddScreen<StateVideoPlayback>();
  wiring.AddScreen<StateOpening>();
  wiring.routes.AddFor<StateOpening>({{"OnOpeningClick", &StateOpening::OnClick, NAMES_STATE}});
  wiring.AddScreen<StateSDKLogin>();
  // The login screen has one more route, the one that opens the privacy policy; WireShell adds it
  // by the screen's id, since it calls no method of the screen.
  wiring.routes.AddFor<StateSDKLogin>({
      {"OnKivkivAgreePrivacyPolicy", &StateSDKLogin::OnKivkivAgreePrivacyPolicy, NAMES_STATE},
      {"OnKivkivLogin", &StateSDKLogin::OnKivkivLogin, NAMES_STATE},
      {"OnKivkivAnti", &StateSDKLogin::OnKivkivAnti, NAMES_STATE},
  });
  wiring.AddScreen<StateLogo>();
  wiring.routes.AddFor<StateLogo>({{"OnLogoClick", &StateLogo::OnClick, NAMES_STATE}});
  wiring.AddScreen<StateDifficulty>();
  wiring.routes.AddFor<StateDifficulty>({{"OnDifficultyQuitEvent", &StateDifficulty::OnQuit}});
  wiring.AddScreen<StateStart>();
  wiring.routes.AddFor<StateStart>({
      {"OnStartClickStart", &StateStart::OnStartClick, NAMES_STATE},
      {"OnStartClickLoad", &StateStart::OnLoadClick, NAMES_STATE},
      {"OnStartClickExtras", &StateStart::OnExtrasClick, NAMES_STATE},
      {"OnStartClickOptions", &StateStart::OnOptionsClick, NAMES_STATE},
      {"OnStartClickFacebook", &StateStart::OnFacebookClick, NAMES_STATE},
      {"OnStartClickTwitter", &StateStart::OnTwitterClick, NAMES_STATE},
      {"OnStartClickWeibo", &StateStart::OnWeiboClick, NAMES_STATE},
      {"OnStartClickWeChat", &StateStart::OnWeChatClick, NAMES_STATE},
      {"OnStartClickShopping", &StateStart::OnShoppingClick, NAMES_STATE},
  });
  wiring.AddScreen<StateAdjustScreen>();
  wiring.AddScreen<StateOptions>();
  using S = StateOptions;
  // The choice is part of the route's name: a button for the medium font calls OnOptionsFontSizeM,
  // which leads to OnFontSizeM, and no size is passed along. A new value for a setting therefore
  // needs a method and a row of its own. None of these rows has options, so they are open to the
  // pad as well.
  wiring.routes.AddFor<StateOptions>({
      {"OnOptionsBack", &S::OnBack},
      {"OnOptionsOk", &S::OnOk},
      {"OnOptionsCancel", &S::OnCancel},
      {"OnOptionsPrevLanguage", &S::OnPrevLanguage},
      {"OnOptionsNextLanguage", &S::OnNextLanguage},
      {"OnOptionsFontSizeXS", &S::OnFontSizeXS},
      {"OnOptionsFontSizeS", &S::OnFontSizeS},
      {"OnOptionsFontSizeM", &S::OnFontSizeM},
      {"OnOptionsFontSizeL", &S::OnFontSizeL},
      {"OnOptionsFontSizeXL", &S::OnFontSizeXL},
      {"OnOptionsReadingSpeedSlowest", &S::OnReadingSpeedSlowest},
      {"OnOptionsReadingSpeedSlower", &S::OnReadingSpeedSlower},
      {"OnOptionsReadingSpeedNormal", &S::OnReadingSpeedNormal},
      {"OnOptionsReadingSpeedFaster", &S::OnReadingSpeedFaster},
      {"OnOptionsReadingSpeedFastest", &S::OnReadingSpeedFastest},
      {"OnOptionsSkipTextsOff", &S::OnSkipTextsOff},
      {"OnOptionsSkipTextsOn", &S::OnSkipTextsOn},
      {"OnOptionsDifficultyEasy", &S::OnDifficultyEasy},
      {"OnOptionsDifficultyVeryHard", &S::OnDifficultyVeryHard},
      {"OnOptionsOperateModeKeyboard", &S::OnOperateModeKeyboard},
      {"OnOptionsOperateModeJoystick", &S::OnOperateModeJoystick},
      {"OnOptionsWindowed", &S::OnWindowed},
      {"OnOptionsFullScreen", &S::OnFullScreen},
      {"OnOptionsPrevResolution", &S::OnPrevResolution},
      {"OnOptionsNextResolution", &S::OnNextResolution},
      {"OnOptionsResetToDefaults", &S::OnResetToDefaults},
      {"OnOptionsiCloudUpload", &S::OniCloudUpload},
      {"OnOptionsiCloudDownload", &S::OniCloudDownload},
      {"OnOptionsAdjustScreen", &S::OnAdjustScreen},
      {"OnOptionsPointerEnter", &S::OnPointerEnter},
  });
}
