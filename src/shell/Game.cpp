/*
 * Looks the managers up afresh at each call, so a reference should not be kept across a reset.
 * Most go through the GameManager instance to one of its pointers, and both must be set by then,
 * because nothing here tests for null.
 */
#include "shell/Game.h"

#include "dialog/SideMenuManager.h"
#include "dialog/StoryManager.h"
#include "dialog/TutorialManager.h"
#include "save/SaveData.h"
#include "services/AssetBundleManager.h"
#include "shell/GameManager.h"

GameManager& Game() { return *GameManager::Instance(); }
UIManager& Ui() { return *Game().ui_manager; }

// Does not go through Game(): the bundle manager is a singleton of its own.
AssetBundles::AssetBundleManager& Bundles() { return *AssetBundles::AssetBundleManager::Instance(); }
CursorManager& Cursor() { return *Game().cursor_manager; }
DataManager& Data() { return *Game().data_manager; }
DialogManager& Dialogs() { return *Game().dialog_manager; }
MessageManager& Messages() { return *Game().message_manager; }
// The save is likewise no member of GameManager; LiveSave supplies it.
SaveData& Save() { return LiveSave(); }
SaveLoadListManager& SaveLoadList() { return *Game().save_load_list_manager; }
SideMenuManager& SideMenu() { return *Game().side_menu_manager; }
SoundManager& Sound() { return *Game().sound_manager; }
SpineManager& Spines() { return *Game().spine_manager; }
StoryManager& Stories() { return *Game().story_manager; }
TutorialManager& Tutorials() { return *Game().tutorial_manager; }
TweenManager& Tweens() { return *Game().tween_manager; }
