#include "extras/profiles/ProfileContentsItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "markup/LetterParser.h"
#include "text/Localize.h"
#include "text/LocalizedText.h"
#include "text/ProcessedRichText.h"

using namespace engine;

void ProfileContentsItem::OnCreated() {
  TextLeft = &GetNode().Require<Text>("Left");
  LtLeft = TextLeft->GetNode().Get<LocalizedText>();
  TextRight = &GetNode().Require<Text>("Right");
  LtRight = TextRight->GetNode().Get<LocalizedText>();
}

void ProfileContentsItem::SetItemId(std::string item_id) {
  item_id_ = std::move(item_id);
  Refresh();
}

void ProfileContentsItem::Refresh() {
  LocalizedText::SafeRefresh(LtLeft.Get());
  LocalizedText::SafeRefresh(LtRight.Get());
  if (item_id_.empty()) {
    TextLeft->SetText(Localize("UI", "extras", "PROFILES_LOCKED"));
    TextRight->SetText("");
    return;
  }
  TextLeft->SetText(Localize("UI", "extras", "PROFILES_BULLET"));
  const auto lines =
      Utility::ParseLetterContent(Localize("PROFILES2", "contents", item_id_), {.use_advanced_mode = true});
  TextRight->SetText(lines.front().content_ ? lines.front().content_->OriginalText() : "");
}
