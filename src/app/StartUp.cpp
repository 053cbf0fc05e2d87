#include "app/StartUp.h"

#include <fmt/ranges.h>

#include "app/Launch.h"
#include "app/Loaders.h"
#include "app/Wiring.h"
#include "data/DataManager.h"
#include "dialog/DialogManager.h"
#include "dialog/MessageManager.h"
#include "dialog/SaveLoadListManager.h"
#include "dialog/SideMenuManager.h"
#include "dialog/StoryManager.h"
#include "dialog/TutorialManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Os.h"
#include "engine/scene/Scene.h"
#include "framework/GameConfig.h"
#include "framework/Logger53.h"
#include "input/RewiredConsoleInputManager.h"
#include "save/DataSaver.h"
#include "save/SaveData.h"
#include "save/SaveHooks.h"
#include "services/AssetBundleManager.h"
#include "services/CursorManager.h"
#include "services/Environment.h"
#include "services/SoundManager.h"
#include "services/SpineManager.h"
#include "services/TweenManager.h"
#include "shell/GameManager.h"
#include "shell/ScreenShare.h"
#include "text/LocalizationUtil.h"
#include "text/Localize.h"
#include "text/TextEffectManager.h"

using namespace engine;

namespace {

// The calls that would otherwise go from a lower layer to a higher one.
void SetHooks() {
  Environment& environment = Environment::Current();
  environment.button_mapping_name = [](std::string_view function) { return Data().GetButtonMappingName(function); };
  environment.on_pad_activity = [] { Game().SetTimeOperateZero(); };

  SaveHooks& hooks = SaveHooks::Current();
  hooks.controller_name = RewiredConsoleInputManager::GetControllerName;
  hooks.enable_pad = [](bool enabled) { RewiredConsoleInputManager::Instance()->SetEnabled(enabled); };
  hooks.is_story_screen = [] { return Ui().CurrentState() == UIManager::STATE_STORY; };
  const auto notice = [](std::string_view key) {
    return [key] { Messages().AddMessage(MessageType::Normal, Localize("UI", "common", key), 2); };
  };
  hooks.auto_save_failed = notice("AUTOSAVE_FAILED");
  hooks.system_save_failed = notice("SYSTEMSAVE_FAILED");

  Data().SetAchievementToast([](std::string_view id) { Messages().AddAchievementMessage(std::string(id)); });
}

template <class Manager>
void Create(std::unique_ptr<Manager>& manager) {
  manager = std::make_unique<Manager>();
  manager->Init();
}

}  // namespace

Routine StartUp(GameManager& game, const Wiring& wiring) {
  using enum GameManagerInitializationStep;
  const auto finish = [&game](GameManagerInitializationStep step) {
    game.ReachStep(step);
    return NextFrame{};
  };

  VantorPlatform::Logger53::Init(LOG_TAG);
  LogInfo("{} {}: the program in {}, its content in {}, the player's files in {}", GAME_TITLE, Os::Version(),
          Os::ProgramFolder(), Os::AssetsFolder(), Os::UserFolder());
  GameConfig::Instance().RequireFile();
  LogInfo("Build settings read from {}/gameconfig.json; languages offered: {}", Os::AssetsFolder(),
          fmt::join(GameConfig::Instance().AVAILABLE_LANGUAGES, ", "));
  // Now, and not within the flusher's interval, so that a run killed at once still leaves what it started from.
  VantorPlatform::Logger53::Flush();
  game.screen_share = std::make_unique<ScreenShare>();
  auto manifest = Bundles().Initialize();
  co_await game.screen_share;
  co_await manifest;
  Bundles().RequireManifest();
  // Read on a worker while start-up goes on; nothing is drawn, and no save is read, before it has answered.
  const std::shared_future<std::string> shipped = Bundles().CheckShippedBundles();
  LocalizationUtil::RequireLanguages();
  co_await finish(STEP_1_DONE);

  // An idle kiosk counts from here, however long the files above took to come.
  game.SetTimeOperateZero();
  Create(game.tutorial_manager);
  Create(game.story_manager);
  game.sound_manager = std::make_unique<SoundManager>();
  auto sound = game.sound_manager->Init();
  co_await sound;
  co_await finish(STEP_2_DONE);

  TextEffectManager::Init();
  co_await finish(STEP_3_DONE);

  Create(game.message_manager);
  co_await finish(STEP_4_DONE);

  Create(game.tween_manager);
  co_await finish(STEP_5_DONE);

  Create(game.spine_manager);
  co_await finish(STEP_6_DONE);

  Create(game.data_manager);
  SetHooks();
  co_await finish(STEP_7_DONE);

  Create(game.dialog_manager);
  // A dialog that takes a tutorial's place ends that tutorial.
  Dialogs().started.Connect(Dialogs(), [](const std::string& id) { Tutorials().OnDialogStarted(id); });
  co_await finish(STEP_8_DONE);

  Create(game.side_menu_manager);
  game.save_load_list_manager = std::make_unique<SaveLoadListManager>();
  auto save_list = game.save_load_list_manager->Init();
  co_await save_list;
  co_await finish(STEP_9_DONE);

  game.cursor_manager = &Scene::Current().Require<CursorManager>("CanvasCursor");
  game.cursor_manager->Init();
  game.ui_manager = &Scene::Current().Require<UIManager>("UIManager");
  game.ui_manager->SetLoader(LoadResourcesFor);
  wiring.RegisterScreens(*game.ui_manager);
  // On the fake clock frames would pass for as long as the worker takes, and no test would repeat exactly.
  if (Time::IsFake()) shipped.wait();
  while (shipped.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame{};
  if (const std::string& damaged = shipped.get(); !damaged.empty()) {
    throw FatalError(fmt::format("The game cannot start: {}", damaged));
  }
  auto saves = DataSaver::Initialize();
  co_await saves;
  game.ReachStep(STEP_10_DONE);
}
