// The map: a column of letters for each correspondent, and the game's home screen.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "map/grid/BlockRules.h"
#include "map/rules/Cell.h"
#include "shell/Controls.h"
#include "shell/StateBase.h"

class EndingSwitcher;
class LevelBlockLogicV5;
class LevelCharacterLogicV6;
class Mailbox;
class MapCamera;
class MapCursor;
class MapGrid;
class MapLeaveButton;
class MapLines;
class ConsoleInputHandlerStateMenuLevel2;
class RowWindows;
struct Message;

namespace engine {
struct PointerEvent;
class Node;
class Skeleton;
class Text;
}  // namespace engine

// Every operation is safe while the map is not built, and with a null block.
class StateMenuLevel2 : public StateBase {
 public:
  static constexpr int ID = STATE_MENULEVEL;
  static constexpr float MOVE_TO_LEVEL_BLOCK = 0.2f;
  static constexpr float MOVE_TO_LEVEL_BLOCK_WHEN_UNLOCKING = 0.5f;
  // In cells around the view.
  static constexpr float CULLING_MARGIN = 4;
  static constexpr float BUTTONS_INTERVAL = 110;
  // The squares drifting behind the map: their largest size, how fast they grow (of their span a second) and turn.
  static constexpr float SQUARE_TOPSIZE = 1500;
  static constexpr float SQUARE_SIZESPEED = 0.05f;
  static constexpr float SQUARE_ROTATESPEED = 10;
  static constexpr float BUTTONS_ROW_Y = 70;

  explicit StateMenuLevel2(std::string canvas_name);
  ~StateMenuLevel2() override;

  void Init() override;
  void EnterState() override;
  void OnPadLost() override;
  float LeaveState() override;
  void LeftState() override;
  void Hide(bool hide, Effect effect, bool use_overlay = true) override;
  void Update() override;

  // Builds the columns of the game in progress, a step a frame.
  engine::Routine InitializeLevelBlocks();
  // Takes them down again; safe before a build and twice over.
  void Release() override;
  bool IsBuilt() const { return !blocks_.empty(); }

  // One side of one letter; null when that person does not write in it.
  LevelBlockLogicV5* GetLevelBlockLogic(std::string_view name_code, std::string_view level_id) const;
  // Every block, locked or not, column by column.
  const std::vector<LevelBlockLogicV5*>& AllLevels() const { return all_levels_; }
  LevelBlockLogicV5* LastInteractedLevel() const;
  // Selects a block without moving the view or the frame.
  void SetLastInteractedLevel(LevelBlockLogicV5* lbl);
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
  std::string SwithingEndingsOfLevelId() const;
  // The side menu, the list of saves or the mailbox is open.
  bool InModal() const;
  // Brings the controls in line with what the player may do now.
  void Refresh();
  // The bars, the zoom buttons and the selection frame of the controls in use.
  void ShowControls();

  // No zoom under way, and close enough to read the windows.
  bool IsLevelInformationAllowed() const;
  // From the scene.
  void OnLevelBlockClicked(LevelBlockLogicV5& block);
  // A click on the map away from its letters; the click that ends a drag is not one.
  void OnLevelAreaPointerClick(const engine::PointerEvent& event);
  // None for the pad's cancel.
  void OnLevelAreaClick(const engine::PointerEvent* event = nullptr);
  void OnMailboxClicked();
  void OnMenuLevelZoomIn();
  void OnMenuLevelZoomOut();
  void OnLevelAreaScroll(const engine::PointerEvent& event);
  // Under the pointer the map's drags move the scroll view; the click that ends one is not a click.
  void OnLevelAreaInitializePotentialDrag(const engine::PointerEvent& event);
  void OnLevelAreaBeginDrag(const engine::PointerEvent& event);
  void OnLevelAreaDrag(const engine::PointerEvent& event);
  void OnLevelAreaEndDrag(const engine::PointerEvent& event);
  void OnLeaveClicked();
  void OnLeaveHovered();
  void OnLeaveExit();
  void OpenSideMenu();
  void QuickFind();
  void ReturnToTitle();
  // The player said yes.
  void ConfirmReturnToTitle();
  void OnBackOrCancelEndingSwitchingMode();
  // The back button: out of ending switching, else to the title.
  void OnBack();

