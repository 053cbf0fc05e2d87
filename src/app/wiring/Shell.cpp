/*
 * Wires what belongs to no single screen: the service and text components, the two managers, and
 * routes that go straight to the game, screen or message manager. The handlers fetch the manager
 * when they are called, so wiring can be done before any manager exists.
 */
#include "app/Wiring.h"
#include "dialog/MessageManager.h"
#include "engine/platform/Os.h"
#include "engine/scene/SceneLoader.h"
#include "framework/GameConfig.h"
#include "services/ServiceComponents.h"
#include "shell/GameManager.h"
#include "text/TextComponents.h"

void WireShell(Wiring& wiring) {
  RegisterServiceComponents();
  RegisterTextComponents();
  engine::RegisterComponent<GameManager>("GameManager");
  engine::RegisterComponent<UIManager>("UIManager");

  const std::pair<std::string_view, void (GameManager::*)()> routes[] = {
      {"OnCanvasClick", &GameManager::OnCanvasClick},
      {"OnScreenShare", &GameManager::OnScreenShare},
      {"ClearSaveDataAndResetGame", &GameManager::ClearSaveDataAndResetGame},
      {"ReturnToLetter", &GameManager::ReturnToLetter},
      {"ReturnToTitle", &GameManager::ReturnToTitle},
      {"ReturnToTitleEx", &GameManager::ReturnToTitleEx},
      {"ReturnToHome", &GameManager::ReturnToHome},
      {"ReturnToExtras", &GameManager::ReturnToExtras},
      {"ReturnToPreviousState", &GameManager::ReturnToPreviousState},
      {"GotoOptions", &GameManager::GotoOptions},
  };
  for (const auto& [name, operation] : routes) {
    // The member pointer is copied into the handler, because the handler outlives the local table;
    // capturing by reference would leave it dangling once this function returns.
    wiring.routes.Add(name, [action = operation](const auto&) { (Game().*action)(); });
  }
  wiring.routes.Add("OnMenuLevelMoved",
                    [](const engine::RouteCall& call) { Game().OnMenuLevelMoved(call.scroll_position); });
  // Unlike OnDialogClick, this drops the result, so a click that closes no notice is not passed on
  // to the dialog.
  wiring.routes.Add("OnMessageClick", [](const auto&) { Messages().OnClick(); });
  // Going through the other route by name keeps that route's check for the letter screen; renaming
  // OnLetterReadNext means changing it here too.
  wiring.routes.Add("OnLetterReadAnother", [](const auto&) { engine::CallRoute({"OnLetterReadNext"}); });

  const std::pair<std::string_view, void (UIManager::*)()> screen_services[] = {
      {"OnLetterClearLevelData", &UIManager::OnLetterClearLevelData},
      {"TestAchievementMessage", &UIManager::TestAchievementMessage},
      {"TestFinal", &UIManager::TestFinal},
      {"TestVibration", &UIManager::TestVibration},
  };
  for (const auto& [name, operation] : screen_services) {
    wiring.routes.Add(name, [action = operation](const auto&) { (Ui().*action)(); });
  }
  // The title's debug row keeps these buttons, though this build reports to no store.
  for (const std::string_view name : {"TestSteamStats", "TestSteamClearAchievement"}) {
    // The empty handler keeps the name in the route table, so a click finds its route and does
    // nothing.
    wiring.routes.Add(name, [](const auto&) {});
  }

  // Bound by id, as the handler needs nothing of the screen itself. The address is read from the
  // settings at the click, not at wiring.
  wiring.routes.AddFor(UIManager::STATE_SDKLOGIN, "OnKivkivCheckPrivacyPolicy", NAMES_STATE,
                       [](const auto&) { engine::Os::OpenAddress(GameConfig::Instance().Setting("PRIVACY_POLICY")); });
}
