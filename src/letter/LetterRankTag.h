// One tag of the endings browser: the rank an ending earned, on a card that says whether it was reached.
//   <LetterRankTag text="RankText" number="RankNumber" selected="Selected"/>, as in scenes/widgets/LetterRankTag.xml,
//   on the node whose Image is the card and whose rectangle takes the pointer.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine
class LocalizedText;

enum class LetterRankTagStatus {
  Selected = 0,
  Completed = 1,
  Uncompleted = 2,
  CompletedFiltered = 3,
  UncompletedFiltered = 4
};

class LetterRankTag : public engine::Component {
 public:
  static constexpr float GAP = 10;
  static constexpr float SIZE = 166;

  // "Bad2" reads as the localised "BAD" and 2, "S" as the localised "S" alone; empty shows nothing.
  void SetRank(const std::string& rank);
  void SetTagStatus(LetterRankTagStatus status);
  void SetSelectedFrame(bool on);
  void Show(bool show);
  void RefreshLocalizedText();

  LetterRankTagStatus TagStatus() const { return tag_status_; }
  bool IsSelectedFrameOn() const;
  // What the tag reads, rank and number together.
  std::string ShownRank() const;
  // The rectangle that takes the pointer, and the card on it, which shows the status.
  engine::Node& RtButton() const { return GetNode(); }
  engine::Image* ImgButton() const;

  void Load(const engine::Attributes& attributes) override;
  void Remap(const engine::CloneMap& map) override;

 private:
  LocalizedText* LtRankText() const;
  LocalizedText* LtRankNumber() const;

  engine::Ref<engine::Text> RankText;
  engine::Ref<engine::Text> RankNumber;
  engine::Ref<engine::Image> img_selected_;
  LetterRankTagStatus tag_status_ = LetterRankTagStatus::Uncompleted;
};
