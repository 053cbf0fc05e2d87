// The map: a column of letters for each correspondent, and the game's home screen. See docs/map.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "shell/StateBase.h"

class EndingSwitcher;
class LeaveButton;
class LevelBlockLogicV5;
class Mailbox;
class MapCamera;
class MapCommands;
class MapControls;
class MapCursor;
class MapGrid;
class MapLines;
class PadHandler;
class RestTime;
class RowWindows;
class Squares;

// Every operation is safe while the map is not built, and with a null block.
class StateMenuLevel2 : public StateBase {
 public:
  static constexpr int ID = STATE_MENULEVEL;
  static constexpr float MOVE_TO_LEVEL_BLOCK = 0.2f;

  explicit StateMenuLevel2(std::string canvas_name);
  ~StateMenuLevel2() override;

  void Init() override;
  void EnterState() override;
  float LeaveState() override;
  void LeftState() override;
  void Hide(bool hide, Effect effect, bool use_overlay = true) override;
  void Update() override;

  // Builds the columns of the game in progress, a step a frame. A map that is entered unbuilt is built at once.
  engine::Routine InitializeLevelBlocks();
  // Takes them down again.
  void Release() override;

  // One side of one letter; null when that person does not write in it.
  LevelBlockLogicV5* GetLevelBlockLogic(std::string_view name_code, std::string_view level_id) const;
  // Every block, locked or not, column by column.
  const std::vector<LevelBlockLogicV5*>& AllLevels() const;
  void MoveTo(LevelBlockLogicV5* lbl, float duration, bool update_selection, bool move_camera_as_zoom_level_zero);
  void MoveToLastSavedLevel(float duration);
  void MoveToLastInteractedLevel(float duration);
  // Opens the windows of a letter, or with null closes them.
  void ShowLevelInformation(LevelBlockLogicV5* lbl, bool hide_with_animation);

  // The letters that wait in the mailbox.
  const std::vector<std::string>& LevelsToUnlock() const;
  // Delivers the first of them, if there is one.
  void PickMails();
  // Slides the mailbox in.
  void AnimateGod(float duration);

  bool IsInEndingSwitchingMode() const;
  // The side menu, the list of saves or the mailbox is open.
  bool InModal() const;
  // Brings the controls in line with what the player may do now.
  void Refresh();

  // The parts of the screen, for each other and for the routes.
  MapGrid& Grid() const { return *grid_; }
  MapLines& Lines() const { return *lines_; }
  MapCamera& Camera() const { return *camera_; }
  MapCursor& Cursor() const { return *cursor_; }
  RowWindows& Windows() const { return *windows_; }
  Mailbox& Mail() const { return *mailbox_; }
  EndingSwitcher& Switcher() const { return *switcher_; }
  MapCommands& Commands() const { return *commands_; }
  LeaveButton& Leave() const { return *leave_; }

 private:
  void FollowColumns();
  void LeaveGodsColumn();
  void UpdateHeldInput();

  std::unique_ptr<MapLines> lines_;
  std::unique_ptr<MapGrid> grid_;
  std::unique_ptr<MapCamera> camera_;
  std::unique_ptr<MapCursor> cursor_;
  std::unique_ptr<RowWindows> windows_;
  std::unique_ptr<Mailbox> mailbox_;
  std::unique_ptr<EndingSwitcher> switcher_;
  std::unique_ptr<MapCommands> commands_;
  std::unique_ptr<MapControls> controls_;
  std::unique_ptr<LeaveButton> leave_;
  std::unique_ptr<RestTime> rest_time_;
  std::unique_ptr<Squares> squares_;
  std::unique_ptr<PadHandler> handler_;
};
