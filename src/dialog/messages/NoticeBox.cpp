/*
 * Opens and closes a notice that consists of one text on a background and takes no answer. Both
 * heights grow with the message's line count, while the background and the text fade to different
 * strengths. A message that brings a new language can also change the text's font.
 */
#include "dialog/messages/NoticeBox.h"

#include "dialog/Message.h"
#include "engine/font/Font.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AssetBundleManager.h"
#include "services/utility/Names.h"
#include "shell/Game.h"
#include "text/Localize.h"

using namespace engine;

namespace {

// For each line of the message.
constexpr float HEIGHT_NORMAL = 120;
constexpr float HEIGHT_NORMAL_TEXT = 90;
constexpr float IMG_ALPHA = 0.8f;

// Looks the font up under the language passed in. Null, when there is no file name or the load
// gives nothing, makes Appear keep the font the label has.
Font* MinimalFontOf(const LanguageTag& language) {
  const auto key = LocalizeWithPlatformSupport(language, "FONT", "message", "MESSAGE_BG_TEXT_MINIMAL_FONT");
  const auto name = Utility::GetMinimalFontFileName(key.value_or(""));
  return name ? Bundles().LoadAsset<Font>("fonts-minimal.bundle", *name) : nullptr;
}

}  // namespace

NoticeBox::NoticeBox(Node& box) : MessageBox(box), text_(&box.Require<Text>("Text")) {}

float NoticeBox::Appear(const Message& message) {
  box_->SetActive(true);
  Write(*text_, message.content_);
  if (Font* font = message.new_language_ ? MinimalFontOf(*message.new_language_) : nullptr) text_->SetFont(font);

  // Three lines give a box 360 high around a text 270 high.
  Unfold(*box_, HEIGHT_NORMAL * message.line_count_);
  Unfold(text_->GetNode(), HEIGHT_NORMAL_TEXT * message.line_count_);
  FadeTo(box_->Get<Image>(), IMG_ALPHA);
  FadeTo(text_, 1);
  return SETTLED_AFTER;
}

float NoticeBox::Disappear() {
  Fold(*box_);
  Fold(text_->GetNode());
  FadeTo(box_->Get<Image>(), 0);
  FadeTo(text_, 0);
  return SETTLED_AFTER;
}
