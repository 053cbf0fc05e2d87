// One cell of the album's grid: an entry's thumbnail, a dot for each of its pictures and a mark while it is new.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

namespace engine {
class Image;
class Material;
class RawImage;
class Text;
}  // namespace engine

class LocalizedText;
struct AlbumData;

enum class AlbumItemStatus { NotSelected = 0, Selected = 1 };

// The template is the scene document ui/extras/AlbumItem.
class AlbumItem : public engine::Component, public engine::PointerHandler {
 public:
  static constexpr char ThumbnailAssetBundleName[] = "cg-thumbnails.bundle";

  void SetItemId(int index, std::string id);
  void SetItemStatus(AlbumItemStatus status);
  void SetItemNew(bool is_new);
  void Refresh();
  void Release();

  int Index() const { return index_; }
  const std::string& Id() const { return id_; }
  const AlbumData* Data() const { return data_; }
  AlbumItemStatus ItemStatus() const { return status_; }
  bool IsUnlocked() const { return is_unlocked_; }
  int DotCount() const { return static_cast<int>(dots_.size()); }
  // The name in the thumbnails' bundle of the picture shown.
  const std::string& ThumbnailName() const { return thumbnail_; }

  void OnCreated() override;
  void OnPointerClick(const engine::PointerEvent& event) override;
  void OnPointerEnter(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;

 private:
  void SetDotCount(int count);

  engine::Ref<engine::RawImage> this_image_;
  engine::Ref<engine::Node> pages_area_;
  engine::Ref<engine::Image> page_indicator_;
  engine::Ref<engine::Node> ImageVideo;
  engine::Ref<engine::Node> GoNewItem;
  engine::Ref<engine::Text> TextNewItem;
  engine::Ref<LocalizedText> LtNewItem;
  engine::Ref<engine::Image> ImageFrame;
  std::vector<engine::Ref<engine::Image>> dots_;
  int index_ = -1;
  std::string id_;
  std::string thumbnail_;
  const AlbumData* data_ = nullptr;
  AlbumItemStatus status_ = AlbumItemStatus::NotSelected;
  bool is_unlocked_ = false;
};
