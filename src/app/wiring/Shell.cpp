#include "app/Wiring.h"
#include "dialog/MessageManager.h"
#include "engine/scene/SceneLoader.h"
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
    wiring.routes.Add(name, [action = operation](const auto&) { (Game().*action)(); });
  }
  wiring.routes.Add("OnMessageClick", [](const auto&) { Messages().OnClick(); });
}
