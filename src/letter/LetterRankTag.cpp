/*
 * Shows a rank in two texts and a status as the sprite of the card, the Image on the tag's own
 * node. The selected frame is switched apart from the status, so setting one never changes the
 * other. Load fills the references from attributes and Remap redirects them on a copy. A tag with
 * no rank text, number text, frame or card passes over that part.
 */
#include "letter/LetterRankTag.h"

#include "engine/scene/Attributes.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "text/LocalizedText.h"
#include "text/RankWords.h"

using namespace engine;

namespace {

struct StatusSprite {
  LetterRankTagStatus status;
  std::string_view sprite;
};
constexpr StatusSprite STATUS_SPRITES[] = {
    {LetterRankTagStatus::Selected, "resources/ui/allendings/all_endings_selected_ending"},
    {LetterRankTagStatus::Completed, "resources/ui/allendings/all_endings_completed_ending"},
    {LetterRankTagStatus::Uncompleted, "resources/ui/allendings/all_endings_uncompleted_ending"},
    {LetterRankTagStatus::CompletedFiltered, "resources/ui/allendings/all_endings_completed_filtered_ending"},
    {LetterRankTagStatus::UncompletedFiltered, "resources/ui/allendings/all_endings_uncompleted_filtered_ending"},
};

}  // namespace

void LetterRankTag::SetRank(const std::string& rank) {
  const RankWords words = LocalizeRank(rank);
  if (RankText) RankText->SetText(words.Text());
  if (RankNumber) RankNumber->SetText(words.number);
}

void LetterRankTag::SetTagStatus(LetterRankTagStatus status) {
  // Kept before the card is looked up, so TagStatus() answers even on a node without an Image.
  tag_status_ = status;
  Image* card = ImgButton();
  if (!card) return;
  for (const StatusSprite& entry : STATUS_SPRITES) {
    // Each status stands once in the table, so at most one sprite is set; a status with no entry
    // would leave the old one.
    if (entry.status == status) card->SetSprite(AssetLink<Sprite>::At(std::string(entry.sprite)));
  }
}

void LetterRankTag::SetSelectedFrame(bool on) {
  if (img_selected_) img_selected_->SetEnabled(on);
}

bool LetterRankTag::IsSelectedFrameOn() const { return img_selected_ && img_selected_->IsEnabled(); }

void LetterRankTag::Show(bool show) { GetNode().SetActive(show); }

Image* LetterRankTag::ImgButton() const { return GetNode().Get<Image>(); }

LocalizedText* LetterRankTag::LtRankText() const {
  return RankText ? RankText->GetNode().Get<LocalizedText>() : nullptr;
}

LocalizedText* LetterRankTag::LtRankNumber() const {
  return RankNumber ? RankNumber->GetNode().Get<LocalizedText>() : nullptr;
}

void LetterRankTag::RefreshLocalizedText() {
  LocalizedText::SafeRefresh(LtRankText());
  LocalizedText::SafeRefresh(LtRankNumber());
}

std::string LetterRankTag::ShownRank() const { return RankText ? RankText->GetText() : std::string(); }

void LetterRankTag::Load(const Attributes& attributes) {
  attributes.Read("text", RankText);
  attributes.Read("number", RankNumber);
  attributes.Read("selected", img_selected_);
}

// A reference field added to the tag needs its line here as well as in Load.
void LetterRankTag::Remap(const CloneMap& map) {
  map.Remap(RankText);
  map.Remap(RankNumber);
  map.Remap(img_selected_);
}
