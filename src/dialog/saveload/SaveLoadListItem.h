// One slot of the save list: its name, when it was saved, how long it was played, and its thumbnail.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "save/SlotInfo.h"

namespace engine {
class Image;
class Node;
class RawImage;
class Text;
class Texture;
}  // namespace engine

class LocalizedText;

enum class SaveLoadListItemMode;
// Damaged: the slot has a file that holds no readable game.
enum class SaveListItemStatus { Normal, Empty, Damaged };

// The four fixed pictures that stand in for a slot's own thumbnail.
struct SaveListIcons {
  engine::Texture* SaveDataIcon = nullptr;
  engine::Texture* EmptySaveDataIcon = nullptr;
  engine::Texture* TrueSaveDataIcon = nullptr;
  engine::Texture* CommonSaveDataIcon = nullptr;
};

class SaveLoadListItem : public engine::Tracked {
 public:
  SaveLoadListItem(engine::Node& item, int slot, const SaveListIcons& icons);
  ~SaveLoadListItem();

  // What the save system read of the slot; a slot that holds no game becomes Empty, or Damaged when it has a file.
  void Fill(SaveLoadListItemMode mode, SlotInfo info);
  // Shows what Fill took in. A thumbnail file may be read on a worker first.
  engine::Routine RefreshCoroutine();
  // Lets go of the thumbnail.
  void Release();

  void SetSelected(bool selected_frame);
  void Show(bool show);
  bool IsShown() const;
  bool Contains(engine::Vec2 screen_point) const;
  // The name as the slot shows it, for the questions about it.
  std::string Name() const;
  std::string ShortName() const;

  engine::Node& Node() const { return *item_; }
  int Slot() const { return slot_; }
  SaveListItemStatus ItemStatus() const { return status_; }
  const SaveTime& SavedTime() const { return info_.saved_time; }

 private:
  void ShowThumbnail(engine::Texture* icon);
  void ShowPicture(const std::vector<uint8_t>& png);

  engine::Ref<engine::Node> item_;
  engine::Ref<engine::Image> ThisImage;
  engine::Ref<engine::RawImage> ImageThumbnail;
  engine::Ref<engine::Text> TextSlot;
  engine::Ref<engine::Text> TextSavedTime;
  engine::Ref<engine::Text> TextPlaySeconds;
  engine::Ref<LocalizedText> LtSavedTime;
  engine::Ref<LocalizedText> LtPlaySeconds;
  engine::Ref<engine::Node> ImgSelected;
  const SaveListIcons& icons_;
  const int slot_;
  SaveLoadListItemMode ItemMode;
  SaveListItemStatus status_ = SaveListItemStatus::Empty;
  SlotInfo info_;
  // A picture made from the slot's own bytes; the icons belong to the list.
  std::unique_ptr<engine::Texture> picture_;
};

// The texts of a slot, apart from the widgets, so that they can be checked in any language.
namespace save_list_texts {

std::string SlotName(int slot);
std::string SlotShortName(int slot);
std::string DamagedName(int slot);
// "01:02:05" for 3725 seconds, inside the play-time text, with a mark for a reached ending.
std::string PlaySeconds(int play_seconds, int ending);
std::string SavedTime(int slot, const SaveTime& saved_time);

}  // namespace save_list_texts