  // The pad. A press of the d-pad moves the selection once, holding it repeats (the map's update calls the held
  // operations each frame while a direction is held).
  void OnButtonPressedLeft();
  void OnButtonPressedRight();
  void OnButtonPressedDown();
  void OnButtonPressedUp();
  void OnButtonReleasedLeft();
  void OnButtonReleasedRight();
  void OnButtonReleasedDown();
  void OnButtonReleasedUp();
  void OnButtonHeldLeft();
  void OnButtonHeldRight();
  void OnButtonHeldDown();
  void OnButtonHeldUp();
  void ReleaseHeldDirections();
  void OnLStickX(float value);
  void OnLStickY(float value);
  void OnRStickX(float value);
  void OnRStickY(float value);
  // The stick pushed aside steps through the endings while they are being switched, and does nothing else.
  void OnLeftStickPressedLeft();
  void OnLeftStickPressedRight();
  void OnButtonConfirm();
  void OnButtonCancel();
  // Reads the selected side of the open letter.
  void OnButtonOpenMessage();
  // From the side whose window is open.
  void OnButtonSwitchEnding();
  void OnButtonOpenOrCloseMailbox();
  void OnSelectButton();
  // The selected letter's person, on the profiles screen.
  void OnButtonProfile();
  // The previous and the next side of the selected letter.
  void OnButtonTriggerL1();
  void OnButtonTriggerR1();
  void OnButtonTriggerTL2();
  void OnButtonTriggerTR2();
  // The stick's click is the leave button, there to be pressed only once the closing is earned.
  void OnButtonPressedTR3();
  void OnButtonReleasedTR3();
  void MoveCursorLeftInEndingSwitchingMode();
  void MoveCursorRightInEndingSwitchingMode();

  // The pieces call these.
  // Every column at once: a side's chosen ending decides which sides after it, in any column, can be read.
  void RefreshColumns(const UnlockIds& unlock_level_ids = {});
  void RecalculateCharacterAreaPositions();
  void UpdateInLevelConnectingLinesColor(std::string_view level_id, bool openable);
  void InitInLevelConnectingLines();
  void DrawInLevelConnectingLinesFor(LevelBlockLogicV5& block);
  bool HasInLevelConnectingLines(std::string_view level_id) const;
  void UpdateConnectingLinesFor(LevelBlockLogicV5& block, const UnlockIds& unlock_level_ids);
  void UpdateToBeContinuedLineFor(LevelBlockLogicV5& block, const UnlockIds& unlock_level_ids);
  void ResetUnlockLevelAnimation(LevelBlockLogicV5& block);
  void StartUnlockLevelAnimation(LevelBlockLogicV5& block);
  void FinishUnlockLevelAnimation(LevelBlockLogicV5& block);
  // Columns whose person has been met, in order; with the god's mails alone, only the god's.
  std::vector<int> SelectableColumns() const;
  bool IsColumnShown(int column) const;
  // Opens the letter screen on that side, unless it cannot be read yet; its window asks, once it has opened.
  void OpenLetter(LevelBlockLogicV5& block);

  MapGrid& Grid() const { return *grid_; }
  MapLines& Lines() const { return *lines_; }
  MapCamera& Camera() const { return *camera_; }
  MapCursor& Cursor() const { return *cursor_; }
  RowWindows& Windows() const { return *windows_; }
  Mailbox& Mail() const { return *mailbox_; }
  EndingSwitcher& Switcher() const { return *switcher_; }
  ConsoleInputHandlerStateMenuLevel2& Handler() const { return *handler_; }

