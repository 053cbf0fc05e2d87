#include "extras/profiles/ProfileContentsItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "markup/LetterParser.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"
#include "text/ProcessedRichText.h"

using namespace engine;

void ProfileContentsItem::OnCreated() {
  text_left_ = &GetNode().Require<Text>("Left");
  text_right_ = &GetNode().Require<Text>("Right");
}

void ProfileContentsItem::SetItemId(std::string item_id) {
  item_id_ = std::move(item_id);
  Refresh();
}

void ProfileContentsItem::Refresh() {
  LocalizedText::SafeRefresh(text_left_->GetNode().Get<LocalizedText>());
  LocalizedText::SafeRefresh(text_right_->GetNode().Get<LocalizedText>());
  if (item_id_.empty()) {
    text_left_->SetText(Localize("UI", "extras", "PROFILES_LOCKED"));
    text_right_->SetText("");
    return;
  }
  text_left_->SetText(Localize("UI", "extras", "PROFILES_BULLET"));
  const auto lines =
      Utility::ParseLetterContent(Localize("PROFILES2", "contents", item_id_), {.use_advanced_mode = true});
  text_right_->SetText(lines.front().content_ ? lines.front().content_->OriginalText() : "");
}
