#include "letter/LetterRankTag.h"

#include "engine/scene/Attributes.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"

using namespace engine;

namespace {

constexpr std::string_view BAD_RANK = "BAD";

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

bool IsBad(std::string_view rank) {
  return rank.size() >= BAD_RANK.size() && (rank.starts_with("Bad") || rank.starts_with(BAD_RANK));
}

}  // namespace

void LetterRankTag::SetRank(const std::string& rank) {
  std::string name;
  std::string number;
  if (IsBad(rank)) {
    name = Localize("UI", "rank", BAD_RANK);
    number = rank.substr(BAD_RANK.size());
  } else if (!rank.empty()) {
    name = Localize("UI", "rank", rank.substr(0, 1));
    number = rank.substr(1);
  }
  if (rank_text_) rank_text_->SetText(name + number);
  if (rank_number_) rank_number_->SetText(number);
}

void LetterRankTag::SetTagStatus(LetterRankTagStatus status) {
  tag_status_ = status;
  Image* card = GetNode().Get<Image>();
  if (!card) return;
  for (const StatusSprite& entry : STATUS_SPRITES) {
    if (entry.status == status) card->SetSprite(AssetLink<Sprite>::At(std::string(entry.sprite)));
  }
}

void LetterRankTag::SetSelectedFrame(bool on) {
  if (img_selected_) img_selected_->SetEnabled(on);
}

bool LetterRankTag::IsSelectedFrameOn() const { return img_selected_ && img_selected_->IsEnabled(); }

void LetterRankTag::Show(bool show) { GetNode().SetActive(show); }

void LetterRankTag::RefreshLocalizedText() {
  for (const Ref<Text>& text : {rank_text_, rank_number_}) {
    if (text) LocalizedText::SafeRefresh(text->GetNode().Get<LocalizedText>());
  }
}

std::string LetterRankTag::ShownRank() const { return rank_text_ ? rank_text_->GetText() : std::string(); }

void LetterRankTag::Load(const Attributes& attributes) {
  attributes.Read("text", rank_text_);
  attributes.Read("number", rank_number_);
  attributes.Read("selected", img_selected_);
}

void LetterRankTag::Remap(const CloneMap& map) {
  map.Remap(rank_text_);
  map.Remap(rank_number_);
  map.Remap(img_selected_);
}
