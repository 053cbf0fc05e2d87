// Short ways to the managers of the running game. Each exists from its step of start-up on; include the header of
// whichever you call.
#pragma once

class CursorManager;
class DataManager;
class DialogManager;
class GameManager;
class MessageManager;
class SaveData;
class SaveLoadListManager;
class SideMenuManager;
class SoundManager;
class SpineManager;
class StoryManager;
class TutorialManager;
class TweenManager;
class UIManager;

namespace AssetBundles {
class AssetBundleManager;
}

GameManager& Game();
UIManager& Ui();

AssetBundles::AssetBundleManager& Bundles();
CursorManager& Cursor();
DataManager& Data();
DialogManager& Dialogs();
MessageManager& Messages();
SaveData& Save();
SaveLoadListManager& SaveLoadList();
SideMenuManager& SideMenu();
SoundManager& Sound();
SpineManager& Spines();
StoryManager& Stories();
TutorialManager& Tutorials();
TweenManager& Tweens();
