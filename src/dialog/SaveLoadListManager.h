// The overlay that lists the save slots, for saving or for loading.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Routine.h"
#include "save/records/ExtrasSave.h"

enum class SaveLoadListItemMode { None, Save, Load };
enum class PadDirection;

class SaveLoadListItem;

class SaveLoadListManager : public engine::Tracked {
 public:
  static constexpr int NONE = -1;
  // The thumbnail kept in a slot, in pixels.
  static constexpr int final_width = 260;
  static constexpr int final_height = 146;

  SaveLoadListManager();
  ~SaveLoadListManager();

  // Resumed once a frame during start-up.
  engine::Routine Init();
  // Every frame: the pointer, or the held pad directions.
  void Update();

  void OpenSaveList(SaveThumbnailMode thumbnail);
  void OpenLoadList();
  // Refused while a save runs. On the story screen it also returns to the title.
  void CloseSaveLoadList();
  bool IsOpened() const { return status_ != Status::Closed; }
  // The slots are still being read.
  bool IsOpening() const { return status_ == Status::Opening; }
  bool IsSaving() const { return is_saving_; }
  // A slot number, or NONE.
  int Selected() const { return options_selected_ ? options_last_selected_index_ : NONE; }

  void OnButtonConfirm();
  void OnButtonCancel();
  // The pad has gone under pad controls: an open list shows its way back and answers the pointer.
  void OnPadLost();

 private:
  enum class Status { Closed, Opening, Open };
  struct Parts;

  void InitUIFitting();
  void Open(SaveLoadListItemMode mode, SaveThumbnailMode thumbnail);
  engine::Routine OpenListCouroutine();
  engine::Routine SetListItemCoroutine(SaveLoadListItem& slli, int slot);
  // Reads the slot again and shows it, as after a save that failed: the list shows what is on disk.
  engine::Routine RefillSlot(int slot);
  void ShowBackButton(bool show);
  // The back button and the pointer's menu, or a pointer that only follows the pad's choice.
  void ShowControls();
  int LatestSlot() const;
  void UpdateOptions(bool selected, int index);
  void MoveCursor(PadDirection direction, bool boop_when_failed);
  void Click(int slot);
  void CaptureScreenshotRT();
  void ReleaseScreenshotRT();
  void ConfirmSave(int slot);
  void SaveThumbnail();
  void CheckSaveResult();
  void ConfirmLoad(int slot);

  std::unique_ptr<Parts> parts_;
  engine::RoutineHandle filling_;
  SaveLoadListItemMode list_item_mode_ = SaveLoadListItemMode::None;
  SaveThumbnailMode SaveThumbmail = SaveThumbnailMode::Screenshot;
  Status status_ = Status::Closed;
  bool is_saving_ = false;
  int saving_slot_ = NONE;
  bool options_selected_ = false;
  int options_last_selected_index_ = NONE;
};