  // Once the view has moved, whatever moved it: what is drawn lands on whole pixels, what lies far outside the view
  // is left out, and the portraits follow. The view's scroll position is read from the camera.
  void OnMenuLevelMoved(engine::Vec2 scroll_position = {});

 private:
  // The previous (-1) or next (+1) side of the selected letter.
  void OnRowStep(int step);
  void BuildColumn(int column);
  // Zoomed out, every letter's sides are joined and each side that cannot be read yet shows where it waits on;
  // close up, only the open letter's. A letter chosen from afar is zoomed in on.
  void BeginZooming(int level, const LevelBlockLogicV5* focus = nullptr, const engine::PointerEvent* pointer = nullptr);
  void OnZoomEnded();
  // Every letter's line from the one it follows, and the stubs under those whose followers have not come.
  void InitGeneralConnectingLines();
  // One column's: in its order, each block's line and then its stub.
  void GenerateConnectingLines(int column);
  void GenerateGeneralConnectingLinesFor(LevelBlockLogicV5& block);
  // Close up again, the lines between the sides of every letter go (`level` 0), and what hinted at the waiting sides.
  void HideInLevelHintLines(int level);
  void RemoveDynamicHintLines(int level);
  void UpdateCharactersPositionY();
  void RefreshConsoleTips();
  // The portrait of a column, or the pad's profile command: that person's profile, once their name is known.
  void OnProfileClick(int column, bool from_pad = false);
  void InitSquares();
  void UpdateSquares(float delta);
  void UpdateRestTime();
  void ChooseMusic();
  void ShowMailboxIfDue();
  void OnRevealStarted(const Message& message);
  void OnRevealDismissed(const Message& message);

  std::unique_ptr<MapGrid> grid_;
  std::unique_ptr<MapLines> lines_;
  std::unique_ptr<MapCamera> camera_;
  std::unique_ptr<MapCursor> cursor_;
  std::unique_ptr<RowWindows> windows_;
  std::unique_ptr<Mailbox> mailbox_;
  std::unique_ptr<EndingSwitcher> switcher_;
  std::unique_ptr<ConsoleInputHandlerStateMenuLevel2> handler_;

  std::vector<std::unique_ptr<LevelBlockLogicV5>> blocks_;  // by grid index
  std::vector<LevelBlockLogicV5*> all_levels_;
  std::vector<engine::Ref<engine::Node>> columns_;                             // the column nodes, by column
  std::vector<std::unique_ptr<LevelCharacterLogicV6>> level_characters_;       // the portraits, by column
  std::vector<std::string> in_level_levels_;                                   // letters whose in-level lines are drawn
  std::vector<engine::Ref<LevelBlockLogicV5>> levels_to_generate_hint_lines_;  // once zoomed out
  engine::Ref<LevelBlockLogicV5> last_interacted_level_;
  engine::Ref<engine::Node> column_parent_;
  engine::Ref<engine::Node> header_parent_;
  // The two clear ends of the row of portraits, at the first column shown and at the last; they hang with the
  // portraits.
  std::array<engine::Ref<engine::Node>, 2> border_headers_;
  float border_headers_y_ = 0;
  std::unique_ptr<MapLeaveButton> leave_;
  engine::Ref<engine::Text> rest_time_;
  engine::Ref<engine::Node> pointer_controls_;
  engine::Ref<engine::Node> pad_controls_;
  int screen_half_width_ = 13;
  int screen_half_height_ = 7;
  bool show_rest_time_ = false;
  bool area_dragging_ = false;  // the pointer is dragging the map
  float culled_scale_ = 0;
  engine::Vec2 culled_position_{0, 0};
  size_t culled_blocks_ = 0;
  std::map<std::string, ConsoleTip, std::less<>> tips_;
  struct Square {
    engine::Ref<engine::Node> node;
    float max_size = 0, min_size = 0, rotate_speed = 0;
  };
  std::vector<Square> squares_;
  int active_square_count_ = 0;
};
